// Clips for buttons, money and results: the sounds of the interface rather
// than the farm.
#pragma once

#include "sample_buffer.hpp"

namespace synth {

Samples renderTap();
Samples renderBuy();
Samples renderCoin();
Samples renderTake();
Samples renderNotPossible();
Samples renderNoEnergy();
Samples renderPrize();
Samples renderWhoosh();
Samples renderCamera();
Samples renderLevelWon();
Samples renderLevelLost();

}  // namespace synth
