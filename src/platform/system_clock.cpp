/*
 * Reads the system clock and cuts it to whole seconds since 1970.
 */
#include "platform/system_clock.hpp"

#include <chrono>

namespace platform {

std::int64_t SystemClock::nowUnixSeconds() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace platform
