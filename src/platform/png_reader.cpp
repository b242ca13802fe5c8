#include "platform/png_reader.hpp"

#include <libdeflate.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

namespace platform {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Larger pictures than any texture are refused rather than allocated.
constexpr std::uint32_t kMaxSide = 16384;

std::uint32_t be32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// The Paeth filter undone for a row of whole pixels of `Bpp` bytes.
template <std::size_t Bpp>
void unpaeth(std::uint8_t* row, const std::uint8_t* prior, std::size_t length) {
    // Left of the first pixel is zero, so the predictor is the byte above.
    for (std::size_t i = 0; i < Bpp && i < length; ++i) row[i] += prior[i];
    for (std::size_t i = Bpp; i + Bpp <= length; i += Bpp) {
        for (std::size_t k = 0; k < Bpp; ++k) {
            row[i + k] += static_cast<std::uint8_t>(
                paeth(row[i + k - Bpp], prior[i + k], prior[i + k - Bpp]));
        }
    }
}

#if defined(__SSE2__)
// Four channels at once, a pixel at a time (each pixel's predictor needs the
// one before it undone): pa = |b - c|, pb = |a - c|, pc = |a + b - 2c|, and
// the nearest of a, b, c by those, a first on ties, then b.
void unpaethRgba(std::uint8_t* row, const std::uint8_t* prior, std::size_t length) {
    const __m128i zero = _mm_setzero_si128();
    auto load = [](const std::uint8_t* p) {
        std::int32_t v;
        std::memcpy(&v, p, 4);
        return _mm_cvtsi32_si128(v);
    };
    auto absolute = [zero](__m128i x) { return _mm_max_epi16(x, _mm_sub_epi16(zero, x)); };
    auto pick = [](__m128i when, __m128i then, __m128i otherwise) {
        return _mm_or_si128(_mm_and_si128(when, then), _mm_andnot_si128(when, otherwise));
    };
    __m128i a = zero, c = zero;  // left and upper left, undone, as 16-bit lanes
    for (std::size_t i = 0; i + 4 <= length; i += 4) {
        const __m128i b = _mm_unpacklo_epi8(load(prior + i), zero);
        const __m128i toB = _mm_sub_epi16(b, c), toA = _mm_sub_epi16(a, c);
        const __m128i pa = absolute(toB), pb = absolute(toA);
        const __m128i pc = absolute(_mm_add_epi16(toB, toA));
        const __m128i smallest = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
        const __m128i nearest =
            pick(_mm_cmpeq_epi16(smallest, pa), a, pick(_mm_cmpeq_epi16(smallest, pb), b, c));
        const __m128i undone = _mm_add_epi8(load(row + i), _mm_packus_epi16(nearest, zero));
        const std::int32_t out = _mm_cvtsi128_si32(undone);
        std::memcpy(row + i, &out, 4);
        a = _mm_unpacklo_epi8(undone, zero);
        c = b;
    }
}
#endif

// Undoes one row's filter in place; `prior` is the row above, unfiltered (or zeros).
bool unfilter(int type, std::uint8_t* row, const std::uint8_t* prior, std::size_t length,
              std::size_t bpp) {
    switch (type) {
        case 0:
            return true;
        case 1:
            for (std::size_t i = bpp; i < length; ++i) row[i] += row[i - bpp];
            return true;
        case 2:
            for (std::size_t i = 0; i < length; ++i) row[i] += prior[i];
            return true;
        case 3:
            // The first pixel has nothing to its left.
            for (std::size_t i = 0; i < bpp && i < length; ++i) row[i] += prior[i] / 2;
            for (std::size_t i = bpp; i < length; ++i)
                row[i] += static_cast<std::uint8_t>((row[i - bpp] + prior[i]) / 2);
            return true;
        case 4:
            // Most of a baked texture's rows: a pixel's channels in step.
            if (bpp == 4) {
#if defined(__SSE2__)
                unpaethRgba(row, prior, length);
#else
                unpaeth<4>(row, prior, length);
#endif
            } else {
                unpaeth<3>(row, prior, length);
            }
            return true;
        default:
            return false;
    }
}

struct FreeDecompressor {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

}  // namespace

bool readBakedPng(const std::string& path, ArgbImage& image, std::string& why) {
    const bool read = readBakedPng(
        path,
        [&image](int width, int height, std::size_t room, std::size_t& pitch) {
            image.width = width;
            image.height = height;
            image.pixels.resize((room + 3) / 4);
            pitch = static_cast<std::size_t>(width) * 4;
            return image.pixels.data();
        },
        why);
    if (read) image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    return read;
}

bool readBakedPng(const std::string& path, const ArgbTarget& target, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot open " + path;
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff fileSize = in.tellg();
    in.seekg(0, std::ios::beg);
    std::vector<std::uint8_t> file(fileSize > 0 ? static_cast<std::size_t>(fileSize) : 0);
    if (!in.read(reinterpret_cast<char*>(file.data()), static_cast<std::streamsize>(file.size()))) {
        why = "cannot read " + path;
        return false;
    }
    if (file.size() < 8 + 25 || std::memcmp(file.data(), kSignature, 8) != 0) {
        why = path + " is not a PNG file";
        return false;
    }
    std::uint32_t width = 0, height = 0;
    std::size_t bpp = 0;
    std::vector<std::uint8_t> packed;  // the IDAT chunks' data, joined
    bool ended = false;
    for (std::size_t at = 8; at + 12 <= file.size() && !ended;) {
        const std::uint32_t length = be32(&file[at]);
        if (length > file.size() - at - 12) {
            why = path + " is cut short";
            return false;
        }
        const std::uint8_t* type = &file[at + 4];
        const std::uint8_t* data = &file[at + 8];
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (length != 13) {
                why = path + " has a bad header";
                return false;
            }
            width = be32(data);
            height = be32(data + 4);
            const int depth = data[8], colour = data[9];
            if (depth != 8 || (colour != 6 && colour != 2) || data[10] != 0 || data[11] != 0 ||
                data[12] != 0) {
                why = path + " is not 8-bit RGB or RGBA without interlacing";
                return false;
            }
            bpp = colour == 6 ? 4 : 3;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            packed.insert(packed.end(), data, data + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        } else if (std::memcmp(type, "PLTE", 4) == 0 || std::memcmp(type, "tRNS", 4) == 0) {
            why = path + " has a palette or a transparent colour";
            return false;
        }
        at += 12 + length;
    }
    if (!ended || bpp == 0 || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        why = path + " has no picture this reader takes";
        return false;
    }
    const std::size_t stride = 1 + width * bpp;
    const std::size_t rawBytes = stride * height;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // RGBA rows inflate into the end of the picture's own room: row y is
    // undone and written out below where row y + 1 still waits, one row of
    // room to spare (RGB rows are shorter than their pixels, so they cannot).
    const bool inPlace = bpp == 4;
    const std::size_t room = inPlace ? rowBytes * height + rowBytes + height : rowBytes * height;
    std::size_t pitch = 0;
    std::uint32_t* pixels = target(static_cast<int>(width), static_cast<int>(height), room, pitch);
    if (!pixels) {
        why = "no room for " + path;
        return false;
    }
    std::unique_ptr<std::uint8_t[]> ownRaw;
    std::uint8_t* rawRows = nullptr;
    if (inPlace && pitch == rowBytes) {
        rawRows = reinterpret_cast<std::uint8_t*>(pixels) + room - rawBytes;
    } else {
        // Not zeroed: inflating fills every byte.
        ownRaw.reset(new std::uint8_t[rawBytes]);
        rawRows = ownRaw.get();
    }
    std::unique_ptr<libdeflate_decompressor, FreeDecompressor> inflater(
        libdeflate_alloc_decompressor());
    std::size_t produced = 0;
    if (!inflater ||
        libdeflate_zlib_decompress(inflater.get(), packed.data(), packed.size(), rawRows, rawBytes,
                                   &produced) != LIBDEFLATE_SUCCESS ||
        produced != rawBytes) {
        why = path + " has damaged picture data";
        return false;
    }
    const std::vector<std::uint8_t> zeros(stride, 0);
    for (std::uint32_t y = 0; y < height; ++y) {
        std::uint8_t* row = rawRows + y * stride;
        const std::uint8_t* prior = y == 0 ? zeros.data() + 1 : rawRows + (y - 1) * stride + 1;
        if (!unfilter(row[0], row + 1, prior, stride - 1, bpp)) {
            why = path + " has an unknown row filter";
            return false;
        }
        auto* out =
            reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) + y * pitch);
        const std::uint8_t* p = row + 1;
        for (std::uint32_t x = 0; x < width; ++x, p += bpp) {
            const std::uint32_t a = bpp == 4 ? p[3] : 255;
            out[x] = a << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
        }
    }
    return true;
}

}  // namespace platform
