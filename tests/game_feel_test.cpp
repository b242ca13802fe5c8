// What the player sees and hears in the shipped first level: a collected good
// lands in its slot before the slot shows it, goods lie beside the animal that
// laid them, a starving field is heard dying, the result panel celebrates or
// mourns, and the HUD keeps to the corners of a screen of any shape. None of
// it changes a rule: counts still change at the tap.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "effects/scale_bump.hpp"
#include "engine/box_collider.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/text_label.hpp"
#include "engine/transform.hpp"
#include "field/pet_manager.hpp"
#include "goods/hunger_controller.hpp"
#include "goods/product_controller.hpp"
#include "goods/product_picture.hpp"
#include "level/game_controller.hpp"
#include "level/result_panel.hpp"
#include "level/result_panel_show.hpp"
#include "support/test_game.hpp"

using game::GameController;
using game::HungerController;
using game::ProductController;
using game::ProductPicture;
using game::ResultPanelShow;

namespace {

class FirstLevel : public ::testing::Test {
protected:
    void SetUp() override {
        game.load("GameLevel-01");
        game.startLevel();
        store = game.component<HungerController>("Hunger");
        ASSERT_NE(store, nullptr);
    }

    engine::GameObject& lay(const std::string& name, float x, float y) {
        auto& egg =
            game.engine().instantiate(engine::TemplateRef{"Egg"}, {x, y, -0.75f}, {0, 180, 0});
        egg.setName(name);
        return egg;
    }

    int played(const std::string& clip) {
        int n = 0;
        for (const auto& s : game.engine().audio().played()) n += s.clip == clip;
        return n;
    }

    TestGame game{5};
    HungerController* store = nullptr;
};

}  // namespace

// The egg is stored at the tap; its slot stays empty while the picture flies
// and fills, swells and sounds when it lands, with a "+1" over it and the egg
// mission's pill swelling too.
TEST_F(FirstLevel, ACollectedGoodLandsInItsSlotBeforeTheSlotShowsIt) {
    lay("PetProduct-1", -1, 0);
    game.frame();
    const int coinsBefore = played("sfx_coin");
    game.tapObject("PetProduct-1");
    ASSERT_EQ(game.level().storehouse.items().size(), 1u);
    auto* slot = store->hungerItemDummies[0].get();
    ASSERT_NE(slot, nullptr);

    game.seconds(0.3f);
    EXPECT_FALSE(slot->visible) << "the slot fills before the egg arrives";
    EXPECT_EQ(store->picturesOnTheirWay(), 1);
    EXPECT_EQ(game.find("PlusOne"), nullptr);
    EXPECT_EQ(played("sfx_coin"), coinsBefore);

    game.seconds(0.25f);
    EXPECT_TRUE(slot->visible);
    EXPECT_EQ(store->picturesOnTheirWay(), 0);
    EXPECT_NE(game.find("PlusOne"), nullptr);
    EXPECT_EQ(played("sfx_coin"), coinsBefore + 1);
    auto* slotBump = slot->gameObject().getComponent<game::ScaleBump>();
    ASSERT_NE(slotBump, nullptr);
    EXPECT_TRUE(slotBump->playing());
    auto* controller = game.component<GameController>("GameController");
    ASSERT_EQ(controller->missions[0].missionType, "EggsRequired");
    EXPECT_NE(controller->availableMissionObjects[0]->getComponent<game::ScaleBump>(), nullptr);

    // The swell settles back to the slot's own size.
    const float size = slot->gameObject().transform().localScale().x;
    game.seconds(1);
    EXPECT_LT(slot->gameObject().transform().localScale().x, size);
    EXPECT_EQ(game.find("PlusOne"), nullptr);
}

// A picture that vanishes on the way (its lifetime ran out) gives the slot back.
TEST_F(FirstLevel, APictureGoneOnTheWayLetsItsSlotShow) {
    auto& egg = lay("PetProduct-2", -1, 0);
    game.frame();
    game.tapObject("PetProduct-2");
    game.engine().destroy(egg);
    game.frames(2);
    EXPECT_EQ(store->picturesOnTheirWay(), 0);
    EXPECT_TRUE(store->hungerItemDummies[0]->visible);
}

