/*
 * Encodes a match recording as bytes, decodes it again and looks after the folder the recordings
 * lie in. The bytes carry no field names, so ByteReader calls must follow the ByteWriter calls in
 * order and type. ReplayWriter writes the header in its constructor and appends chunks to a
 * temporary file, which takes the real name only in finish; parsereplay goes the other way,
 * checking the magic and the version before the rest. Numbers in the file names order the
 * recordings, and pruning removes the lowest first.
 */
#include "files/replayfile.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'Z', 'A', 'R', 'V', 'O', 'R', 'P', 'L'};
constexpr uint64_t kMaxChunk = 1u << 30;

// The running number of a recording's name, or -1 for another file.
long long numberof(const fs::path& p) {
  const std::string n = p.filename().string();
  // "000012-kilpa-kortteli.zrp" gives 12. The length test guards n[6], and a name without six
  // digits and a dash, such as the demonstration's, gives -1, so it is neither counted nor pruned.
  if (p.extension() != kReplayExtension || n.size() < 7 || n[6] != '-') return -1;
  for (int i = 0; i < 6; ++i)
    if (n[i] < '0' || n[i] > '9') return -1;
  return std::stoll(n.substr(0, 6));
}

}  // namespace

void ByteWriter::u32(uint32_t v) {
  for (int i = 0; i < 4; ++i) u8(static_cast<uint8_t>(v >> (8 * i)));
}

void ByteWriter::u64(uint64_t v) {
  for (int i = 0; i < 8; ++i) u8(static_cast<uint8_t>(v >> (8 * i)));
}

