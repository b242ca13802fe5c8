#include "engine/block_pool.hpp"

#include <array>
#include <mutex>
#include <new>
#include <vector>

namespace engine::detail {

namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 2048;  // larger blocks come from the heap
constexpr std::size_t kChunk = 256 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// One for the process, as the heap is: objects are made on one thread and
// may go on another (a scene loaded ahead of its window).
class Pool {
public:
    void* take(std::size_t size) {
        const std::size_t cls = (size + kGrain - 1) / kGrain;
        std::lock_guard lock(mutex_);
        if (FreeBlock* b = free_[cls]) {
            free_[cls] = b->next;
            return b;
        }
        const std::size_t bytes = cls * kGrain;
        Carve& c = carve_[cls];
        if (c.left < bytes) {
            c.next = static_cast<char*>(::operator new(kChunk));
            c.left = kChunk;
        }
        void* block = c.next;
        c.next += bytes;
        c.left -= bytes;
        return block;
    }

    void give(void* block, std::size_t size) noexcept {
        const std::size_t cls = (size + kGrain - 1) / kGrain;
        std::lock_guard lock(mutex_);
        auto* b = static_cast<FreeBlock*>(block);
        b->next = free_[cls];
        free_[cls] = b;
    }

private:
    // Each size class carves chunks of its own, so blocks of one kind stay
    // together.
    struct Carve {
        char* next = nullptr;
        std::size_t left = 0;
    };
    std::mutex mutex_;
    std::array<FreeBlock*, kLargest / kGrain + 1> free_{};
    std::array<Carve, kLargest / kGrain + 1> carve_{};
};

Pool& pool() {
    // Never destroyed: objects may outlive static destruction's order.
    static Pool* p = new Pool;
    return *p;
}

}  // namespace

void* poolAllocate(std::size_t size) {
    if (kPooled && size <= kLargest) return pool().take(size);
    return ::operator new(size);
}

void poolFree(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (kPooled && size <= kLargest) return pool().give(block, size);
    ::operator delete(block);
}

}  // namespace engine::detail