// The bakery takes the egg whose picture is still flying in (the newest unit):
// the landed egg keeps its picture in the first slot, and the flight lands as
// nothing, with no "+1" and no coin.
TEST(StorehouseFlights, AUnitTakenOnTheWayLandsAsNothing) {
    TestGame game{5};
    game.load("GameLevel-03");
    game.startLevel();
    auto* store = game.component<HungerController>("Hunger");
    ASSERT_NE(store, nullptr);
    auto lay = [&game](const std::string& name, float x) {
        game.engine()
            .instantiate(engine::TemplateRef{"Egg"}, {x, 0, -0.75f}, {0, 180, 0})
            .setName(name);
    };
    auto count = [&game](const std::string& clip) {
        int n = 0;
        for (const auto& s : game.engine().audio().played()) n += s.clip == clip;
        return n;
    };
    lay("PetProduct-1", -1);
    lay("PetProduct-2", 1);
    game.frame();
    game.tapObject("PetProduct-1");
    game.seconds(1.5f);  // landed, its "+1" gone
    game.tapObject("PetProduct-2");
    game.frames(3);
    ASSERT_EQ(store->picturesOnTheirWay(), 1);
    const int coins = count("sfx_coin");
    game.tapObject("Bakery");
    ASSERT_EQ(game.level().storehouse.count(game::ProductId{1}), 1) << "the bakery took no egg";
    game.frames(2);
    EXPECT_TRUE(store->hungerItemDummies[0]->visible) << "the landed egg lost its picture";
    game.seconds(0.6f);
    EXPECT_EQ(store->picturesOnTheirWay(), 0);
    EXPECT_EQ(count("sfx_coin"), coins);
    EXPECT_EQ(game.find("PlusOne"), nullptr);
    EXPECT_TRUE(store->hungerItemDummies[0]->visible);
    EXPECT_FALSE(store->hungerItemDummies[1]->visible);
}

// Goods laid on one spot lie beside it, apart from each other, and their tap
// area lies where their picture does.
TEST_F(FirstLevel, GoodsLieBesideTheirSpotAndApart) {
    std::vector<engine::GameObject*> eggs;
    for (int i = 0; i < 3; ++i) eggs.push_back(&lay("PetProduct-" + std::to_string(10 + i), 0, 0));
    game.seconds(0.5f);
    for (std::size_t i = 0; i < eggs.size(); ++i) {
        SCOPED_TRACE(i);
        auto* look = eggs[i]->getComponent<ProductPicture>();
        const engine::Vec3 rest = look->restOffset();
        EXPECT_GE(std::fabs(rest.x), 0.7f) << "on top of the animal that laid it";
        const auto* box = eggs[i]->getComponent<engine::BoxCollider>();
        EXPECT_EQ(box->center.x, rest.x);
        EXPECT_EQ(box->center.y, rest.y);
        engine::GameObject* picture = look->picture.get();
        EXPECT_NEAR(picture->transform().position().x, rest.x, 1e-4f);
        for (std::size_t j = 0; j < i; ++j) {
            const engine::Vec3 other = eggs[j]->getComponent<ProductPicture>()->restOffset();
            EXPECT_GE(std::hypot(other.x - rest.x, other.y - rest.y), 0.6f) << "a pile";
        }
    }
}

// Goods of one scene load choose their spots together: each keeps clear of
// those placed before it, wherever the row lies (negative places too).
TEST(GoodsOfOneLoad, LieApartFromOneAnother) {
    std::ifstream in(std::string(FARM_TEST_ASSET_DIR) + "/templates/Egg.json");
    const std::string egg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string object = nlohmann::json::parse(egg)["object"].dump();
    for (const float first : {-3.9f, -0.3f, 0.55f}) {
        SCOPED_TRACE(first);
        std::string scene = R"({"objects": [{"name": "Cam", "tag": "MainCamera",
            "position": [0, 0, -10], "components": [{"type": "Camera"}]})";
        constexpr int kGoods = 8;
        for (int i = 0; i < kGoods; ++i) {
            const std::string name = "Egg-" + std::to_string(i);
            std::string copy = object;
            for (std::size_t at = 0; (at = copy.find("\"Egg", at)) != std::string::npos;
                 at += name.size() + 1) {
                copy.replace(at, 4, "\"" + name);
            }
            // Laid a spot apart on a row: a good hopping aside lands near a neighbour.
            auto json = nlohmann::json::parse(copy);
            json["position"] = {first + 0.9f * static_cast<float>(i), -0.3f, -0.1f};
            scene += ", " + json.dump();
        }
        TestGame game;
        game.addScene("Row", scene + "]}");
        game.load("Row");
        std::vector<engine::Vec3> spots;
        for (int i = 0; i < kGoods; ++i) {
            engine::GameObject* good = game.findAny("Egg-" + std::to_string(i));
            ASSERT_NE(good, nullptr);
            const engine::Vec3 rest = good->getComponent<ProductPicture>()->restOffset();
            EXPECT_EQ(good->getComponent<engine::BoxCollider>()->center.x, rest.x);
            spots.push_back(good->transform().position() + rest);
        }
        for (std::size_t i = 0; i < spots.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                EXPECT_GE(std::hypot(spots[i].x - spots[j].x, spots[i].y - spots[j].y), 0.6f)
                    << "goods " << j << " and " << i << " make a pile";
            }
        }
    }
}

