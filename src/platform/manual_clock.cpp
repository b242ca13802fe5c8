/*
 * Starts the hand-moved clock at the system time, cut to whole seconds since the epoch.
 */
#include "platform/manual_clock.hpp"

#include <chrono>

namespace platform {

ManualClock::ManualClock()
    : now_(std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
               .count()) {}

}  // namespace platform
