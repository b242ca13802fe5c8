// The level's pills (coins, clock, missions, the water's and the pets' prices) are
// drawn as a rounded end, a stretched body and a rounded end cut from one
// picture. The pieces must meet edge to edge: the picture's rim is see-through,
// so a sliver drawn twice shows as a light line down the pill. The missions
// pill's last target, measured in the game's font, keeps off the rounded end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/scene_manager.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/text_label.hpp"
#include "engine/transform.hpp"
#include "platform/font_shelf.hpp"
#include "platform/platform_log.hpp"
#include "support/test_game.hpp"

namespace {

struct Span {
    float left, right;
};

const engine::GameObject* childNamed(const engine::GameObject& parent, const std::string& name) {
    for (const engine::Transform* t : parent.transform().children())
        if (t->gameObject().name() == name) return &t->gameObject();
    return nullptr;
}

Span spanOf(const engine::GameObject& o) {
    const float x = o.transform().position().x;
    const float half = std::fabs(o.transform().lossyScale().x) / 2;
    return {x - half, x + half};
}

std::string where(const engine::GameObject& o) {
    std::string path = o.name();
    for (const engine::Transform* t = o.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// The pills of the loaded scene: the objects drawn in three pieces of the
// pill picture.
std::vector<const engine::GameObject*> pillsOf(TestGame& game) {
    std::vector<const engine::GameObject*> pills;
    for (const auto& object : game.engine().scene().objects()) {
        // Hidden ones too (the water's price shows once the well runs dry).
        const engine::GameObject* middle = childNamed(*object, "Middle");
        const auto* sprite = middle ? middle->getComponent<engine::SpriteRenderer>() : nullptr;
        if (sprite && sprite->material.texture == "hud_pill") pills.push_back(object.get());
    }
    return pills;
}

}  // namespace

TEST(HudPills, TheEndsMeetTheBodyEdgeToEdgeAndTheLastTargetKeepsOffTheEnd) {
    platform::PlatformLog log;
    platform::FontShelf fonts(FARM_TEST_ASSET_DIR, log);
    TestGame probe;
    int levels = 0;
    for (const std::string& name : probe.engine().scenes().buildList()) {
        if (name.rfind("GameLevel-", 0) != 0) continue;
        SCOPED_TRACE(name);
        TestGame game;
        game.engine().setScreenSize(2340, 1080);
        game.load(name);
        game.startLevel();
        game.seconds(0.3f);
        ++levels;

        const std::vector<const engine::GameObject*> pills = pillsOf(game);
        EXPECT_GE(pills.size(), 3u) << "the coins, the clock and the missions";
        for (const engine::GameObject* back : pills) {
            const engine::GameObject* left = childNamed(*back, "Left");
            const engine::GameObject* middle = childNamed(*back, "Middle");
            const engine::GameObject* right = childNamed(*back, "Right");
            ASSERT_TRUE(left && middle && right) << where(*back);
            const Span body = spanOf(*middle);
            // A thousandth of a unit is a tenth of a pixel on a 1080-pixel screen.
            EXPECT_NEAR(spanOf(*left).right, body.left, 1e-3f) << where(*back);
            EXPECT_NEAR(spanOf(*right).left, body.right, 1e-3f) << where(*back);
        }

        // The missions pill's last shown target ends on the body, before the end.
        const engine::GameObject* missions = game.find("MissionsPill");
        ASSERT_TRUE(missions);
        const engine::GameObject* last = nullptr;
        for (const engine::Transform* t : missions->transform().children())
            if (t->gameObject().name().rfind("Mission-", 0) == 0 && t->gameObject().activeSelf())
                last = &t->gameObject();
        ASSERT_TRUE(last);
        const engine::GameObject* target = childNamed(*last, "Target");
        const engine::GameObject* backRight = childNamed(*childNamed(*missions, "Back"), "Right");
        ASSERT_TRUE(target && backRight);
        const auto* label = target->getComponent<engine::TextLabel>();
        ASSERT_TRUE(label);
        ASSERT_EQ(label->alignment, engine::TextAlign::Left);
        const float lineHeight = label->fontSize * std::fabs(target->transform().lossyScale().y);
        constexpr float kPixelsPerUnit = 108;  // a 1080-pixel-high phone
        _TTF_Font* font =
            fonts.fontFor(label->font, static_cast<int>(lineHeight * kPixelsPerUnit), label->text)
                .first;
        ASSERT_TRUE(font);
        const auto size = fonts.lineSize(font, label->text);
        ASSERT_TRUE(size);
        const float textRight =
            target->transform().position().x + static_cast<float>(size->first) / kPixelsPerUnit;
        EXPECT_LE(textRight, spanOf(*backRight).left)
            << "\"" << label->text << "\" reaches " << textRight << ", into the rounded end at "
            << spanOf(*backRight).left;
    }
    EXPECT_GT(levels, 0);
}
