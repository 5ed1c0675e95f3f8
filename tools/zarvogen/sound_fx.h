// The game's sound effects, each synthesized into a buffer at kFxRate. The
// game plays every effect at 16000 Hz (the engine from there upwards, the
// wall crash at 8000 Hz), so the effects are made at that rate to sound at
// their own pitch.
#pragma once
#include "synth.h"

namespace gen::fx {

constexpr double kFxRate = 16000.0;

// Guns, impacts and clicks (sound_guns.cpp).
synth::Buf pistol();
synth::Buf shotgun();
synth::Buf minigun();
synth::Buf rifle();
synth::Buf emptyClick();
synth::Buf bulletImpact(int variant);  // 0 .. 4
synth::Buf menuClick(int variant);     // 0 cursor, 1 value, 2 enter

// Explosions, rockets, flames, the crash and the engine (sound_blasts.cpp).
synth::Buf explosion();
synth::Buf rocket();
synth::Buf cannon();
synth::Buf flameThrower();
synth::Buf flameImpact();
synth::Buf wallCrash();
// A loop of whole engine cycles; its last sample leads into its first.
synth::Buf engineLoop();

// Death cries of persons (sound_voice.cpp).
synth::Buf scream(int variant);  // 0 .. 3

}  // namespace gen::fx
