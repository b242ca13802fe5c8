// The menu's music: a slow, warm tune in F for fingerpicked guitar, wooden
// flute and a soft pad, gently brushed.
#pragma once

#include "music_score.hpp"

namespace synth {

Score menuTune();

}  // namespace synth
