// Clips for the creatures: chicken and cow calls, laying, and the bear.
#pragma once

#include "sample_buffer.hpp"

namespace synth {

Samples renderChickenHungry();
Samples renderChickenDie();
Samples renderCowHungry();
Samples renderCowDie();
Samples renderLayEgg();
Samples renderLayMilk();
Samples renderBearWalk();
Samples renderBearCaught();

}  // namespace synth
