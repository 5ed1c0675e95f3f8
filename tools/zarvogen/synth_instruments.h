// The music's instruments, each one synthesized sample: drums, basses,
// strings, winds, keys, guitars and synths. Pitched samples carry the rate
// that sounds them at middle C; sustained ones loop over whole cycles of
// every partial, so the loop joins without a click.
#pragma once
#include "sound_song.h"

namespace gen::music::inst {

constexpr double kRate = 22050.0;

// Drums play at their own pitch on middle C (toms and timpani are tuned).
Instrument kick(int style);   // 0 punchy, 1 deep electronic, 2 soft
Instrument snare(int style);  // 0 rock, 1 tight, 2 brush
Instrument clap();
Instrument hat(bool open);
Instrument crash();
Instrument ride();
Instrument tom();
Instrument timpani();
Instrument shaker();
Instrument rim();

Instrument bassFinger();
Instrument bassSynth();
Instrument bassPick();
Instrument tuba();
Instrument pizzicato();

Instrument strings();
Instrument cello();
Instrument brass();
Instrument clarinet();
Instrument accordion();
Instrument flute();
Instrument choir();

Instrument epiano();
Instrument piano();
Instrument bell();

Instrument guitarPower();
Instrument guitarMute();
Instrument guitarLead();
Instrument arpSynth();
Instrument padSynth();
Instrument leadSynth();

Instrument rain();  // a looped shower of rain, played at middle C

}  // namespace gen::music::inst
