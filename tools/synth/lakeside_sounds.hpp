// Clips for the lakeside's geese (a honk when hungry, a last honk, the soft
// flutter of a feather dropped) and for the kitchens and workshops of the
// later farms: the butter churn, the ovens of the cookie and honey bakeries,
// the pie shop and the toy maker, each played as a run starts.
#pragma once

#include "sample_buffer.hpp"

namespace synth {

Samples renderGooseHungry();
Samples renderGooseDie();
Samples renderLayFeather();
Samples renderChurn();
Samples renderOven();
Samples renderHoneyBakery();
Samples renderPieShop();
Samples renderToyMaker();

}  // namespace synth
