/*
 * Builds an engine around headless services and drives it one frame at a time. Both public
 * constructors delegate to the private one, which registers components, fills the configuration,
 * creates the engine and only then connects the platform log and loads the build list. After that,
 * the input helpers share one pattern: begin an input frame, feed the event, step the engine by a
 * fixed frame time. Taps by name first look up the active object, then turn a world point into a
 * screen point.
 */
#include "support/test_game.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/box_collider.hpp"
#include "engine/state_dump.hpp"
#include "game/game_components.hpp"

namespace {
// Per process: ctest runs test cases side by side.
std::string testDataPath() {
    return (std::filesystem::temp_directory_path() /
            ("farmstead-test-data-" + std::to_string(::getpid())))
        .string();
}
}  // namespace

std::string TestGame::picturesRoot() {
    return (std::filesystem::temp_directory_path() /
            ("farmstead-test-pictures-" + std::to_string(::getpid())))
        .string();
}

TestGame::TestGame(std::uint64_t seed, bool render, Registration extra, Configuration configure,
                   engine::ProfileStore* profileStore)
    : TestGame(seed, render, std::move(extra), std::move(configure), profileStore, true) {}

TestGame::TestGame(WithoutAdverts, std::uint64_t seed)
    : TestGame(seed, false, {}, {}, nullptr, false) {}

// The sandbox members keep to the declaration order in the class: the log is built before the
// sharing and store objects that receive it, and the engine comes after every service it is
// handed.
TestGame::TestGame(std::uint64_t seed, bool render, Registration extra, Configuration configure,
                   engine::ProfileStore* profileStore, bool adverts)
    : audio_(FARM_TEST_ASSET_DIR),
      device_(testDataPath()),
      sharing_(platformLog_, picturesRoot()),
      store_(profileStore ? *profileStore : profile_, platformLog_) {
    game::registerGameComponents(registry_);
    if (extra) extra(registry_);
    engine::EngineConfig config;
    config.assetDir = FARM_TEST_ASSET_DIR;
    config.seed = seed;
    config.render = render;
    // Runs after the defaults are set, so a test can override the asset folder, seed or rendering.
    if (configure) configure(config);
    engine_ = std::make_unique<engine::Engine>(
        registry_,
        engine::EngineServices{renderer_, audio_, profileStore ? *profileStore : profile_, clock_,
                               device_, adverts ? &videoAds_ : nullptr,
                               adverts ? &adNetwork_ : nullptr, &sharing_, &store_},
        config);
    // The target is the engine's own log, so this has to wait until the engine exists.
    platformLog_.setTarget(&engine_->log());
    engine_->loadBuildList();
}

TestGame::~TestGame() {
    // The engine is declared after the log and so destroyed before it; detaching here keeps the
    // log from pointing at a dead target.
    platformLog_.setTarget(nullptr);
}

void TestGame::addScene(const std::string& name, const std::string& json) {
    engine_->loader().addSceneText(name, json);
}

void TestGame::addTemplate(const std::string& name, const std::string& json) {
    engine_->loader().addTemplateText(name, json);
}

void TestGame::load(const std::string& name) {
    engine_->loadSceneNow(name);
}

void TestGame::frame() {
    engine_->input().beginFrame();
    engine_->step(frameTime());
}

void TestGame::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

// Rounds up to whole frames: at 60 fps, 0.11 s is 6.6 frames and runs 7, while 0 s runs none.
void TestGame::seconds(float s) {
    // A hair below the product keeps 0.1 s at 60 fps at 6 frames, not 7.
    frames(static_cast<int>(std::ceil(s * static_cast<float>(fps_) - 1e-3f)));
}

engine::Vec2 TestGame::toScreen(float worldX, float worldY) {
    engine::Vec3 s = engine_->physics().worldToScreen({worldX, worldY, 0});
    return {s.x, s.y};
}

void TestGame::tapAt(float worldX, float worldY) {
    pressAt(worldX, worldY);
    releaseAt(worldX, worldY);
}

void TestGame::startLevel() {
    seconds(0.1f);
    tapObject("StartBtn");
}

void TestGame::tapObject(const std::string& name) {
    engine::GameObject* o = find(name);
    if (!o) {
        // Marks the test failed but lets it continue; no frame is run.
        ADD_FAILURE() << "no active object named \"" << name << "\" to tap";
        return;
    }
    engine::Vec3 at = o->transform().position();
    if (auto* box = o->getComponent<engine::BoxCollider>(); box && box->enabled()) {
        engine::Vec3 min, max;
        box->worldBounds(min, max);
        // Midpoint of the bounds: corners (1, 2) and (3, 6) give a tap at (2, 4).
        at = (min + max) * 0.5f;
    }
    tapAt(at.x, at.y);
}

void TestGame::pressAt(float worldX, float worldY) {
    engine_->input().beginFrame();
    engine_->input().fingerDown(0, toScreen(worldX, worldY));
    engine_->step(frameTime());
}

// The point is converted again here, after the press frame, so a camera that moved in between
// changes the screen position.
void TestGame::releaseAt(float worldX, float worldY) {
    engine_->input().beginFrame();
    engine_->input().fingerUp(0, toScreen(worldX, worldY));
    engine_->step(frameTime());
}

void TestGame::key(engine::Key k) {
    engine_->input().beginFrame();
    engine_->input().keyPress(k);
    engine_->step(frameTime());
    engine_->input().beginFrame();
    engine_->input().keyRelease(k);
    engine_->step(frameTime());
}

engine::GameObject* TestGame::find(const std::string& name) {
    return engine_->scene().find(name);
}

// With duplicate names the first in scene order wins; the scene keeps ownership.
engine::GameObject* TestGame::findAny(const std::string& name) {
    for (const auto& o : engine_->scene().objects()) {
        if (o->name() == name) return o.get();
    }
    return nullptr;
}

std::string TestGame::dump() {
    return engine::dumpState(*engine_);
}

bool TestGame::logContains(const std::string& text) const {
    for (const auto& line : engine_->log().lines()) {
        if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
}
