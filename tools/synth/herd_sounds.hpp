// Clips for the animals of the hills and the hives: sheep and goat bleats,
// shearing and goat milking, and the bees' buzz and their drip of honey.
#pragma once

#include "sample_buffer.hpp"

namespace synth {

Samples renderSheepHungry();
Samples renderSheepDie();
Samples renderShear();
Samples renderGoatHungry();
Samples renderGoatDie();
Samples renderLayGoatMilk();
Samples renderBeeHungry();
Samples renderBeeDie();
Samples renderLayHoney();

}  // namespace synth
