// Answers of outside services wait here until the engine's turn for them at
// the start of a frame, so the game hears of them on its main thread whatever
// thread the platform reported them on.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class MainThreadQueue {
public:
    // Any thread.
    void post(std::function<void()> task) {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    // Main thread: runs what was posted before this call, in order; what those
    // post in turn waits for the next call.
    void drain() {
        std::vector<std::function<void()>> due;
        {
            std::lock_guard lock(mutex_);
            due.swap(tasks_);
        }
        for (auto& task : due) task();
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace platform
