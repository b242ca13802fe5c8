// The pointing hand on the first level as shipped: it points at the animal to
// plant beside, then at the goods to collect, and goes once both are done.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include <cmath>

#include "engine/box_collider.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/strings.hpp"
#include "engine/text_label.hpp"
#include "engine/transform.hpp"
#include "level/hint_hand.hpp"
#include "support/test_game.hpp"

using game::HintHand;

namespace {

engine::GameObject& hand(TestGame& game) {
    return *game.findAny("Hand");
}

// Where the hand points: straight down at the spot just under it where the
// target is seen (or up at one just over it).
float distanceUnder(TestGame& game, const engine::GameObject& target) {
    const engine::Vec3 h = hand(game).transform().position();
    const engine::Vec3 t = HintHand::seenAt(target);
    return std::hypot(h.x - t.x, std::abs(h.y - t.y) - HintHand::kHandOffset);
}

// Runs the level until an animal has laid something (at most 40 s).
engine::GameObject* firstGoods(TestGame& game) {
    engine::GameObject* product = nullptr;
    for (int i = 0; i < 60 * 40 && !product; ++i) {
        game.frame();
        product = game.engine().scene().findWithTag("Product");
    }
    return product;
}

}  // namespace

TEST(HintHand, LeadsThroughPlantingAndCollectingOnceEach) {
    TestGame game;
    game.load("GameLevel-01");
    game.frames(6);
    auto* hint = game.component<HintHand>("HintHand");
    ASSERT_NE(hint, nullptr);
    // Behind the start panel nothing points.
    EXPECT_FALSE(hand(game).activeSelf());
    game.tapObject("StartBtn");
    game.frames(2);

    // First it points at an animal: plant beside it.
    ASSERT_TRUE(hand(game).activeSelf());
    engine::GameObject* pointed = nullptr;
    for (const char* tag : {"Chicken", "Cow"}) {
        for (auto* animal : game.engine().scene().findAllWithTag(tag)) {
            if (distanceUnder(game, *animal) < 0.25f) pointed = animal;
        }
    }
    EXPECT_NE(pointed, nullptr);

    // Planted: the next step is collecting, and nothing lies there yet.
    game.tapAt(0, -0.5f);
    game.frame();
    EXPECT_EQ(hint->current, 1);
    EXPECT_FALSE(hand(game).activeSelf());

    // Goods appear: the hand points at them; once one is stored it goes for good.
    engine::GameObject* product = firstGoods(game);
    ASSERT_NE(product, nullptr);
    game.frame();
    ASSERT_TRUE(hand(game).activeSelf());
    EXPECT_LT(distanceUnder(game, *product), 0.25f);
    game.tapObject(product->name());
    game.seconds(1);
    EXPECT_EQ(hint->current, 2);
    EXPECT_FALSE(hand(game).activeSelf());
}

// Each step's bubble says what to do; a step done or skipped is taught once
// per profile, so the level played again starts past it.
TEST(HintHand, EachStepIsTaughtOncePerProfileAndCanBeSkipped) {
    TestGame game;
    game.load("GameLevel-01");
    game.startLevel();
    game.frames(2);
    auto* hint = game.component<HintHand>("HintHand");
    ASSERT_TRUE(game.findAny("HintBubble")->activeSelf());
    EXPECT_EQ(game.component<engine::TextLabel>("HintLine")->text, "Tap the field to plant grass");

    game.tapAt(0, -0.5f);  // planted
    game.frame();
    EXPECT_EQ(hint->current, 1);
    EXPECT_EQ(game.profile().getInt("hintSeen-Plant"), 1);
    EXPECT_FALSE(game.profile().hasKey("hintSeen-Collect"));

    // The next try of the level teaches collecting, not planting again; the
    // bubble's close button skips that too.
    game.load("GameLevel-01");
    game.startLevel();
    game.frames(2);
    hint = game.component<HintHand>("HintHand");
    EXPECT_EQ(hint->current, 1);
    game.tapAt(0, -0.5f);  // grass, so the animals lay
    engine::GameObject* product = firstGoods(game);
    ASSERT_NE(product, nullptr);
    game.frame();
    ASSERT_NE(game.find("HintSkip"), nullptr);
    EXPECT_NE(game.component<engine::TextLabel>("HintLine")->text.find("store it"),
              std::string::npos);
    game.tapObject("HintSkip");
    game.frame();
    EXPECT_EQ(game.profile().getInt("hintSeen-Collect"), 1);
    EXPECT_EQ(hint->current, 2);
    EXPECT_EQ(game.find("HintBubble"), nullptr) << "the dry-well step waits for a dry well";
    EXPECT_TRUE(game.level().storehouse.items().empty()) << "the skip collected nothing";
}

