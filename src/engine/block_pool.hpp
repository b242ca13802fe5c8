// Where scene objects and components live: blocks of one size class carved in
// turn from large chunks, so that the objects a frame visits one after another
// (every collider, every animal's look, every good's picture) lie packed in
// the order they were made instead of scattered among a scene load's
// short-lived strings and tables. Freed blocks are kept for the next of their
// size; the chunks stay for the process's life. Sanitizer builds use the heap
// directly, so that a freed object is still caught when used.
#pragma once

#include <cstddef>

namespace engine::detail {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kPooled = false;
#else
inline constexpr bool kPooled = true;
#endif
#else
inline constexpr bool kPooled = true;
#endif

void* poolAllocate(std::size_t size);
void poolFree(void* block, std::size_t size) noexcept;

// For what the standard library allocates itself (a shared_ptr's block).
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}  // NOLINT: converting, as allocators do
    T* allocate(std::size_t n) { return static_cast<T*>(poolAllocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { poolFree(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine::detail
