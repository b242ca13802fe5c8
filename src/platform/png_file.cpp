#include "platform/png_file.hpp"

#include <libdeflate.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/atomic_file.hpp"

namespace platform {

namespace {

// libdeflate's fastest level: a game frame deflates in a few milliseconds on
// one core, several times faster than zlib's fastest, for a file a little larger.
constexpr int kLevel = 1;

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Length, type, data and the CRC of type and data.
void chunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data,
           std::size_t size) {
    put32(out, static_cast<std::uint32_t>(size));
    const std::size_t at = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0) out.insert(out.end(), data, data + size);
    put32(out, libdeflate_crc32(0, out.data() + at, size + 4));
}

struct FreeCompressor {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

}  // namespace

bool writeRgbPng(const std::string& path, int width, int height, const std::uint8_t* rows,
                 int pitch, std::string& problem) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3 + 1;
    const auto rowCount = static_cast<std::size_t>(height);
    std::vector<std::uint8_t> filtered(rowBytes * rowCount);
    // Filter "Sub": each byte minus the same channel of the pixel to its left.
    for (std::size_t y = 0; y < rowCount; ++y) {
        const std::uint8_t* row = rows + static_cast<std::ptrdiff_t>(y) * pitch;
        std::uint8_t* out = filtered.data() + rowBytes * y;
        out[0] = 1;
        for (std::size_t i = 0; i + 1 < rowBytes; ++i) {
            out[i + 1] = static_cast<std::uint8_t>(row[i] - (i >= 3 ? row[i - 3] : 0));
        }
    }
    std::unique_ptr<libdeflate_compressor, FreeCompressor> compressor(
        libdeflate_alloc_compressor(kLevel));
    if (!compressor) {
        problem = "out of memory for the compressor";
        return false;
    }
    std::vector<std::uint8_t> packed(
        libdeflate_zlib_compress_bound(compressor.get(), filtered.size()));
    const std::size_t packedSize = libdeflate_zlib_compress(
        compressor.get(), filtered.data(), filtered.size(), packed.data(), packed.size());
    if (packedSize == 0) {
        problem = "the image cannot be compressed";
        return false;
    }

    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    file.reserve(packedSize + 64);
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no interlace
    chunk(file, "IHDR", header.data(), header.size());
    chunk(file, "IDAT", packed.data(), packedSize);
    chunk(file, "IEND", nullptr, 0);

    // Never half a picture under the final name (a full disk, a crash).
    return writeFileAtomically(path, file.data(), file.size(), problem);
}

}  // namespace platform
