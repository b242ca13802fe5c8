// The Farm page as shipped, on every screen shape: the pictures it lays over
// its backdrop (the rows, their buttons, the coins pill, Back) hide none of
// the props painted on the backdrop's counter, and the title stands under the
// awning's scallops, not on them. The backdrop stretches to cover the screen,
// so where its paint lands moves with the shape.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../tools/baker/shop_backdrop.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/text_label.hpp"
#include "engine/transform.hpp"
#include "support/test_game.hpp"

namespace {

namespace art = baker::shop_backdrop;

struct Rect {
    float left, bottom, right, top;
    bool overlaps(const Rect& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

std::string where(const engine::GameObject& o) {
    std::string path = o.name();
    for (const engine::Transform* t = o.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

}  // namespace

TEST(FarmPage, NothingHidesTheBackdropsPropsAndTheTitleStandsUnderTheAwning) {
    struct Shape {
        const char* name;
        float width, height;
    };
    const Shape shapes[] = {
        {"4:3", 1440, 1080}, {"16:9", 1920, 1080}, {"19.5:9", 2340, 1080}, {"21:9", 2520, 1080}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        TestGame game;
        game.engine().setScreenSize(shape.width, shape.height);
        game.load("Farm");
        game.seconds(0.3f);
        const engine::GameObject* backdrop = game.find("Background");
        ASSERT_NE(backdrop, nullptr);
        ASSERT_EQ(backdrop->getComponent<engine::SpriteRenderer>()->material.texture, "bg_shop");
        const engine::Vec3 at = backdrop->transform().position();
        const engine::Vec3 size = backdrop->transform().lossyScale();
        // A point of the backdrop's picture (pixels, rows downward) in the world.
        auto worldX = [&](float px) { return at.x + (px / art::kWidth - 0.5f) * size.x; };
        auto worldY = [&](float py) { return at.y + (0.5f - py / art::kHeight) * size.y; };

        for (const art::Prop& prop : art::kProps) {
            const float half = prop.size / 2;
            const Rect painted{worldX(prop.x - half), worldY(prop.y + half), worldX(prop.x + half),
                               worldY(prop.y - half)};
            for (const auto& object : game.engine().scene().objects()) {
                const engine::GameObject& o = *object;
                if (&o == backdrop || !o.activeInHierarchy()) continue;
                const auto* sprite = o.getComponent<engine::SpriteRenderer>();
                if (!sprite || !sprite->visible) continue;
                const engine::Vec3 p = o.transform().position();
                const engine::Vec3 s = o.transform().lossyScale();
                const Rect drawn{p.x - std::abs(s.x) / 2, p.y - std::abs(s.y) / 2,
                                 p.x + std::abs(s.x) / 2, p.y + std::abs(s.y) / 2};
                EXPECT_FALSE(drawn.overlaps(painted))
                    << where(o) << " hides the painted " << prop.name;
            }
        }

        const engine::GameObject* title = game.find("Title");
        ASSERT_NE(title, nullptr);
        const auto* label = title->getComponent<engine::TextLabel>();
        const float top = title->transform().position().y +
                          label->box.y * std::abs(title->transform().lossyScale().y) / 2;
        EXPECT_LE(top, worldY(art::kAwningBottom)) << "the title reaches the awning";
    }
}