void ByteWriter::varint(uint64_t v) {
  // Seven bits go into each byte, lowest first, and the top bit says that more follow: 300 becomes
  // 0xAC 0x02.
  while (v >= 0x80) {
    u8(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  u8(static_cast<uint8_t>(v));
}

void ByteWriter::f64(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  u64(bits);
}

void ByteWriter::str(const std::string& s) {
  varint(s.size());
  out += s;
}

void ByteReader::fail(const std::string& why) const { throw ReplayError(what_ + ": " + why); }

void ByteReader::need(size_t n) const {
  // The room left is compared, not at_ + n, since a broken length near the top of the range would
  // make that sum wrap round.
  if (n > in_.size() - at_) fail("cut short at byte " + std::to_string(at_));
}

uint8_t ByteReader::u8() {
  need(1);
  return static_cast<uint8_t>(in_[at_++]);
}

uint32_t ByteReader::u32() {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(u8()) << (8 * i);
  return v;
}

uint64_t ByteReader::u64() {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(u8()) << (8 * i);
  return v;
}

uint64_t ByteReader::varint() {
  uint64_t v = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    const uint8_t b = u8();
    v |= static_cast<uint64_t>(b & 0x7F) << shift;
    if (!(b & 0x80)) return v;
  }
  fail("a number too long at byte " + std::to_string(at_));
}

double ByteReader::f64() {
  const uint64_t bits = u64();
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

std::string ByteReader::str() {
  const uint64_t n = varint();
  // Checked before the string is built, so a broken length throws ReplayError instead of asking
  // for that much memory.
  need(n);
  std::string s(in_.data() + at_, static_cast<size_t>(n));
  at_ += n;
  return s;
}

std::string encodereplayheader(const ReplayHeader& h) {
  ByteWriter body;
  body.str(h.build);
  body.str(std::string(name(h.matchtype)));
  body.str(h.levelname);
  body.str(h.leveltext);
  body.str(h.state);
  ByteWriter w;
  w.out.append(kMagic, sizeof kMagic);
  w.u32(h.version);
  w.str(body.out);
  return w.out;
}

std::string encodechunk(ReplayChunk kind, const std::string& payload) {
  ByteWriter w;
  w.u8(static_cast<uint8_t>(kind));
  w.str(payload);
  return w.out;
}

std::string encodehash(const ReplayHash& h) {
  ByteWriter w;
  w.varint(static_cast<uint64_t>(h.frame));
  for (uint64_t p : h.parts) w.u64(p);
  return w.out;
}

ReplayData parsereplay(const std::string& bytes, const std::string& name) {
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    throw ReplayError(name + ": not a replay file");
  const std::string rest(bytes.data() + sizeof kMagic, bytes.size() - sizeof kMagic);
  // The reader keeps a reference, so rest has to outlive it. Its positions start after the magic,
  // which is why the message for an unknown chunk adds sizeof kMagic.
  ByteReader r(rest, name);
  ReplayData d;
  d.header.version = r.u32();
  if (d.header.version < kOldestReplayVersion || d.header.version > kReplayVersion)
    throw ReplayError(name + ": a replay of format version " + std::to_string(d.header.version) +
                      "; this game plays format versions " + std::to_string(kOldestReplayVersion) + " to " +
                      std::to_string(kReplayVersion));
  const std::string body = r.str();
  ByteReader h(body, name + ": header");
  d.header.build = h.str();
  const std::string type = h.str();
  const std::optional<MatchType> m = named<MatchType>(type);
  if (!m || *m == MatchType::none) h.fail("no match type '" + type + "'");
  d.header.matchtype = *m;
  d.header.levelname = h.str();
  d.header.leveltext = h.str();
  d.header.state = h.str();
  // The chunks up to the end mark or the last whole one.
  while (!r.done() && !d.complete) {
    const size_t at = r.at();
    uint8_t kind;
    std::string payload;
    // Only the tag and the payload are read under this try. A broken hash or an unknown tag in a
    // whole chunk throws further down and refuses the entire file.
    try {
      kind = r.u8();
      payload = r.str();
    } catch (const ReplayError&) {
      break;  // cut short: the frames before it stand
    }
    switch (static_cast<ReplayChunk>(kind)) {
      case ReplayChunk::Frame: d.frames.push_back(std::move(payload)); break;
      case ReplayChunk::Start: d.start = std::move(payload); break;
      case ReplayChunk::Hash: {
        ByteReader hr(payload, name + ": hash");
        ReplayHash rh;
        rh.frame = static_cast<int32_t>(hr.varint());
        for (uint64_t& p : rh.parts) p = hr.u64();
        d.hashes.push_back(rh);
        break;
      }
      case ReplayChunk::End: d.complete = true; break;
      default:
        throw ReplayError(name + ": an unknown chunk '" + std::to_string(kind) + "' at byte " +
                          std::to_string(at + sizeof kMagic));
    }
  }
  if (d.frames.empty()) throw ReplayError(name + ": no frames");
  return d;
}

ReplayData readreplay(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ReplayError(file.string() + ": cannot be opened");
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) throw ReplayError(file.string() + ": cannot be read");
  return parsereplay(ss.str(), file.string());
}

fs::path ReplayWriter::temporary(const fs::path& file) {
  std::string name = ".";
  name += file.filename().string();
  name += ".tmp";
  return file.parent_path() / name;
}

// tmp_ is built from file_, not from the moved-from parameter, which works because file_ is
// declared first. If the header cannot be written, fail closes the stream itself, since no
// destructor runs after a constructor throws.
ReplayWriter::ReplayWriter(fs::path file, const ReplayHeader& h) : file_(std::move(file)), tmp_(temporary(file_)) {
  f_ = std::fopen(tmp_.string().c_str(), "wb");
  if (!f_) throw ReplayError(tmp_.string() + ": cannot be written: " + std::strerror(errno));
  put(encodereplayheader(h));
}

ReplayWriter::~ReplayWriter() {
  if (f_) std::fclose(f_);
}

void ReplayWriter::fail(const std::string& why) {
  if (f_) std::fclose(f_);
  f_ = nullptr;
  std::error_code ec;
  fs::remove(tmp_, ec);
  throw ReplayError(file_.string() + ": cannot be written (" + why + "); the recording is dropped");
}

void ReplayWriter::put(const std::string& bytes) {
  if (!f_) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size()) fail(std::strerror(errno));
  written_ += bytes.size();
}

