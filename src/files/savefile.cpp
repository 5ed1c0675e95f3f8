/*
 * Saves, reads and tidies whole files through POSIX calls, handing failures back as text instead
 * of throwing. A save and the later cleanup are tied together by the temporary name alone: the
 * process number that the save puts into it lets the cleanup judge whether its writer still runs.
 * So the name built in saveFileWhole and the pattern taken apart in tempPid must change together.
 * The cleanup counts this process's own number as finished, so it has to run before this process
 * starts saving.
 */
#include "files/savefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>

#include "files/paths.h"

namespace fs = std::filesystem;

bool saveFileWhole(const fs::path& path, const std::string& bytes, bool sync, std::string& err, int* errnum) {
  const auto failed = [&](const std::string& what) {
    if (errnum) *errnum = errno;
    err = what + ": " + std::strerror(errno);
  };
  // Through a symbolic link to the file it names, which is replaced; the
  // link stays.
  std::error_code lec;
  const bool link = fs::is_symlink(fs::symlink_status(path, lec));
  // weakly_canonical also resolves a link whose target does not exist yet. The temporary file then
  // lies in the target's folder, which keeps the rename within one directory.
  const fs::path file = link ? fs::weakly_canonical(path, lec) : path;
  if (link && lec) {
    err = "cannot follow the link " + path.string() + ": " + lec.message();
    return false;
  }
  const fs::path tmp = fs::path(file.string() + "." + std::to_string(getpid()) + ".tmp");
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    failed("cannot create " + tmp.string());
    return false;
  }
  // The new file keeps the old one's permissions.
  struct stat st;
  // For a new file stat fails, and the mode from open, 0666 less the umask, stays.
  if (::stat(file.c_str(), &st) == 0) (void)::fchmod(fd, st.st_mode & 07777);
  const char* p = bytes.data();
  size_t left = bytes.size();
  bool ok = true;
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      // A signal came before any byte was written, so the same span is tried again.
      if (errno == EINTR) continue;
      failed("cannot write " + tmp.string());
      ok = false;
      break;
    }
    // write may take fewer bytes than asked; the loop goes on with the rest.
    p += n;
    left -= static_cast<size_t>(n);
  }
  // Flushed before the rename, so that the name does not come to stand for data that has not
  // reached the disk.
  if (ok && sync && ::fsync(fd) != 0) {
    failed("cannot write " + tmp.string());
    ok = false;
  }
  // The descriptor is closed in every case, but its error is reported only when no earlier one
  // was, so the first cause stays in err.
  if (::close(fd) != 0 && ok) {
    failed("cannot write " + tmp.string());
    ok = false;
  }
  if (ok && ::rename(tmp.c_str(), file.c_str()) != 0) {
    failed("cannot replace " + file.string());
    ok = false;
  }
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

// An empty file gives an empty string, not nullopt, and a file of exactly limit bytes is accepted.
std::optional<std::string> readFileWhole(const fs::path& file, std::string& err, bool& missing,
                                         std::uintmax_t limit) {
  missing = false;
  // Opened without waiting, so that a pipe or a device of that name neither
  // blocks nor streams for ever; only a plain file is read.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    missing = errno == ENOENT;
    err = missing ? "no such file" : std::string("cannot open: ") + std::strerror(errno);
    return std::nullopt;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    err = S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a plain file";
    ::close(fd);
    return std::nullopt;
  }
  // Refuses by the reported size before reading anything; the loop below checks again as the bytes
  // arrive.
  if (static_cast<std::uintmax_t>(st.st_size) > limit) {
    err = "is " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(limit) +
          " a file of the game may have";
    ::close(fd);
    return std::nullopt;
  }
  std::string out;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n < 0) {
      err = std::string("read error: ") + std::strerror(errno);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
    if (out.size() > limit) {
      // It grew while being read.
      err = "is more than the " + std::to_string(limit) + " bytes a file of the game may have";
      ::close(fd);
      return std::nullopt;
    }
  }
  ::close(fd);
  return out;
}

namespace {

// The process number of "STEM.<pid>.tmp", or -1 when name is not of that
// form. A stem "*X" stands for any name ending in X.
long tempPid(const std::string& name, const std::string& stem) {
  const std::string suffix = ".tmp";
  if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return -1;
  const std::string rest = name.substr(0, name.size() - suffix.size());
  // With stem "a.ini", "a.ini.4321.tmp" leaves "a.ini.4321" here; the last dot parts the base
  // "a.ini" from 4321.
  const size_t dot = rest.rfind('.');
  if (dot == std::string::npos) return -1;
  const std::string digits = rest.substr(dot + 1), base = rest.substr(0, dot);
  // Ten digits at most keep the sum below within a 64-bit long.
  if (digits.empty() || digits.size() > 10) return -1;
  long pid = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    pid = pid * 10 + (c - '0');
  }
  if (!stem.empty() && stem[0] == '*') {
    const std::string end = stem.substr(1);
    // The star needs at least one character: "*x" takes "ax" but not "x".
    if (base.size() <= end.size() || base.compare(base.size() - end.size(), end.size(), end) != 0) return -1;
  } else if (base != stem) {
    return -1;
  }
  return pid;
}

// Nothing runs under that number now (or it is this very process, which
// has written nothing yet).
bool gone(long pid) {
  // Zero and negative numbers must not reach kill, where they mean process groups, and larger ones
  // do not fit pid_t.
  if (pid <= 0 || pid > 0x7FFFFFFF || pid == static_cast<long>(::getpid())) return true;
  // Signal 0 only tests for existence. A refusal for lack of permission means the process lives,
  // so only ESRCH counts as gone.
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

int removeStaleTemps(const fs::path& dir, const std::vector<std::string>& stems) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    // Kept apart from ec, so trouble with one entry does not end the walk.
    std::error_code fe;
    // is_regular_file follows links, hence the separate test for them first.
    if (it->is_symlink(fe) || !it->is_regular_file(fe)) continue;
    const std::string name = it->path().filename().string();
    const std::string folded = foldCase(name);
    bool stale = false;
    for (const std::string& stem : stems) {
      const std::string f = foldCase(stem);
      // A fixed temporary name.
      if (folded == f && f.size() > 4 && f.compare(f.size() - 4, 4, ".tmp") == 0) stale = true;
      if (const long pid = tempPid(folded, f); pid >= 0 && gone(pid)) stale = true;
    }
    if (stale && fs::remove(it->path(), fe)) ++removed;
  }
  return removed;
}
