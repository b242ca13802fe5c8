// Everything a player taps in the shipped levels is big enough for a finger:
// at least 64 design pixels (about 9 mm on a 6-inch phone at 1280 x 720) each
// way, measured by its collider, whatever its picture looks like.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/box_collider.hpp"
#include "engine/game_object.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "engine/scene_loader.hpp"
#include "engine/scene_manager.hpp"
#include "support/test_game.hpp"

namespace {

constexpr float kFingerPixels = 64;
// 44 CSS px on a phone 360 CSS px tall, which shows the 720-pixel-tall design
// screen at half size: goods lie among things a press plants beside, so their
// areas are held to the phone's rule here as well as in the browser's test.
constexpr float kPhoneFingerPixels = 88;

void expectFingerSized(TestGame& game, const engine::GameObject& object,
                       float pixels = kFingerPixels) {
    const auto* box = object.getComponent<engine::BoxCollider>();
    if (!box || box->isTrigger) return;
    engine::Vec3 min, max;
    box->worldBounds(min, max);
    const float ppu = game.engine().physics().pixelsPerUnit();
    EXPECT_GE((max.x - min.x) * ppu, pixels) << object.name() << " is too narrow to tap";
    EXPECT_GE((max.y - min.y) * ppu, pixels) << object.name() << " is too low to tap";
}

}  // namespace

TEST(TapTargets, EveryTappableThingInALevelTakesAFinger) {
    TestGame probe;
    for (const std::string& scene : probe.engine().scenes().buildList()) {
        if (!scene.starts_with("GameLevel-")) continue;
        SCOPED_TRACE(scene);
        TestGame game;
        game.load(scene);
        for (const auto& object : game.engine().scene().objects()) expectFingerSized(game, *object);
    }
}

TEST(TapTargets, EveryGoodOnTheFieldTakesAFinger) {
    TestGame game;
    game.load("GameLevel-01");
    const std::filesystem::path dir = std::filesystem::path(FARM_SOURCE_DIR) / "assets/templates";
    for (const auto& file : std::filesystem::directory_iterator(dir)) {
        const std::string name = file.path().stem().string();
        // The folder also holds the parts levels are made of; only goods are copied here.
        std::ifstream in(file.path());
        std::stringstream text;
        text << in.rdbuf();
        const engine::Value data = engine::SceneLoader::parse(file.path().string(), text.str());
        const engine::Value* object = data.find("object");
        if (!object) continue;  // the level base: objects for a scene, not one to copy
        const engine::Value* tag = object->find("tag");
        if (!tag || !tag->isString() || tag->asString() != "Product") continue;
        engine::GameObject& copy =
            game.engine().instantiate(engine::TemplateRef{name}, {0, 0, -0.75f}, {0, 180, 0});
        ASSERT_TRUE(copy.compareTag("Product"));
        SCOPED_TRACE(name);
        expectFingerSized(game, copy, kPhoneFingerPixels);
    }
}
