// Writes 8-bit RGB images as PNG files quickly: each row is filtered against
// its left neighbour and the whole is deflated by libdeflate at its fastest
// level, which keeps a 1280 x 720 game frame to a few milliseconds on one core.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// `rows` holds `height` rows of `width` RGB pixels, `pitch` bytes apart. False
// with the reason in `problem` when the file cannot be written.
bool writeRgbPng(const std::string& path, int width, int height, const std::uint8_t* rows,
                 int pitch, std::string& problem);

}  // namespace platform
