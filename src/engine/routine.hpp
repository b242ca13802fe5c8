// Timed routines as C++20 coroutines. A component starts one with
// startRoutine(); its first step runs inside that call, later steps resume
// after `co_await nextFrame()` or `co_await waitSeconds(s)` (scaled game time,
// so a time scale of 0 freezes the wait). A routine ends when it returns or
// when the object that started it is destroyed.
#pragma once

#include <exception>
#include <utility>
#include "engine/block_pool.hpp"
#include "engine/coroutine_compat.hpp"

namespace engine {

class Routine {
public:
    enum class Wait { None, Frame, Seconds };

    struct promise_type {
        Wait wait = Wait::None;
        float remaining = 0;  // seconds left of a Seconds wait
        std::exception_ptr error;

        static void* operator new(std::size_t size) { return detail::poolAllocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            detail::poolFree(frame, size);
        }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool done() const { return !handle_ || handle_.done(); }
    // Runs one step. Returns false when the routine has finished (or failed:
    // see error()).
    bool resume();
    std::exception_ptr error() const { return handle_ ? handle_.promise().error : nullptr; }
    promise_type& promise() { return handle_.promise(); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        h.promise().wait = Routine::Wait::Frame;
    }
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        h.promise().wait = Routine::Wait::Seconds;
        h.promise().remaining = seconds;
    }
    void await_resume() const noexcept {}
};

inline NextFrame nextFrame() {
    return {};
}
inline WaitSeconds waitSeconds(float seconds) {
    return {seconds};
}

}  // namespace engine
