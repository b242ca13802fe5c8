// The pool scene objects and components are made in: blocks of any size stay
// apart and aligned, a freed block is handed out again for its size, and
// objects freed through their base class give back the block of their own size.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/block_pool.hpp"
#include "engine/component.hpp"

namespace {

using engine::detail::poolAllocate;
using engine::detail::poolFree;

TEST(BlockPool, BlocksOfMixedSizesStayApartAlignedAndAreReused) {
    // Sizes across the size classes, the largest pooled one and past it.
    const std::size_t sizes[] = {1, 8, 16, 17, 40, 96, 250, 1000, 2048, 2049, 70000};
    struct Block {
        std::uint8_t* at;
        std::size_t size;
        std::uint8_t mark;
    };
    std::vector<Block> blocks;
    for (int round = 0; round < 300; ++round) {
        for (std::size_t size : sizes) {
            auto* at = static_cast<std::uint8_t*>(poolAllocate(size));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(at) % 16, 0u) << size;
            const auto mark = static_cast<std::uint8_t>(blocks.size() * 7 + 1);
            std::memset(at, mark, size);
            blocks.push_back({at, size, mark});
        }
    }
    // Every block still holds its own bytes: none overlapped another.
    for (const Block& b : blocks) {
        for (std::size_t i = 0; i < b.size; ++i) ASSERT_EQ(b.at[i], b.mark) << b.size;
    }
    std::uint8_t* freed = blocks[5].at;
    const std::size_t freedSize = blocks[5].size;
    poolFree(freed, freedSize);
    void* again = poolAllocate(freedSize);
    if (engine::detail::kPooled) {
        EXPECT_EQ(again, freed);  // the next of its size takes it
    }
    poolFree(again, freedSize);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (i != 5) poolFree(blocks[i].at, blocks[i].size);
    }
}

struct Small final : engine::Component {
    int value = 1;
};
struct Large final : engine::Component {
    char room[900] = {};
};

TEST(BlockPool, ComponentsFreedThroughTheBaseGiveBackTheirOwnSize) {
    if (!engine::detail::kPooled) GTEST_SKIP() << "sanitizer builds use the heap";
    auto* small = new Small;
    auto* large = new Large;
    void* smallAt = small;
    void* largeAt = large;
    std::unique_ptr<engine::Component> a(small), b(large);
    a.reset();
    b.reset();
    // Each block went back to its own size's list, not the base class's.
    auto large2 = std::make_unique<Large>();
    auto small2 = std::make_unique<Small>();
    EXPECT_EQ(static_cast<void*>(large2.get()), largeAt);
    EXPECT_EQ(static_cast<void*>(small2.get()), smallAt);
}

}  // namespace
