// Layout: 192-byte header, order list, offsets of the instruments, samples
// and patterns, then the instruments (554 bytes each), the sample headers
// (80 bytes each), the packed patterns and the sample data.
#include "it_writer.h"

#include <stdexcept>

#include "sound_bytes.h"

namespace gen::music {

namespace {
constexpr unsigned kEnd = 255;

unsigned noteByte(int note) {
  if (note == kNoteOff) return 255;
  if (note == kNoteCut) return 254;
  if (note < 0 || note > 119) throw std::logic_error("note out of Impulse Tracker's range");
  return static_cast<unsigned>(note);
}

// Volume envelope: full level held at a sustain point; a note-off lets it
// fall to silence over the instrument's release ticks.
void envelope(Bytes& b, const Instrument& ins) {
  b.u8(1 | 4);  // on, sustain loop
  b.u8(3);      // nodes
  b.u8(0);
  b.u8(0);
  b.u8(1);  // sustain from node 1 ...
  b.u8(1);  // ... to node 1
  const unsigned nodes[3][2] = {{64, 0}, {64, 1}, {0, 1u + static_cast<unsigned>(ins.releaseTicks)}};
  for (int i = 0; i < 25; ++i) {
    b.u8(i < 3 ? nodes[i][0] : 0);
    b.u16(i < 3 ? nodes[i][1] : 0);
  }
  b.u8(0);
}

void unusedEnvelope(Bytes& b) {
  b.u8(0);
  b.u8(2);
  b.zeros(4);
  b.u8(0);
  b.u16(0);
  b.u8(0);
  b.u16(100);
  b.zeros(3 * 23);
  b.u8(0);
}

void packPattern(Bytes& out, const Pattern& p) {
  size_t start = out.size();
  out.u16(0);  // packed length, filled in below
  out.u16(kRowsPerPattern);
  out.zeros(4);
  size_t dataStart = out.size();
  for (int row = 0; row < kRowsPerPattern; ++row) {
    for (int ch = 0; ch < p.channels; ++ch) {
      const Cell& c = p.at(row, ch);
      unsigned mask = (c.note >= 0 ? 1 : 0) | (c.inst > 0 ? 2 : 0) | (c.vol >= 0 ? 4 : 0) |
                      (c.cmd != 0 ? 8 : 0);
      if (!mask) continue;
      out.u8((ch + 1) | 128);
      out.u8(mask);
      if (mask & 1) out.u8(noteByte(c.note));
      if (mask & 2) out.u8(c.inst);
      if (mask & 4) out.u8(c.vol);
      if (mask & 8) {
        out.u8(c.cmd - 'A' + 1);
        out.u8(c.param);
      }
    }
    out.u8(0);
  }
  out.put16At(start, static_cast<unsigned>(out.size() - dataStart));
}
}  // namespace

std::vector<uint8_t> writeIt(const Song& song) {
  const int channels = song.channels();
  const size_t nIns = song.instruments.size(), nPat = song.patterns.size();
  if (channels > 64) throw std::logic_error("Impulse Tracker has 64 channels");
  std::vector<int> orders = song.orders;
  orders.push_back(kEnd);

  Bytes b;
  b.text("IMPM", 4);
  b.text(song.title, 26);
  b.u8(4);   // rows per beat
  b.u8(16);  // rows per measure
  b.u16(static_cast<unsigned>(orders.size()));
  b.u16(static_cast<unsigned>(nIns));
  b.u16(static_cast<unsigned>(nIns));  // one sample per instrument
  b.u16(static_cast<unsigned>(nPat));
  b.u16(0x0214);  // made with Impulse Tracker 2.14
  b.u16(0x0214);  // and compatible with it
  b.u16(1 | 4 | 8);  // stereo, instruments, linear slides
  b.u16(0);
  b.u8(song.globalVolume * 2);
  b.u8(song.mixVolume);
  b.u8(song.speed);
  b.u8(song.tempo);
  b.u8(128);  // panning separation
  b.u8(0);
  b.u16(0);  // no message
  b.u32(0);
  b.u32(0);
  for (int ch = 0; ch < 64; ++ch) b.u8(ch < channels ? song.pan[ch] : 32 | 128);
  for (int ch = 0; ch < 64; ++ch) b.u8(64);
  for (int o : orders) b.u8(o);
  size_t insPtrs = b.size();
  b.zeros(4 * nIns);
  size_t smpPtrs = b.size();
  b.zeros(4 * nIns);
  size_t patPtrs = b.size();
  b.zeros(4 * nPat);

  for (size_t i = 0; i < nIns; ++i) {
    const Instrument& ins = song.instruments[i];
    b.put32At(insPtrs + 4 * i, static_cast<uint32_t>(b.size()));
    b.text("IMPI", 4);
    b.text("", 12);
    b.u8(0);
    b.u8(ins.newNoteAction);
    b.u8(0);  // no duplicate check
    b.u8(0);
    b.u16(ins.fadeout);
    b.u8(0);   // pitch-pan separation
    b.u8(60);  // pitch-pan centre
    b.u8(128);  // instrument volume
    b.u8(0x80 | 32);  // no default panning: the channel's own applies
    b.u8(0);
    b.u8(0);
    b.u16(0x0214);
    b.u8(1);  // samples
    b.u8(0);
    b.text(ins.name, 26);
    b.u8(0);  // no filter
    b.u8(0);
    b.u8(0);
    b.u8(0);
    b.u16(0);
    for (int n = 0; n < 120; ++n) {
      b.u8(n);
      b.u8(static_cast<unsigned>(i + 1));
    }
    envelope(b, ins);
    unusedEnvelope(b);
    unusedEnvelope(b);
    b.zeros(4);
  }
  std::vector<size_t> smpAt;
  for (size_t i = 0; i < nIns; ++i) {
    const Instrument& ins = song.instruments[i];
    smpAt.push_back(b.size());
    b.put32At(smpPtrs + 4 * i, static_cast<uint32_t>(b.size()));
    b.text("IMPS", 4);
    b.text("", 12);
    b.u8(0);
    b.u8(64);  // sample global volume
    b.u8(1 | 2 | (ins.looped() ? 16 : 0));  // data present, 16-bit, loop
    b.u8(ins.volume);
    b.text(ins.name, 26);
    b.u8(1);   // signed samples
    b.u8(32);  // no default panning
    b.u32(static_cast<uint32_t>(ins.pcm.size()));
    b.u32(ins.looped() ? ins.loopStart : 0);
    b.u32(ins.looped() ? ins.loopEnd : 0);
    b.u32(ins.middleC);
    b.u32(0);
    b.u32(0);
    b.u32(0);  // sample data offset, filled in below
    b.u8(ins.vibSpeed);
    b.u8(ins.vibDepth);
    b.u8(ins.vibSweep);
    b.u8(0);  // sine
  }
  for (size_t i = 0; i < nPat; ++i) {
    b.put32At(patPtrs + 4 * i, static_cast<uint32_t>(b.size()));
    packPattern(b, song.patterns[i]);
  }
  for (size_t i = 0; i < nIns; ++i) {
    b.align(2);
    b.put32At(smpAt[i] + 72, static_cast<uint32_t>(b.size()));
    for (int16_t s : song.instruments[i].pcm) b.u16(static_cast<uint16_t>(s));
  }
  return b.data;
}

}  // namespace gen::music
