// Writes the game's 24 sound effects into "äänet", in the order of the
// game's sample table.
#include <functional>
#include <string>

#include "common.h"
#include "sound_fx.h"
#include "wav.h"

namespace gen {

namespace {
// Lets plain generators such as explosion and lambdas that fix a variant number sit in one table;
// nothing is synthesized until make is called.
struct Effect {
  const char* file;
  std::function<synth::Buf()> make;
};
}  // namespace

void genSounds(const std::filesystem::path& root) {
  using namespace fx;
  // The numbers beside the rows are for readers only: the loop takes each row by itself, and the
  // file name alone decides where its sound goes. Arguments to scream must stay within 0 to 3,
  // because it indexes its four cries without a check.
  const Effect effects[] = {
      {"pum.wav", explosion},                       // 0
      {"9mm.wav", pistol},                          // 1
      {"kilkol.wav", wallCrash},                    // 2
      {"moottori3.wav", engineLoop},                // 3
      {"piu.wav", [] { return bulletImpact(0); }},  // 4
      {"pumppu.wav", shotgun},                      // 5
      {"piu2.wav", [] { return bulletImpact(1); }}, // 6
      {"raketti.wav", rocket},                      // 7
      {"kuolio.wav", [] { return scream(0); }},     // 8
      {"kuolio2.wav", [] { return scream(1); }},    // 9
      {"kuolio3.wav", [] { return scream(2); }},    // 10
      {"kuolio4.wav", [] { return scream(3); }},    // 11
      {"uzi.wav", minigun},                         // 12
      {"piu3.wav", [] { return bulletImpact(2); }}, // 13
      {"piu4.wav", [] { return bulletImpact(3); }}, // 14
      {"piu5.wav", [] { return bulletImpact(4); }}, // 15
      {"kivaari.wav", rifle},                       // 16
      {"tyhja.wav", emptyClick},                    // 17
      {"klak.wav", [] { return menuClick(0); }},    // 18
      {"klik.wav", [] { return menuClick(1); }},    // 19
      {"klok.wav", [] { return menuClick(2); }},    // 20
      {"liekkari.wav", flameThrower},               // 21
      {"liekkar2.wav", flameImpact},                // 22
      {"raketti2.wav", cannon},                     // 23
  };
  for (const Effect& e : effects) {
    std::vector<int16_t> pcm = synth::toPcm16(e.make());
    // The header must carry the rate the samples were made at, and scream counts its samples with
    // kFxRate; another rate here would change both pitch and length.
    writeFile(root, std::string("äänet/") + e.file,
              encodeWav(pcm, static_cast<uint32_t>(kFxRate)));
  }
}

}  // namespace gen
