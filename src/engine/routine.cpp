/*
 * Destroys the coroutine frame a Routine holds and runs it from one suspension to the next.
 */
#include "engine/routine.hpp"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::resume() {
    if (done()) return false;
    // Cleared first, so a wait seen afterwards was set by this step.
    handle_.promise().wait = Wait::None;
    handle_.resume();
    if (handle_.promise().error) return false;
    return !handle_.done();
}

}  // namespace engine
