/*
 * Plans which images share a texture page and copies their pixels in with a repeated border.
 * Planning deals only in sizes and indices; the positions it returns already allow for the border
 * that copyPadded writes around them.
 */
#include "platform/page_packer.hpp"

#include <algorithm>

namespace platform {

std::vector<PagePlan> planPages(std::vector<PageImage> images, std::vector<std::size_t>& alone) {
    std::vector<PageImage> small;
    for (const PageImage& image : images) {
        if (image.width <= kPageMaxSide && image.height <= kPageMaxSide) {
            small.push_back(image);
        } else {
            alone.push_back(image.index);
        }
    }
    std::vector<PagePlan> pages;
    if (small.size() < 2) {
        for (const PageImage& image : small) alone.push_back(image.index);
        return pages;
    }
    // Tallest first means the first image on a shelf sets its height and the rest fit under it;
    // equal heights keep the caller's order.
    std::stable_sort(small.begin(), small.end(),
                     [](const PageImage& a, const PageImage& b) { return a.height > b.height; });
    std::size_t next = 0;
    while (next < small.size()) {
        PagePlan page;
        int x = 0, y = 0, shelf = 0;
        for (; next < small.size(); ++next) {
            const int w = small[next].width + 2 * kPagePadding;
            const int h = small[next].height + 2 * kPagePadding;
            // A 512-wide image takes 516 with its ring, so three reach 1548 and a fourth would
            // need 2064, which starts a new shelf.
            if (x + w > kPageSize) {
                x = 0;
                y += shelf;
                shelf = 0;
            }
            // The break leaves `next` on this image for the following page. An empty page takes
            // any small image, so the outer loop always moves on.
            if (y + h > kPageSize) break;
            page.placed.push_back({small[next].index, x + kPagePadding, y + kPagePadding});
            x += w;
            shelf = std::max(shelf, h);
        }
        page.height = y + shelf;
        pages.push_back(std::move(page));
    }
    return pages;
}

// Pitches are in bytes but x and y in pixels, hence the byte pointers for row steps. The target
// needs room for the ring on all four sides.
void copyPadded(const std::uint32_t* from, int width, int height, int fromPitch, std::uint32_t* to,
                int toPitch, int x, int y) {
    const auto* fromBytes = reinterpret_cast<const unsigned char*>(from);
    auto* toBytes = reinterpret_cast<unsigned char*>(to);
    for (int r = -kPagePadding; r < height + kPagePadding; ++r) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(
            fromBytes + std::clamp(r, 0, height - 1) * fromPitch);
        auto* dst = reinterpret_cast<std::uint32_t*>(toBytes + (y + r) * toPitch) + x;
        for (int c = -kPagePadding; c < width + kPagePadding; ++c) {
            dst[c] = src[std::clamp(c, 0, width - 1)];
        }
    }
}

}  // namespace platform
