// Clips for the field's things: planting, the well, the cage, the truck and
// the factories.
#pragma once

#include "sample_buffer.hpp"

namespace synth {

Samples renderPlant();
Samples renderEmpty();
Samples renderRefill();
Samples renderCageTap();
Samples renderCageBreak();
Samples renderHorn();
// Over an animal about to starve.
Samples renderAlarm();
Samples renderTruck();
// Exactly one second and seamless when repeated.
Samples renderFactory();

}  // namespace synth