// With no grass every animal starves; each one's death call is in the sound
// log, even those that were calling out in hunger at that moment.
// The first levels' animals never starve; from the fourth on they do.
TEST(StarvingLevel, AStarvingFieldIsHeardDying) {
    TestGame game;
    game.load("GameLevel-04");
    game.startLevel();
    std::set<std::string> animals;
    for (const char* tag : {"Chicken", "Cow"}) {
        for (auto* o : game.engine().scene().findAllWithTag(tag)) animals.insert(o->name());
    }
    ASSERT_FALSE(animals.empty());
    for (int guard = 0; !animals.empty() && guard < 120; ++guard) {
        game.seconds(1);
        std::erase_if(animals, [&game](const std::string& name) { return !game.find(name); });
    }
    ASSERT_TRUE(animals.empty()) << "not every animal starved";
    std::set<std::string> mourned;
    for (const auto& s : game.engine().audio().played()) {
        if (s.clip == "sfx_chicken_die" || s.clip == "sfx_cow_die") mourned.insert(s.object);
    }
    for (const char* name : {"Chicken-1", "Chicken-2", "Chicken-3", "Cow-1"}) {
        EXPECT_EQ(mourned.count(name), 1u) << name << " died unheard";
    }
}

// Quick plantings each answer with their own sound.
TEST_F(FirstLevel, EveryQuickPlantingIsHeard) {
    const int before = played("sfx_plant");
    for (float x : {-3.0f, -1.5f, 0.0f, 1.5f, 3.0f}) {
        game.pressAt(x, 1.2f);
        game.releaseAt(x, 1.2f);
    }
    EXPECT_EQ(game.engine().scene().countWithTag("Food"), 5);
    EXPECT_EQ(played("sfx_plant"), before + 5);
}