void ReplayWriter::rewind(uint64_t n) {
  if (!f_ || n >= written_) return;
  // Buffered bytes must reach the file before it is cut, or they would be written after the cut.
  // The seek then puts the next chunk at n; without it the stream would go on from its old place
  // and leave a gap.
  if (std::fflush(f_) != 0 || ::ftruncate(fileno(f_), static_cast<off_t>(n)) != 0 ||
      std::fseek(f_, static_cast<long>(n), SEEK_SET) != 0)
    fail(std::strerror(errno));
  written_ = n;
}

void ReplayWriter::chunk(ReplayChunk kind, const std::string& payload) { put(encodechunk(kind, payload)); }

void ReplayWriter::flush() {
  if (f_ && std::fflush(f_) != 0) fail(std::strerror(errno));
}

void ReplayWriter::finish() {
  if (!f_) return;
  put(encodechunk(ReplayChunk::End, ""));
  // fflush hands the bytes to the system and fsync to the disk; the rename waits for both, so the
  // final name never stands for a file with its end missing.
  if (std::fflush(f_) != 0 || ::fsync(fileno(f_)) != 0) fail(std::strerror(errno));
  const int closed = std::fclose(f_);
  // Cleared before the result is looked at, because fail would otherwise close the stream a second
  // time.
  f_ = nullptr;
  if (closed != 0) fail(std::strerror(errno));
  std::error_code ec;
  fs::rename(tmp_, file_, ec);
  if (ec) fail(ec.message());
}

fs::path nextreplayname(const fs::path& dir, MatchType matchtype, const std::string& level) {
  long long last = 0;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    fs::path p = e.path();
    const std::string n = p.filename().string();
    // A temporary file holds its number too.
    if (n.size() > 5 && n[0] == '.' && n.ends_with(".tmp")) p = dir / n.substr(1, n.size() - 5);
    last = std::max(last, numberof(p));
  }
  char num[16];
  std::snprintf(num, sizeof num, "%06lld", (last + 1) % 1000000);
  std::string safe;
  // A level name with separators cannot lead out of dir: "a/b.x" becomes "a_b_x".
  for (char c : level) safe += (c == '/' || c == '\\' || c == '.') ? '_' : c;
  return dir / (std::string(num) + "-" + std::string(name(matchtype)) + "-" + safe + kReplayExtension);
}

void tidyreplays(const fs::path& dir) {
  std::error_code ec;
  std::vector<fs::path> names;
  // Listed first, because renaming and removing while the folder is being walked could skip or
  // repeat entries.
  for (const auto& e : fs::directory_iterator(dir, ec)) names.push_back(e.path());
  for (const fs::path& p : names) {
    const std::string n = p.filename().string();
    if (n.size() <= 5 || n[0] != '.' || !n.ends_with(kReplayExtension + std::string(".tmp"))) continue;
    std::error_code rc;
    try {
      // The result is dropped; the call only tests that the file is readable, and parsereplay
      // throws when it holds no frame.
      readreplay(p);
      fs::rename(p, dir / n.substr(1, n.size() - 5), rc);
    } catch (const ReplayError&) {
      fs::remove(p, rc);  // nothing of a match in it
    }
  }
}

void prunereplays(const fs::path& dir, int keep) {
  tidyreplays(dir);
  std::error_code ec;
  std::vector<std::pair<long long, fs::path>> all;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (const long long k = numberof(e.path()); k >= 0) all.emplace_back(k, e.path());
  std::sort(all.begin(), all.end());
  // Written as a sum because all.size() - keep would wrap with fewer recordings than keep. With 23
  // recordings and keep 20, the entries 0, 1 and 2 go.
  for (size_t i = 0; i + static_cast<size_t>(keep) < all.size(); ++i) fs::remove(all[i].second, ec);
}
