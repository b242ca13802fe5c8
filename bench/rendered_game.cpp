/*
 * Builds a whole game around an offscreen SDL window and moves it on by hand. The constructor
 * wires the window, renderer and headless services into one engine, and the frame methods then
 * step it by a fixed 1/60 s, however long a frame really takes. Each step follows a beginFrame()
 * on the input, so a tap spans two frames. Benchmarks come in through openRenderedGame(), which
 * turns a failed start into a skipped run.
 */
#include "rendered_game.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/input.hpp"
#include "game/game_components.hpp"

RenderedGame::RenderedGame(platform::SdlRenderBackend::Mode mode, std::uint64_t seed, int width,
                           int height)
    : audio_(FARM_TEST_ASSET_DIR),
      device_((std::filesystem::temp_directory_path() / "farm-bench-data").string()) {
    window_ = std::make_unique<platform::SdlWindow>(
        platform::SdlWindow::Options{.width = width, .height = height, .offscreen = true});
    renderer_ = std::make_unique<platform::SdlRenderBackend>(*window_, FARM_TEST_ASSET_DIR,
                                                             platformLog_, mode);
    game::registerGameComponents(registry_);
    engine::EngineConfig config;
    config.assetDir = FARM_TEST_ASSET_DIR;
    config.seed = seed;
    engine_ = std::make_unique<engine::Engine>(
        registry_, engine::EngineServices{*renderer_, audio_, profile_, clock_, device_}, config);
    engine_->setScreenSize(static_cast<float>(width), static_cast<float>(height));
    engine_->loadBuildList();
}

RenderedGame::~RenderedGame() {
    // The engine is built on the renderer, audio, profile, clock and device held here, so it goes
    // before them whatever order the members are declared in.
    engine_.reset();
}

void RenderedGame::frame() {
    engine_->input().beginFrame();
    engine_->step(1.0f / 60);
}

void RenderedGame::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

void RenderedGame::tapObject(const std::string& name) {
    engine::GameObject* o = engine_->scene().find(name);
    if (!o) throw std::runtime_error("no active object named " + name);
    // Worked out once, before the first step: the release lands where the press did even if the
    // object moves, and o is not used after a step that might destroy it.
    const engine::Vec3 s = engine_->physics().worldToScreen(o->transform().position());
    engine_->input().beginFrame();
    engine_->input().fingerDown(0, {s.x, s.y});
    engine_->step(1.0f / 60);
    engine_->input().beginFrame();
    engine_->input().fingerUp(0, {s.x, s.y});
    engine_->step(1.0f / 60);
}

void RenderedGame::startFirstLevel() {
    engine_->loadSceneNow("GameLevel-01");
    // Six frames are 0.1 s of game time; tapObject() throws if StartBtn is not active by then.
    frames(6);
    tapObject("StartBtn");
}

std::unique_ptr<RenderedGame> openRenderedGame(benchmark::State& state,
                                               platform::SdlRenderBackend::Mode mode,
                                               std::uint64_t seed, int width, int height) {
    try {
        return std::make_unique<RenderedGame>(mode, seed, width, height);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
}
