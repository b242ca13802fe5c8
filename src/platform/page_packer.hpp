// Shared texture pages for a renderer: which of a scene's smaller images go
// side by side into which page (shelves, tallest first), and copying an image
// in with a ring of its edge pixels, so filtering at its border never reaches
// a neighbour. Pixels are 32-bit in any channel order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

constexpr int kPageSize = 2048;    // a page's width, and its height at most
constexpr int kPageMaxSide = 512;  // the largest image put in a page
constexpr int kPagePadding = 2;    // the ring of repeated edge pixels

struct PageImage {
    std::size_t index;  // the caller's number for the image
    int width, height;
};

struct PagePlan {
    struct Placed {
        std::size_t index;
        int x, y;  // top left of the image itself, inside its ring
    };
    std::vector<Placed> placed;
    int height = 0;  // only as tall as its shelves: memory is the budget
};

// Images larger than kPageMaxSide on a side are left out (they stand alone),
// and so is a lone small image: a page for one gains nothing. `alone` gets
// the indices of the images not in any page.
std::vector<PagePlan> planPages(std::vector<PageImage> images, std::vector<std::size_t>& alone);

// Copies a width x height image (rows `fromPitch` bytes apart) into `to`
// (rows `toPitch` bytes apart) at (x, y), repeating its edge pixels
// kPagePadding deep around it.
void copyPadded(const std::uint32_t* from, int width, int height, int fromPitch, std::uint32_t* to,
                int toPitch, int x, int y);

}  // namespace platform