// The first bear level teaches the cage: once a bear is on the field the
// hand points at its cage with the line that says how to catch it.
TEST(HintHand, TheFirstBearLevelPointsAtTheCage) {
    TestGame game;
    game.load("GameLevel-06");
    game.startLevel();
    game.frames(2);
    EXPECT_EQ(game.find("HintBubble"), nullptr) << "no bear yet";
    game.key(engine::Key::B);
    game.seconds(4);
    engine::GameObject* cage = game.engine().scene().findWithTag("Cage");
    ASSERT_NE(cage, nullptr);
    ASSERT_NE(game.find("HintBubble"), nullptr);
    // A line this long goes on two in the bubble.
    std::string said = game.component<engine::TextLabel>("HintLine")->text;
    std::replace(said.begin(), said.end(), '\n', ' ');
    EXPECT_EQ(said, "Tap the cage quickly to catch the bear");
    EXPECT_LT(distanceUnder(game, *cage), 0.5f);
}

namespace {

// Where the hand's fingertip points from where it stands: its picture points
// down, turned about z.
engine::Vec3 pointing(TestGame& game) {
    const float z = hand(game).transform().localRotation().z * 3.14159265f / 180;
    return {std::sin(z), -std::cos(z), 0};
}

bool inside(const engine::GameObject& o, engine::Vec3 at) {
    engine::Vec3 min, max;
    o.getComponent<engine::BoxCollider>()->worldBounds(min, max);
    return at.x >= min.x && at.x <= max.x && at.y >= min.y && at.y <= max.y;
}

}  // namespace

// The bread a bakery made lies just under it, by the well: the hand points at
// the bread from a side where no building stands, not into the bakery's door.
TEST(HintHand, TheBreadHintPointsAtTheBreadFromClearGround) {
    TestGame game;
    game.load("GameLevel-03");
    game.startLevel();
    game.frames(2);
    engine::GameObject* bakery = game.find("Bakery");
    engine::GameObject* well = game.engine().scene().findWithTag("Well");
    ASSERT_NE(bakery, nullptr);
    ASSERT_NE(well, nullptr);
    const engine::Vec3 door = bakery->transform().position();
    engine::GameObject& bread = game.engine().instantiate(
        engine::TemplateRef{"Bread"}, {door.x, door.y - 1.55f, -0.5f}, {0, 180, 0});
    game.seconds(1);
    ASSERT_EQ(game.component<engine::TextLabel>("HintLine")->text, "Tap the bread to store it");
    ASSERT_TRUE(hand(game).activeSelf());
    const engine::Vec3 h = hand(game).transform().position();
    EXPECT_FALSE(inside(*bakery, h)) << "the hand stands in the bakery";
    EXPECT_FALSE(inside(*well, h)) << "the hand stands on the well";
    // A hand's length from the bread, its fingertip pointing at it.
    const engine::Vec3 to = HintHand::seenAt(bread) - h;
    const engine::Vec3 dir = pointing(game);
    EXPECT_NEAR(std::hypot(to.x, to.y), HintHand::kHandOffset, 0.25f);
    EXPECT_GT((to.x * dir.x + to.y * dir.y) / std::hypot(to.x, to.y), 0.95f);
}

