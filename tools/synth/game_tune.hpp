// The in-level music: a bouncy country tune in G for banjo, strummed guitar,
// boom-chick bass and light kit.
#pragma once

#include "music_score.hpp"

namespace synth {

Score gameTune();

}  // namespace synth