TEST(ResultStars, TheTimeAgainstTheGoldAndFailTimes) {
    struct Case {
        bool won;
        int seconds;
        int stars;
    };
    const Case cases[] = {{true, 40, 3},  {true, 100, 3}, {true, 101, 2},  {true, 150, 2},
                          {true, 151, 1}, {true, 199, 1}, {false, 201, 0}, {false, 90, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(ResultPanelShow::starsFor(c.won, c.seconds, 100, 200), c.stars);
    }
}

// A lost level shows "Time's up", no star, the fail time (not the clock's one
// second past it) and plays the lost sound; the controller's own labels keep
// the record.
TEST_F(FirstLevel, ALostLevelSaysTimesUpAtTheFailTime) {
    auto* controller = game.component<GameController>("GameController");
    auto* panel = game.component<game::ResultPanel>("FinishPlane");
    // Short enough that no animal starves first (that loss reads differently).
    controller->levelFailTime = 12;
    const int fail = controller->levelFailTime;
    for (int guard = 0; !game.level().gameIsFinished && guard < fail + 5; ++guard) {
        game.seconds(1);
    }
    ASSERT_TRUE(game.level().gameIsFinished);
    ASSERT_FALSE(game.level().gameIsWon);
    game.seconds(2);
    EXPECT_EQ(game.component<engine::TextLabel>("Banner")->text, "Time's up");
    EXPECT_EQ(game.component<engine::TextLabel>("YourTimeShown")->text,
              GameController::formatTime(fail));
    EXPECT_EQ(panel->yourTime->text, GameController::formatTime(fail + 1));
    EXPECT_FALSE(panel->yourTime->visible);
    EXPECT_EQ(played("sfx_level_lost"), 1);
    for (const char* star : {"Star-1", "Star-2", "Star-3"}) {
        EXPECT_EQ(game.component<engine::SpriteRenderer>(star)->material.texture, "star_off");
    }
    EXPECT_EQ(game.find("Confetti"), nullptr);
}

// A level lost with no animal left says so rather than blaming the clock.
TEST_F(FirstLevel, ALevelLostWithEveryAnimalGoneSaysSo) {
    for (const char* tag : {"Chicken", "Cow"}) {
        while (engine::GameObject* animal = game.engine().scene().findWithTag(tag)) {
            game.engine().destroy(*animal);
            game.frame();
        }
    }
    auto* controller = game.component<GameController>("GameController");
    for (int guard = 0; !game.level().gameIsFinished && guard < controller->levelFailTime + 5;
         ++guard)
        game.seconds(1);
    ASSERT_FALSE(game.level().gameIsWon);
    game.seconds(2);
    EXPECT_EQ(game.component<engine::TextLabel>("Banner")->text, "Every animal lost");
}

// A won level shows "Level complete", lights its stars one by one, counts its
// prizes up to the controller's figures and showers confetti.
TEST_F(FirstLevel, AWonLevelCountsUpUnderStarsAndConfetti) {
    auto* controller = game.component<GameController>("GameController");
    auto* panel = game.component<game::ResultPanel>("FinishPlane");
    for (const auto& m : controller->missions) {
        const int id = m.missionType == "EggsRequired" ? 1 : 5;
        for (int i = 0; i < m.requiredAmount; ++i) game.store(game::ProductId{id});
    }
    game.frames(2);
    ASSERT_TRUE(game.level().gameIsWon);
    game.frame();
    EXPECT_EQ(game.component<engine::TextLabel>("Banner")->text, "Level complete");
    EXPECT_EQ(game.component<engine::TextLabel>("LevelPrizeShown")->text, "0");
    EXPECT_NE(game.find("Confetti"), nullptr);
    game.seconds(2.5f);
    for (const char* star : {"Star-1", "Star-2", "Star-3"}) {
        EXPECT_EQ(game.component<engine::SpriteRenderer>(star)->material.texture, "star_on");
    }
    EXPECT_EQ(game.component<engine::TextLabel>("LevelPrizeShown")->text, panel->levelPrize->text);
    EXPECT_EQ(game.component<engine::TextLabel>("TotalMoneyShown")->text, panel->totalMoney->text);
}

// The HUD goes to the corners of a wide or tall screen; the field stays put.
TEST(WideScreens, TheHudKeepsToTheCornersAndTheFieldStaysInTheMiddle) {
    struct Case {
        float width, height;
        engine::Vec2 shown;  // design pixels the screen shows
    };
    const Case cases[] = {{1280, 720, {1280, 720}},
                          {2340, 1080, {1560, 720}},
                          {1024, 768, {1280, 960}},
                          {3440, 1080, {1680, 720}}};  // wider than 21:9: bars
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        TestGame game;
        game.engine().setScreenSize(c.width, c.height);
        EXPECT_NEAR(game.engine().visibleDesignSize().x, c.shown.x, 0.5f);
        EXPECT_NEAR(game.engine().visibleDesignSize().y, c.shown.y, 0.5f);
        game.load("GameLevel-01");
        game.frame();
        const float extraX = (c.shown.x - 1280) / 2 / 72, extraY = (c.shown.y - 720) / 2 / 72;
        EXPECT_NEAR(game.findAny("MissionsPill")->transform().position().x, 6.0518f + extraX,
                    1e-3f);
        EXPECT_NEAR(game.findAny("MoneyPill")->transform().position().x, -7.0f - extraX, 1e-3f);
        EXPECT_NEAR(game.findAny("MoneyPill")->transform().position().y, 4.38f + extraY, 1e-3f);
        EXPECT_NEAR(game.findAny("Hunger")->transform().position().x, 7.05f, 1e-4f);
        EXPECT_NEAR(game.findAny("Well")->transform().position().x, -6.2f, 1e-4f);
    }
}