// Its bubble covers none of what the player looks at: neither the bakery
// (its roof included) nor the well with its price, the storehouse, the truck,
// the bread, the hand, nor an animal.
TEST(HintHand, TheBreadBubbleCoversNothingThePlayerNeeds) {
    TestGame game;
    game.engine().setScreenSize(2340, 1080);
    game.load("GameLevel-03");
    game.startLevel();
    game.frames(2);
    const engine::Vec3 door = game.find("Bakery")->transform().position();
    engine::GameObject& bread = game.engine().instantiate(
        engine::TemplateRef{"Bread"}, {door.x, door.y - 1.55f, -0.5f}, {0, 180, 0});
    bread.setName("TheBread");
    game.seconds(1);
    ASSERT_EQ(game.component<engine::TextLabel>("HintLine")->text, "Tap the bread to store it");
    const engine::GameObject* bubble = game.find("HintBubble");
    ASSERT_NE(bubble, nullptr);
    const engine::Vec3 b = bubble->transform().position();
    const engine::Vec3 size = bubble->transform().lossyScale();
    // What a picture shows: its quad, for the root and every drawn child.
    auto meets = [&](const engine::GameObject& o) {
        const engine::Vec3 at = o.transform().position(), s = o.transform().lossyScale();
        return at.x + std::abs(s.x) / 2 > b.x - size.x / 2 &&
               at.x - std::abs(s.x) / 2 < b.x + size.x / 2 &&
               at.y + std::abs(s.y) / 2 > b.y - size.y / 2 &&
               at.y - std::abs(s.y) / 2 < b.y + size.y / 2;
    };
    std::vector<const engine::GameObject*> needed{&bread, &hand(game), game.find("Truck")};
    for (const char* tag : {"Factory", "Well", "Hunger", "Chicken", "Cow"})
        for (auto* o : game.engine().scene().findAllWithTag(tag)) needed.push_back(o);
    for (const engine::GameObject* o : needed) {
        ASSERT_NE(o, nullptr);
        EXPECT_FALSE(meets(*o)) << o->name() << " under the bubble";
        std::vector<const engine::Transform*> below(o->transform().children().begin(),
                                                    o->transform().children().end());
        while (!below.empty()) {
            const engine::GameObject& c = below.back()->gameObject();
            below.pop_back();
            for (const engine::Transform* t : c.transform().children()) below.push_back(t);
            if (c.activeInHierarchy() && c.getComponent<engine::SpriteRenderer>()) {
                EXPECT_FALSE(meets(c)) << o->name() << "/" << c.name() << " under the bubble";
            }
        }
    }
}

// Of the goods lying on the field the hand picks one no animal stands on.
TEST(HintHand, TheHandPointsAtGoodsInSightNotUnderAnAnimal) {
    TestGame game;
    // An egg that lies where it is put (the shipped one hops aside).
    game.addTemplate("PlainEgg", R"({"object": {"name": "PlainEgg", "tag": "Product",
        "scale": [0.55, 0.55, 1],
        "components": [{"type": "SpriteRenderer", "material": {"texture": "product_egg"}},
          {"type": "BoxCollider"}, {"type": "AudioSource"},
          {"type": "ProductController", "productID": 1}]}})");
    game.load("GameLevel-01");
    game.startLevel();
    game.tapAt(0, -0.5f);  // planted: the next step is collecting
    game.frame();
    engine::GameObject* cow = game.engine().scene().findWithTag("Cow");
    ASSERT_NE(cow, nullptr);
    const engine::Vec3 under = HintHand::seenAt(*cow);
    engine::GameObject& hidden = game.engine().instantiate(engine::TemplateRef{"PlainEgg"},
                                                           {under.x, under.y, -0.75f}, {0, 180, 0});
    hidden.setName("HiddenEgg");
    engine::GameObject& open = game.engine().instantiate(engine::TemplateRef{"PlainEgg"},
                                                         {-7.5f, -3.2f, -0.75f}, {0, 180, 0});
    open.setName("OpenEgg");
    game.frames(2);
    ASSERT_TRUE(hand(game).activeSelf());
    EXPECT_LT(distanceUnder(game, open), 0.3f);
    EXPECT_GT(distanceUnder(game, hidden), 1.0f);
}

