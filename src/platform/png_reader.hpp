// Reads the PNG files the art baker writes (8-bit RGBA or RGB, not
// interlaced, no palette) straight into 32-bit ARGB pixels, inflating with
// libdeflate: two to three times faster than the general decoder, which a
// scene's textures wait for at start-up and a screenshot for its frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct ArgbImage {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // rows top to bottom, A << 24 | R << 16 | G << 8 | B
};

// Where a picture of that size goes: its first row and the bytes from one row
// to the next; null when no room could be made. `room` bytes from the first
// row on (a little more than width x height pixels) are the reader's to work
// in while it reads: given them with rows 4 x width bytes apart, it inflates
// into their end and needs no other buffer the picture's size.
using ArgbTarget =
    std::function<std::uint32_t*(int width, int height, std::size_t room, std::size_t& pitch)>;

// False when the file cannot be read, is not a PNG or is one of a kind this
// reader leaves to a general decoder (palettes, other depths, interlacing);
// `why` then says which.
bool readBakedPng(const std::string& path, const ArgbTarget& target, std::string& why);
bool readBakedPng(const std::string& path, ArgbImage& image, std::string& why);

}  // namespace platform
