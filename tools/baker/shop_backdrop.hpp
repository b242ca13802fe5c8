// Where the shop's backdrop (bg_shop, shared by the shop and the Farm page)
// paints what a player sees on it, in its pixels (1280 x 720, the design
// screen at 16:9): the pages lay their rows out around these, and a layout
// test holds them to it.
#pragma once

namespace baker::shop_backdrop {

constexpr int kWidth = 1280, kHeight = 720;

// The awning's scalloped edge, shadow included, reaches down to here.
constexpr float kAwningBottom = 100;

// The props, grouped at the two sides where no row reaches: the bank coin
// with the money bag before it on the left, the gift under the energy bolt on
// the right, high enough to clear the Back button on the widest screens. The
// emoji fills the square `size` wide centred on (x, y).
struct Prop {
    const char* code;  // the emoji's code point
    const char* name;
    float x, y, size;
};
constexpr Prop kProps[] = {{"1fa99", "coin", 62, 540, 84},
                           {"26a1", "energy", 1228, 470, 76},
                           {"1f381", "gift", 1150, 520, 56},
                           {"1f4b0", "money bag", 128, 580, 60}};

}  // namespace baker::shop_backdrop