// The plant bubble goes above the hand, or below it where above it would
// cover an animal (here one walks in under it).
TEST(HintHand, ThePlantBubbleLeavesTheAnimalsInSight) {
    TestGame game;
    game.load("GameLevel-01");
    game.startLevel();
    game.frames(2);
    engine::GameObject* pointed = nullptr;
    for (const char* tag : {"Chicken", "Cow"})
        for (auto* animal : game.engine().scene().findAllWithTag(tag))
            if (distanceUnder(game, *animal) < 0.3f) pointed = animal;
    ASSERT_NE(pointed, nullptr);
    // Another animal stands where the bubble would go above the hand.
    engine::GameObject* other = nullptr;
    for (auto* animal : game.engine().scene().findAllWithTag("Cow"))
        if (animal != pointed) other = animal;
    for (auto* animal : game.engine().scene().findAllWithTag("Chicken"))
        if (!other && animal != pointed) other = animal;
    ASSERT_NE(other, nullptr);
    // It walks to where the bubble stands.
    const engine::Vec3 was = game.find("HintBubble")->transform().position();
    other->transform().setPosition({was.x, was.y, other->transform().position().z});
    game.frame();
    engine::GameObject* bubble = game.find("HintBubble");
    ASSERT_NE(bubble, nullptr);
    const engine::Vec3 b = bubble->transform().position();
    const engine::Vec3 size = bubble->transform().lossyScale();
    for (const char* tag : {"Chicken", "Cow"}) {
        for (auto* animal : game.engine().scene().findAllWithTag(tag)) {
            engine::Vec3 min, max;
            animal->getComponent<engine::BoxCollider>()->worldBounds(min, max);
            const bool overlaps = max.x > b.x - size.x / 2 && min.x < b.x + size.x / 2 &&
                                  max.y > b.y - size.y / 2 && min.y < b.y + size.y / 2;
            EXPECT_FALSE(overlaps) << animal->name() << " under the bubble";
        }
    }
}

// Every line the bubble can say, in every language, fits the bubble as shown:
// measured in the game's own font, left of the close button.
TEST(HintHand, EveryLineFitsItsBubble) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    constexpr int kPixels = 100;
    TTF_Font* font = TTF_OpenFont(
        (std::string(FARM_TEST_ASSET_DIR) + "/fonts/Comfortaa-Bold.ttf").c_str(), kPixels);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    TestGame game;
    game.load("GameLevel-01");
    game.frame();
    engine::GameObject* bubble = game.findAny("HintBubble");
    engine::GameObject* skip = game.findAny("HintSkip");
    auto* line = game.component<engine::TextLabel>("HintLine");
    ASSERT_TRUE(bubble && skip && line);
    const float lineHeight = line->fontSize * line->gameObject().transform().lossyScale().y;
    const float textX = line->gameObject().transform().position().x;
    const float left = bubble->transform().position().x - bubble->transform().lossyScale().x / 2;
    const float skipLeft = skip->transform().position().x - skip->transform().lossyScale().x / 2;
    constexpr float kPad = 0.15f;
    const float room = 2 * std::min(textX - (left + kPad), (skipLeft - kPad) - textX);
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(FARM_TEST_ASSET_DIR) + "/strings")) {
        const std::string code = entry.path().stem().string();
        SCOPED_TRACE(code);
        ASSERT_TRUE(game.engine().strings().setLanguage(code));
        for (const std::string& key : game.engine().strings().keys(code)) {
            if (!key.starts_with("hint.")) continue;
            float size = 1;
            const std::string shown =
                HintHand::fitted(game.engine().strings().text(key), lineHeight, size);
            std::stringstream lines(shown);
            int count = 0;
            for (std::string one; std::getline(lines, one); ++count) {
                int w = 0, h = 0;
                TTF_SizeUTF8(font, one.c_str(), &w, &h);
                const float width = static_cast<float>(w) / kPixels * lineHeight * size;
                EXPECT_LE(width, room) << key << ": \"" << one << "\"";
            }
            EXPECT_LE(static_cast<float>(count) * lineHeight * size,
                      bubble->transform().lossyScale().y)
                << key;
        }
    }
    game.engine().strings().setLanguage("en");
    TTF_CloseFont(font);
    TTF_Quit();
}
