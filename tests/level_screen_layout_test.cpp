// Every shipped scene of the build list, laid out for screens of 4:3, 16:9,
// 19.5:9 and 21:9: no button or label lies off the screen, and no tappable
// thing lies over another one or over a label that is not its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/box_collider.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "engine/scene_manager.hpp"
#include "engine/text_label.hpp"
#include "engine/transform.hpp"
#include "goods/factory_controller.hpp"
#include "support/test_game.hpp"

namespace {

struct Rect {
    float left, bottom, right, top;
    bool overlaps(const Rect& o, float slack) const {
        return left + slack < o.right && o.left + slack < right && bottom + slack < o.top &&
               o.bottom + slack < top;
    }
    bool contains(float x, float y) const {
        return x >= left && x <= right && y >= bottom && y <= top;
    }
    float area() const { return (right - left) * (top - bottom); }
};

struct Tappable {
    const engine::GameObject* object;
    Rect rect;
    float z;  // nearer the camera is smaller
};

const engine::GameObject& rootOf(const engine::GameObject& o) {
    const engine::Transform* t = &o.transform();
    while (t->parent()) t = t->parent();
    return t->gameObject();
}

Rect boundsOf(const engine::BoxCollider& box) {
    engine::Vec3 min, max;
    box.worldBounds(min, max);
    return {min.x, min.y, max.x, max.y};
}

bool descendsFrom(const engine::GameObject& child, const engine::GameObject& ancestor) {
    for (const engine::Transform* t = &child.transform(); t; t = t->parent()) {
        if (&t->gameObject() == &ancestor) return true;
    }
    return false;
}

std::string where(const engine::GameObject& o) {
    std::string path = o.name();
    for (const engine::Transform* t = o.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

struct Shape {
    const char* name;
    float width, height;
};

// The field's own things (animals, goods, the planting area) move and may
// meet; what is checked is the screen's furniture.
bool isFieldThing(const engine::GameObject& o) {
    for (const char* tag : {"Chicken", "Cow", "Dog", "Bear", "Product", "Food"})
        if (o.compareTag(tag)) return true;
    return false;
}

}  // namespace

TEST(ScreenLayout, NoButtonOrLabelIsOffScreenOrCoveredOnAnyShippedScene) {
    const Shape shapes[] = {
        {"4:3", 1440, 1080}, {"16:9", 1920, 1080}, {"19.5:9", 2340, 1080}, {"21:9", 2520, 1080}};
    TestGame probe;
    const std::vector<std::string> scenes = probe.engine().scenes().buildList();
    ASSERT_FALSE(scenes.empty());
    for (const Shape& shape : shapes) {
        for (const std::string& name : scenes) {
            SCOPED_TRACE(name + " at " + shape.name);
            TestGame game;
            game.engine().setScreenSize(shape.width, shape.height);
            game.load(name);
            game.seconds(0.3f);  // anchors placed, the start panel up
            if (game.engine().scenes().activeName() != name) continue;  // a hand-over scene

            const float ppu = game.engine().physics().pixelsPerUnit();
            const engine::Vec2 shown = game.engine().visibleDesignSize();
            const engine::GameObject* camera = game.engine().scene().findWithTag("MainCamera");
            const float cx = camera ? camera->transform().position().x : 0;
            const float cy = camera ? camera->transform().position().y : 0;
            const Rect screen{cx - shown.x / 2 / ppu, cy - shown.y / 2 / ppu,
                              cx + shown.x / 2 / ppu, cy + shown.y / 2 / ppu};
            const float slack = 0.02f;

            std::vector<Tappable> taps, blockers;
            std::vector<const engine::GameObject*> labels;
            for (const auto& object : game.engine().scene().objects()) {
                const engine::GameObject& o = *object;
                if (!o.activeInHierarchy() || o.isDestroyed()) continue;
                if (auto* box = o.getComponent<engine::BoxCollider>(); box && box->enabled()) {
                    const Rect r = boundsOf(*box);
                    const float z = o.transform().position().z;
                    // Screen-wide blockers (a panel's dim) hide what lies behind them;
                    // the rest that is not the field's own is what the player aims at.
                    if (r.area() >= screen.area() * 0.6f) {
                        blockers.push_back({&o, r, z});
                    } else if (!isFieldThing(o)) {
                        taps.push_back({&o, r, z});
                    }
                }
                if (auto* label = o.getComponent<engine::TextLabel>();
                    label && label->visible && !label->text.empty())
                    labels.push_back(&o);
            }
            // What a nearer blocker of another panel covers is out of the player's reach.
            auto hidden = [&blockers](const engine::GameObject& o) {
                const float z = o.transform().position().z;
                for (const Tappable& b : blockers) {
                    if (&rootOf(*b.object) == &rootOf(o)) continue;
                    if (b.z < z - 0.01f) return true;
                }
                return false;
            };
            std::erase_if(taps, [&](const Tappable& t) { return hidden(*t.object); });
            std::erase_if(labels, [&](const engine::GameObject* l) { return hidden(*l); });

            for (const Tappable& t : taps) {
                EXPECT_TRUE(
                    t.rect.left >= screen.left - slack && t.rect.right <= screen.right + slack &&
                    t.rect.bottom >= screen.bottom - slack && t.rect.top <= screen.top + slack)
                    << where(*t.object) << " is off the screen";
                for (const Tappable& u : taps) {
                    if (t.object >= u.object) continue;
                    if (descendsFrom(*t.object, *u.object) || descendsFrom(*u.object, *t.object))
                        continue;
                    // A button on its own panel's back stands in front of it.
                    if (&rootOf(*t.object) == &rootOf(*u.object) && std::fabs(t.z - u.z) > 0.01f)
                        continue;
                    EXPECT_FALSE(t.rect.overlaps(u.rect, slack))
                        << where(*t.object) << " and " << where(*u.object) << " overlap";
                }
            }
            for (const engine::GameObject* label : labels) {
                const engine::Vec3 p = label->transform().position();
                EXPECT_TRUE(screen.contains(p.x, p.y)) << where(*label) << " is off the screen";
                for (const Tappable& t : taps) {
                    if (descendsFrom(*label, *t.object)) continue;
                    // Text printed on a panel's back, in front of it, is the panel's own.
                    if (&rootOf(*label) == &rootOf(*t.object) && p.z < t.z - 0.01f) continue;
                    // A label over a button of its own panel row is the button's caption.
                    if (label->transform().parent() &&
                        descendsFrom(*t.object, label->transform().parent()->gameObject()))
                        continue;
                    EXPECT_FALSE(t.rect.contains(p.x, p.y))
                        << where(*label) << " lies under " << where(*t.object);
                }
            }
        }
    }
}

// Each shipped level as it opens: no two animals stand on each other and no
// factory's tap area reaches into the planting area (a tap there must plant).
TEST(ScreenLayout, AnimalsStartApartAndFactoriesKeepOutOfThePlantingArea) {
    TestGame probe;
    for (const std::string& name : probe.engine().scenes().buildList()) {
        if (name.rfind("GameLevel-", 0) != 0) continue;
        SCOPED_TRACE(name);
        TestGame game;
        game.load(name);
        game.frame();
        std::vector<const engine::GameObject*> animals;
        for (const char* tag : {"Chicken", "Cow"})
            for (engine::GameObject* a : game.engine().scene().findAllWithTag(tag))
                animals.push_back(a);
        for (std::size_t i = 0; i < animals.size(); ++i) {
            for (std::size_t j = i + 1; j < animals.size(); ++j) {
                const engine::Vec3 a = animals[i]->transform().position();
                const engine::Vec3 b = animals[j]->transform().position();
                EXPECT_GT(std::hypot(a.x - b.x, a.y - b.y), 0.6f)
                    << animals[i]->name() << " starts on " << animals[j]->name();
            }
        }
        const game::PlantArea& area = game.level().plantArea;
        const Rect planting{area.left, area.down, area.right, area.up};
        for (const auto& object : game.engine().scene().objects()) {
            if (!object->getComponent<game::FactoryController>()) continue;
            auto* box = object->getComponent<engine::BoxCollider>();
            if (!box) continue;
            EXPECT_FALSE(boundsOf(*box).overlaps(planting, 0))
                << object->name() << " reaches into the planting area";
        }
    }
}
