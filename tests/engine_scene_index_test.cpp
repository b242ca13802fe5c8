// What the scene keeps to answer quickly: its objects listed by name and tag, and each
// object's answer to getComponent per type. Both must answer exactly as a scan
// of every object and every component would, whatever happens in between.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/camera.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_renderer.hpp"
#include "support/test_game.hpp"

namespace {

// What a find by tag answered before the scene kept lists: every active
// object of the tag, in creation order.
std::vector<engine::GameObject*> scanned(const engine::Scene& scene, const std::string& tag) {
    std::vector<engine::GameObject*> out;
    for (const auto& o : scene.objects()) {
        if (o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
    }
    return out;
}

// What a find by name answered: the first active object of the name.
engine::GameObject* scannedName(const engine::Scene& scene, const std::string& name) {
    for (const auto& o : scene.objects()) {
        if (o->name() == name && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
}

// Something found by an interface it adds, as the game's seams are.
class Seam {
public:
    virtual int value() const = 0;

protected:
    ~Seam() = default;
};
class SeamComponent final : public engine::Component, public Seam {
public:
    static void describe(engine::Fields<SeamComponent>&) {}
    int value() const override { return 4; }
};

}  // namespace

TEST(SceneIndex, FindsByNameAndTagAnswerAsAScanThroughChangesDestructionsAndLoads) {
    TestGame game;
    const std::string empty =
        R"({"objects": [{"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})";
    game.addScene("A", empty);
    game.load("A");
    engine::Engine& engine = game.engine();
    engine::Scene& scene = engine.scene();
    const std::vector<std::string> tags{"Untagged", "Food", "Chicken", "Product", "MainCamera"};
    const std::vector<std::string> names{"Camera", "Grass", "Bear", "Egg", "Egg-2"};
    std::mt19937 random(5);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    auto check = [&](const char* when) {
        for (const std::string& tag : tags) {
            SCOPED_TRACE(std::string(when) + ", tag " + tag);
            const auto want = scanned(scene, tag);
            EXPECT_EQ(scene.findAllWithTag(tag), want);
            EXPECT_EQ(scene.countWithTag(tag), static_cast<int>(want.size()));
            EXPECT_EQ(scene.findWithTag(tag), want.empty() ? nullptr : want.front());
        }
        for (const std::string& name : names) {
            SCOPED_TRACE(std::string(when) + ", name " + name);
            EXPECT_EQ(scene.find(name), scannedName(scene, name));
        }
    };
    for (int round = 0; round < 40; ++round) {
        // New objects, some tagged at once, some children of others.
        for (int i = 0; i < 6; ++i) {
            engine::GameObject& o = engine.createObject(names[pick(names.size())]);
            if (pick(2) == 0) o.setTag(tags[pick(tags.size())]);
            if (pick(4) == 0 && scene.objects().size() > 2) {
                auto& parent = *scene.objects()[pick(scene.objects().size())];
                if (&parent != &o) o.transform().setParent(&parent.transform());
            }
        }
        // Older objects change name or tag (older ones go into the middle of
        // a list), go inactive or come back, or are destroyed.
        for (int i = 0; i < 8; ++i) {
            auto& o = *scene.objects()[pick(scene.objects().size())];
            switch (pick(4)) {
                case 0:
                    if (o.tag() != "MainCamera") o.setName(names[pick(names.size())]);
                    break;
                case 1:
                    o.setTag(tags[pick(tags.size())]);
                    break;
                case 2:
                    o.setActive(!o.activeSelf());
                    break;
                default:
                    if (o.tag() != "MainCamera") engine.destroy(o);
            }
        }
        check("before the frame");
        game.frame();
        check("after the frame");
    }
    // A fresh load keeps no object of the scene before it in any list.
    engine.scenes().load("A");
    game.frame();
    check("after a load");
    EXPECT_EQ(scene.countWithTag("Food") + scene.countWithTag("Chicken"), 0);
    EXPECT_EQ(scene.countWithTag("MainCamera"), 1);
}

TEST(SceneIndex, GetComponentSeesComponentsAddedAfterItAnswered) {
    TestGame game(1, false,
                  [](engine::ComponentRegistry& r) { r.add<SeamComponent>("SeamComponent"); });
    game.addScene("A", R"({"objects": [{"name": "Camera", "components": [{"type": "Camera"}]}]})");
    game.load("A");
    engine::GameObject& o = game.engine().createObject("Thing");
    // Asked before there is one: none, by exact type, by base and by interface.
    EXPECT_EQ(o.getComponent<engine::SpriteRenderer>(), nullptr);
    EXPECT_EQ(o.getComponent<engine::Component>(), nullptr);
    EXPECT_EQ(o.getComponent<Seam>(), nullptr);
    auto& sprite = o.addComponent<engine::SpriteRenderer>();
    EXPECT_EQ(o.getComponent<engine::SpriteRenderer>(), &sprite);
    EXPECT_EQ(o.getComponent<engine::Component>(), &sprite);  // the first of the base
    EXPECT_EQ(o.getComponent<Seam>(), nullptr);
    auto& seam = o.addComponent<SeamComponent>();
    EXPECT_EQ(o.getComponent<Seam>(), static_cast<Seam*>(&seam));
    EXPECT_EQ(o.getComponent<engine::Component>(), &sprite);  // still the first
    EXPECT_EQ(o.getComponent<SeamComponent>(), &seam);
    EXPECT_EQ(o.getComponent<engine::Camera>(), nullptr);
}
