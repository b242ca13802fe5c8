// The baked textures' own PNG reader must give exactly what SDL_image gives
// for every texture the game ships (all filters, both colour types the baker
// writes), and refuse what it does not take, so SDL_image reads that instead.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/png_file.hpp"
#include "platform/png_reader.hpp"

namespace {

namespace fs = std::filesystem;

// What SDL_image reads, in the reader's layout.
bool readWithSdlImage(const fs::path& path, platform::ArgbImage& image) {
    SDL_Surface* read = IMG_Load(path.string().c_str());
    SDL_Surface* argb =
        read ? SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (read) SDL_FreeSurface(read);
    if (!argb) return false;
    image.width = argb->w;
    image.height = argb->h;
    image.pixels.resize(static_cast<std::size_t>(argb->w) * argb->h);
    for (int y = 0; y < argb->h; ++y) {
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * argb->w,
                    static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch,
                    static_cast<std::size_t>(argb->w) * 4);
    }
    SDL_FreeSurface(argb);
    return true;
}

}  // namespace

TEST(BakedPngReader, ReadsEveryShippedTextureAsSdlImageDoes) {
    int read = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(FARM_TEST_ASSET_DIR) / "textures")) {
        if (entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().filename().string());
        platform::ArgbImage ours, theirs;
        std::string why;
        ASSERT_TRUE(platform::readBakedPng(entry.path().string(), ours, why)) << why;
        ASSERT_TRUE(readWithSdlImage(entry.path(), theirs)) << IMG_GetError();
        EXPECT_EQ(ours.width, theirs.width);
        EXPECT_EQ(ours.height, theirs.height);
        EXPECT_TRUE(ours.pixels == theirs.pixels) << "pixels differ";
        ++read;
    }
    EXPECT_GT(read, 50);  // the baked art is there to compare
}

TEST(BakedPngReader, ReadsRgbFramesAndRefusesWhatItDoesNotTake) {
    const fs::path dir =
        fs::temp_directory_path() / ("farm_png_reader_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // An RGB picture as the game's own screenshots are written.
    std::vector<std::uint8_t> rgb(17 * 5 * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(i * 7);
    std::string problem;
    ASSERT_TRUE(
        platform::writeRgbPng((dir / "rgb.png").string(), 17, 5, rgb.data(), 17 * 3, problem));
    platform::ArgbImage ours, theirs;
    std::string why;
    ASSERT_TRUE(platform::readBakedPng((dir / "rgb.png").string(), ours, why)) << why;
    ASSERT_TRUE(readWithSdlImage(dir / "rgb.png", theirs));
    EXPECT_TRUE(ours.pixels == theirs.pixels);

    // Files it leaves to SDL_image or refuses: each says why and reads nothing.
    std::ifstream in(dir / "rgb.png", std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string palette = good;
    palette[8 + 8 + 9] = 3;  // colour type: palette
    std::string sixteen = good;
    sixteen[8 + 8 + 8] = 16;  // 16 bits a channel
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {{"empty", ""},
                          {"not_png", "GIF89a and more bytes than a header needs, surely"},
                          {"cut_short", good.substr(0, good.size() / 2)},
                          {"palette", palette},
                          {"sixteen_bits", sixteen}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir / (std::string(c.name) + ".png");
        std::ofstream(path, std::ios::binary) << c.bytes;
        platform::ArgbImage image;
        std::string reason;
        EXPECT_FALSE(platform::readBakedPng(path.string(), image, reason));
        EXPECT_NE(reason.find(path.string()), std::string::npos) << reason;
    }
    platform::ArgbImage none;
    EXPECT_FALSE(platform::readBakedPng((dir / "missing.png").string(), none, why));
    fs::remove_all(dir);
}
