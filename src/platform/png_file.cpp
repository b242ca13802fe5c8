#include "platform/png_file.hpp"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/atomic_file.hpp"

namespace platform {

namespace {

// Strips of an image are deflated side by side; more than this gains little.
constexpr unsigned kMaxStrips = 8;

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Length, type, data and the CRC of type and data.
void chunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data,
           std::size_t size) {
    put32(out, static_cast<std::uint32_t>(size));
    const std::size_t at = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    uLong crc = crc32(0, out.data() + at, static_cast<uInt>(size + 4));
    put32(out, static_cast<std::uint32_t>(crc));
}

struct Strip {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    bool last = false;
    std::vector<std::uint8_t> packed;
    uLong adler = 1;
    bool ok = false;
};

// Raw deflate of one strip; all but the last end on a byte boundary without
// closing the stream, so the strips can simply follow one another.
void deflateStrip(Strip& strip) {
    strip.adler = adler32(1, strip.data, static_cast<uInt>(strip.size));
    strip.packed.resize(compressBound(static_cast<uLong>(strip.size)) + 16);
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    z.next_in = const_cast<std::uint8_t*>(strip.data);
    z.avail_in = static_cast<uInt>(strip.size);
    z.next_out = strip.packed.data();
    z.avail_out = static_cast<uInt>(strip.packed.size());
    const int result = deflate(&z, strip.last ? Z_FINISH : Z_SYNC_FLUSH);
    strip.ok = strip.last ? result == Z_STREAM_END : result == Z_OK;
    strip.packed.resize(z.total_out);
    deflateEnd(&z);
}

}  // namespace

bool writeRgbPng(const std::string& path, int width, int height, const std::uint8_t* rows,
                 int pitch, std::string& problem) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3 + 1;
    const auto rowCount = static_cast<std::size_t>(height);
    std::vector<std::uint8_t> filtered(rowBytes * rowCount);
    const unsigned strips =
        std::clamp(std::thread::hardware_concurrency(), 1u,
                   static_cast<unsigned>(std::clamp<std::size_t>(rowCount, 1, kMaxStrips)));
    std::vector<Strip> parts(strips);
    auto work = [&](unsigned s) {
        const std::size_t from = rowCount * s / strips, to = rowCount * (s + 1) / strips;
        // Filter "Sub": each byte minus the same channel of the pixel to its left.
        for (std::size_t y = from; y < to; ++y) {
            const std::uint8_t* row = rows + static_cast<std::ptrdiff_t>(y) * pitch;
            std::uint8_t* out = filtered.data() + rowBytes * y;
            out[0] = 1;
            for (std::size_t i = 0; i + 1 < rowBytes; ++i) {
                out[i + 1] = static_cast<std::uint8_t>(row[i] - (i >= 3 ? row[i - 3] : 0));
            }
        }
        parts[s].data = filtered.data() + from * rowBytes;
        parts[s].size = (to - from) * rowBytes;
        parts[s].last = s + 1 == strips;
        deflateStrip(parts[s]);
    };
    {
        std::vector<std::jthread> workers;
        for (unsigned s = 1; s < strips; ++s) workers.emplace_back(work, s);
        work(0);
    }
    std::vector<std::uint8_t> packed = {0x78, 0x01};  // zlib header: deflate, fastest
    uLong adler = 1;
    for (const Strip& part : parts) {
        if (!part.ok) {
            problem = "the image cannot be compressed";
            return false;
        }
        packed.insert(packed.end(), part.packed.begin(), part.packed.end());
        adler = adler32_combine(adler, part.adler, static_cast<z_off_t>(part.size));
    }
    put32(packed, static_cast<std::uint32_t>(adler));

    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no interlace
    chunk(file, "IHDR", header.data(), header.size());
    chunk(file, "IDAT", packed.data(), packed.size());
    chunk(file, "IEND", nullptr, 0);

    // Never half a picture under the final name (a full disk, a crash).
    return writeFileAtomically(path, file.data(), file.size(), problem);
}

}  // namespace platform
