// What one screenshot costs once the renderer runs: the first level's frame
// drawn into a design-sized image, read back and written as a PNG. Prints the
// milliseconds a screenshot and their ratio to the 30 ms a test or a bug report
// may spend on one; and, on the same pixels, the PNG writer (libdeflate)
// against zlib's fastest level deflating them as one stream.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <filesystem>

#include "bench_support.hpp"
#include "platform/png_file.hpp"
#include "rendered_game.hpp"

namespace {

constexpr int kShots = 15;
constexpr double kBudgetMs = 30;

// zlib at its fastest on the same filtered rows the PNG writer makes.
void zlibDeflate(const SDL_Surface* image) {
    const std::size_t rowBytes = static_cast<std::size_t>(image->w) * 3 + 1;
    std::vector<Bytef> filtered(rowBytes * static_cast<std::size_t>(image->h));
    for (int y = 0; y < image->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(image->pixels) + y * image->pitch;
        Bytef* out = filtered.data() + rowBytes * static_cast<std::size_t>(y);
        out[0] = 1;
        for (std::size_t i = 0; i + 1 < rowBytes; ++i) {
            out[i + 1] = static_cast<Bytef>(row[i] - (i >= 3 ? row[i - 3] : 0));
        }
    }
    uLongf size = compressBound(static_cast<uLong>(filtered.size()));
    std::vector<Bytef> packed(size);
    compress2(packed.data(), &size, filtered.data(), static_cast<uLong>(filtered.size()),
              Z_BEST_SPEED);
    benchmark::DoNotOptimize(packed.data());
}

void BM_Screenshot(benchmark::State& state) {
    auto game = openRenderedGame(state, platform::SdlRenderBackend::Mode::OnDemand);
    if (!game) return;
    game->startFirstLevel();
    game->frames(300);
    const std::string path =
        (std::filesystem::temp_directory_path() / "farm-bench-screenshot.png").string();
    game->engine().saveScreenshot(path);  // textures and text images load once
    std::vector<double> times, ours, zlib;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* pixels =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!pixels) {
        state.SkipWithError("the screenshot cannot be read back");
        return;
    }
    const std::string again =
        (std::filesystem::temp_directory_path() / "farm-bench-screenshot-again.png").string();
    for (auto _ : state) {
        for (int i = 0; i < kShots; ++i) {
            game->frame();
            times.push_back(bench::secondsOf([&] { game->engine().saveScreenshot(path); }));
            std::string problem;
            ours.push_back(bench::secondsOf([&] {
                platform::writeRgbPng(again, pixels->w, pixels->h,
                                      static_cast<const std::uint8_t*>(pixels->pixels),
                                      pixels->pitch, problem);
            }));
            zlib.push_back(bench::secondsOf([&] { zlibDeflate(pixels); }));
        }
    }
    SDL_FreeSurface(pixels);
    const double ms = bench::median(times) * 1000;
    state.counters["ms_screenshot"] = ms;
    state.counters["kB_file"] = static_cast<double>(std::filesystem::file_size(path)) / 1024;
    state.counters["ratio_to_30ms"] = ms / kBudgetMs;
    state.counters["ms_png_write"] = bench::median(ours) * 1000;
    state.counters["ms_zlib_deflate_alone"] = bench::median(zlib) * 1000;
    state.counters["ratio_png_write_to_zlib"] = bench::median(ours) / bench::median(zlib);
}

}  // namespace

BENCHMARK(BM_Screenshot)->Iterations(1)->Unit(benchmark::kMillisecond);
