// The game's six music modules, each composed into a Song.
#pragma once
#include "sound_song.h"

namespace gen::music {

Song majesty();  // a brass and strings anthem in D major
Song seen();     // driving electronic track in A minor
Song cello();    // a cello's song over piano and brushes, D minor
Song rainy();    // slow, rainy jazz in F major
Song huutoa();   // fast and loud guitars in E minor
Song humppa();   // the shop's humppa: oom-pah polka in F major

}  // namespace gen::music
