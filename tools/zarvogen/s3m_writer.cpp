// Layout: 96-byte header, order list, parapointers (offset / 16) to the
// instruments and patterns, the channels' default panning, then the
// instrument headers, the packed patterns and the sample data, each block
// starting on a 16-byte boundary.
#include "s3m_writer.h"

#include <stdexcept>

#include "sound_bytes.h"

namespace gen::music {

namespace {
constexpr unsigned kEmpty = 255, kCut = 254;

unsigned noteByte(int note) {
  if (note == kNoteOff || note == kNoteCut) return kCut;
  if (note < 12 || note > 107) throw std::logic_error("note out of Scream Tracker's range");
  return static_cast<unsigned>(((note / 12 - 1) << 4) | (note % 12));
}

void packPattern(Bytes& out, const Pattern& p) {
  size_t start = out.size();
  out.u16(0);  // packed length, filled in below
  for (int row = 0; row < kRowsPerPattern; ++row) {
    for (int ch = 0; ch < p.channels; ++ch) {
      const Cell& c = p.at(row, ch);
      bool noteInst = c.note >= 0 || c.inst > 0;
      bool vol = c.vol >= 0;
      bool cmd = c.cmd != 0;
      if (!noteInst && !vol && !cmd) continue;
      out.u8(ch | (noteInst ? 32 : 0) | (vol ? 64 : 0) | (cmd ? 128 : 0));
      if (noteInst) {
        out.u8(c.note >= 0 ? noteByte(c.note) : kEmpty);
        out.u8(c.inst);
      }
      if (vol) out.u8(c.vol);
      if (cmd) {
        out.u8(c.cmd - 'A' + 1);
        out.u8(c.param);
      }
    }
    out.u8(0);
  }
  out.put16At(start, static_cast<unsigned>(out.size() - start));
}
}  // namespace

std::vector<uint8_t> writeS3m(const Song& song) {
  const int channels = song.channels();
  if (channels > 16) throw std::logic_error("Scream Tracker has 16 sample channels");
  if (song.instruments.size() > 99 || song.patterns.size() > 100)
    throw std::logic_error("too many instruments or patterns for Scream Tracker");
  std::vector<int> orders = song.orders;
  if (orders.size() % 2) orders.push_back(kEmpty);  // the order count must be even

  Bytes b;
  b.text(song.title, 28);
  b.u8(0x1A);
  b.u8(16);  // module type: Scream Tracker 3
  b.u16(0);
  b.u16(static_cast<unsigned>(orders.size()));
  b.u16(static_cast<unsigned>(song.instruments.size()));
  b.u16(static_cast<unsigned>(song.patterns.size()));
  b.u16(0);        // flags
  b.u16(0x1320);   // made with Scream Tracker 3.20
  b.u16(2);        // samples are unsigned
  b.text("SCRM", 4);
  b.u8(song.globalVolume);
  b.u8(song.speed);
  b.u8(song.tempo);
  b.u8(0x80 | song.mixVolume);  // stereo
  b.u8(16);                     // click removal
  b.u8(252);                    // a default panning table follows
  b.zeros(8);
  b.u16(0);
  for (int ch = 0; ch < 32; ++ch) {
    // Channels alternate between the left (0..7) and right (8..15) groups;
    // the panning table then places each exactly.
    if (ch < channels)
      b.u8(ch % 2 == 0 ? ch / 2 : 8 + ch / 2);
    else
      b.u8(255);
  }
  for (int o : orders) b.u8(o);
  size_t insPtrs = b.size();
  b.zeros(2 * song.instruments.size());
  size_t patPtrs = b.size();
  b.zeros(2 * song.patterns.size());
  for (int ch = 0; ch < 32; ++ch)
    b.u8(ch < channels ? 0x20 | (song.pan[ch] * 15 + 32) / 64 : 0);

  std::vector<size_t> insAt;
  for (size_t i = 0; i < song.instruments.size(); ++i) {
    b.align(16);
    insAt.push_back(b.size());
    b.put16At(insPtrs + 2 * i, static_cast<unsigned>(b.size() / 16));
    const Instrument& ins = song.instruments[i];
    if (ins.pcm.size() > 64000) throw std::logic_error("sample too long for Scream Tracker: " + ins.name);
    if (ins.middleC > 65535) throw std::logic_error("sample rate too high for Scream Tracker: " + ins.name);
    b.u8(1);  // sampled instrument
    b.text("", 12);
    b.zeros(3);  // sample data parapointer, filled in below
    b.u32(static_cast<uint32_t>(ins.pcm.size()));
    b.u32(ins.looped() ? ins.loopStart : 0);
    b.u32(ins.looped() ? ins.loopEnd : 0);
    b.u8(ins.volume);
    b.u8(0);
    b.u8(0);                          // not packed
    b.u8((ins.looped() ? 1 : 0) | 4);  // loop, 16-bit
    b.u32(ins.middleC);
    b.zeros(12);
    b.text(ins.name, 28);
    b.text("SCRS", 4);
  }
  for (size_t i = 0; i < song.patterns.size(); ++i) {
    b.align(16);
    b.put16At(patPtrs + 2 * i, static_cast<unsigned>(b.size() / 16));
    packPattern(b, song.patterns[i]);
  }
  for (size_t i = 0; i < song.instruments.size(); ++i) {
    b.align(16);
    uint32_t para = static_cast<uint32_t>(b.size() / 16);
    b.data[insAt[i] + 13] = static_cast<uint8_t>(para >> 16);
    b.put16At(insAt[i] + 14, para & 0xFFFF);
    for (int16_t s : song.instruments[i].pcm) b.u16(static_cast<uint16_t>(s) ^ 0x8000);
  }
  return b.data;
}

}  // namespace gen::music
