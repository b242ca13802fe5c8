// The in-level music: a bouncy country tune in G for banjo, strummed guitar,
// boom-chick bass and light kit, and its variations for the career's other
// regions (the same tune in another key, pace and lead voice).
#pragma once

#include "music_score.hpp"

namespace synth {

// How a region plays the game tune.
enum class TuneRegion { Meadow, OrchardHills, Lakeside };

Score gameTune(TuneRegion region);

}  // namespace synth
