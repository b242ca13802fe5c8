// The career map: which markers are open, locked and pulsing, the energy a
// start costs, the refusal, the level scene names and markers without a level.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "effects/heart_beat_animation_effect.hpp"
#include "engine/box_collider.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/scene_error.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/text_label.hpp"
#include "menus/career_level_setup.hpp"
#include "menus/career_map_manager.hpp"
#include "support/test_game.hpp"

namespace {

// The defaulted comparison lets a test check both flags in a single EXPECT_EQ.
struct MarkerState {
    bool open, pulsing;
    bool operator==(const MarkerState&) const = default;
};

MarkerState stateOf(TestGame& game, int level) {
    char name[16];
    std::snprintf(name, sizeof name, "Level-%02d", level);
    engine::GameObject* marker = game.find(name);
    if (!marker) {
        ADD_FAILURE() << "no marker " << name;
        return {};
    }
    const bool open = marker->getComponent<game::CareerLevelSetup>()->isOpen();
    const bool openLook =
        marker->getComponent<engine::SpriteRenderer>()->material.texture == "level_open";
    EXPECT_EQ(open, openLook) << name << ": the look and the state disagree";
    // Open or locked, a marker answers a tap.
    EXPECT_TRUE(marker->getComponent<engine::BoxCollider>()->enabled()) << name;
    EXPECT_EQ(marker->getComponentInChildren<engine::TextLabel>()->text, std::to_string(level));
    return {open, marker->getComponent<game::HeartBeatAnimationEffect>()->enabled()};
}

// A small map whose CareerMapManager places its markers as `placement` says
// (its levelMarkers, or a markerLayout with a levelCount).
std::string mapWith(const std::string& placement) {
    return R"({"templates": {"LevelMarker": {"name": "LevelMarker", "tag": "levelSelectionItem",
      "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider", "size": [0.8, 0.8, 0.2]},
        {"type": "HeartBeatAnimationEffect", "enabled": false},
        {"type": "CareerLevelSetup", "label": {"ref": "LevelMarker/Number"},
         "statusMat": [{"texture": "level_locked"}, {"texture": "level_open"}]}],
      "children": [{"name": "Number", "components": [{"type": "TextLabel"}]}]}},
    "objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -20],
       "components": [{"type": "Camera", "orthographicSize": 5}]},
      {"name": "EnergyUI", "position": [-6, 4, -1], "components": [{"type": "TextLabel"}]},
      {"name": "Map", "components": [{"type": "AudioSource"}, {"type": "CareerMapManager",
        "menuTap": "sfx_tap", "insufficentEnergy": "sfx_no_energy",
        "energyUI": {"ref": "EnergyUI"}, "markerTemplate": "LevelMarker", )" +
           placement + "}]}]}";
}

// The map with markers for levels 1 to `levels` and stand-in level scenes for
// the ones not shipped yet, so the unlock rule can be seen further out.
std::string mapWithLevels(int levels) {
    std::string markers;
    for (int i = 1; i <= levels; ++i) {
        markers += std::string(i > 1 ? ", " : "") + R"({"levelID": )" + std::to_string(i) +
                   R"(, "position": [)" + std::to_string(-8 + i) + ", 0, -0.3]}";
    }
    return mapWith(R"("levelMarkers": [)" + markers + "]");
}

// Both ends are included. Each scene is empty and is also put on the build list, under the name
// the map manager itself builds for that level.
void addStandInLevels(TestGame& game, int from, int to) {
    for (int i = from; i <= to; ++i) {
        const std::string name = game::CareerMapManager::levelSceneName(i);
        game.addScene(name, R"({"objects": []})");
        game.engine().scenes().addToBuildList(name);
    }
}

int played(TestGame& game, const std::string& clip) {
    int n = 0;
    // The comparison counts as 1 or 0, so n ends as the number of times the clip was played.
    for (const auto& s : game.engine().audio().played()) n += s.clip == clip;
    return n;
}

}  // namespace

TEST(CareerMap, AFreshProfileOpensOnlyTheFirstLevelAndPulsesIt) {
    TestGame game;
    game.load("Map");
    game.frame();
    EXPECT_EQ(stateOf(game, 1), (MarkerState{true, true}));
    EXPECT_EQ(stateOf(game, 2), (MarkerState{false, false}));
    EXPECT_TRUE(game.device().keepScreenAwake());
}

TEST(CareerMap, ANegativeStoredAdvanceOpensTheFirstLevelAsAFreshProfileDoes) {
    TestGame game;
    game.profile().setInt("userLevelAdvance", -7);
    game.load("Map");
    game.frame();
    // The stored -7 is read as 0 levels passed, which opens level 1 just as a fresh profile does.
    EXPECT_EQ(game.engine().scene().state<game::CareerMapState>().userLevelAdvance, 0);
    EXPECT_EQ(stateOf(game, 1), (MarkerState{true, true}));
}

TEST(CareerMap, ThreeLevelsPassedOpenOneToFourAndPulseFour) {
    TestGame game;
    game.profile().setInt("userLevelAdvance", 3);
    // Levels 5 and 6 get scenes too, so that they are locked by the unlock rule and not for want
    // of a scene, which would lock them as well.
    addStandInLevels(game, 3, 6);
    game.addScene("WideMap", mapWithLevels(6));
    game.engine().scenes().addToBuildList("WideMap");
    game.load("WideMap");
    game.frame();
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE(level);
        // With 3 levels passed, level 3 is open without a pulse, level 4 is open and pulsing, and
        // level 5 is neither.
        EXPECT_EQ(stateOf(game, level), (MarkerState{level <= 4, level == 4}));
    }
}

// Each won level shows the stars it was won with; others show none.
TEST(CareerMap, WonLevelsShowTheirOwnStars) {
    TestGame game;
    game.profile().setInt("userLevelAdvance", 3);
    game.profile().setInt("levelStars-1", 3);
    game.profile().setInt("levelStars-2", 1);
    game.profile().setInt("levelStars-3", 2);
    game.profile().setInt("levelStars-5", 7);  // out of range: reads as none
    game.load("Map");
    game.frame();
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        // Levels 4 and 5 aren't won with an advance of 3, so they are expected to show no stars.
        const int want = level == 1 ? 3 : level == 2 ? 1 : level == 3 ? 2 : 0;
        char name[16];
        std::snprintf(name, sizeof name, "Level-%02d", level);
        engine::GameObject* marker = game.find(name);
        ASSERT_NE(marker, nullptr);
        int shown = 0, lit = 0;
        for (engine::Transform* child : marker->transform().children()) {
            // rfind with position 0 matches only at the start of the name, which skips other
            // children such as the number label.
            if (child->gameObject().name().rfind("Star-", 0) != 0) continue;
            auto* r = child->gameObject().getComponent<engine::SpriteRenderer>();
            shown += r->visible;
            // A won level shows all three stars and lights only those earned: level 2, won with 1,
            // has 3 shown and 1 lit.
            lit += r->visible && r->material.texture == "star_on";
        }
        EXPECT_EQ(shown, want > 0 ? 3 : 0);
        EXPECT_EQ(lit, want);
    }
}

TEST(CareerMap, StartingALevelCostsOneEnergyAndRecordsTheChoice) {
    TestGame game;
    // 1 is the least energy that can pay for a start, and it leaves exactly 0.
    game.profile().setInt("PlayerEnergy", 1);
    game.load("Map");
    game.frame();
    game.tapObject("Level-01");
    // Paid at the tap, before the level loads.
    EXPECT_EQ(game.profile().getInt("PlayerEnergy"), 0);
    EXPECT_EQ(game.profile().getString("gameMode"), "CAREER");
    EXPECT_EQ(game.profile().getInt("careerLevelID"), 1);
    EXPECT_EQ(game.engine().scenes().activeName(), "Map");
    game.seconds(0.25f);
    EXPECT_EQ(game.engine().scenes().activeName(), "GameLevel-01");
    EXPECT_TRUE(game.logContains("loading level: GameLevel-01"));
}

// The pulsing marker's heartbeat changes its scale under the press animation;
// neither that nor a second marker may start, or pay for, a second level.
TEST(CareerMap, TapsAfterTheOneThatStartsALevelDoNothing) {
    // The second tap goes once to the marker already pressed and once to another open marker, as
    // each could start a level by a different route.
    for (const char* second : {"Level-04", "Level-02"}) {
        SCOPED_TRACE(second);
        TestGame game;
        game.profile().setInt("PlayerEnergy", 5);
        game.profile().setInt("userLevelAdvance", 3);
        game.load("Map");
        // Gives the heartbeat time to be under way, so that the press animation begins on a marker
        // whose scale is already changing.
        game.seconds(0.5f);
        game.tapObject("Level-04");
        game.frames(4);
        // The repeats come 4 and 6 frames after the first tap, while the map is still on screen
        // and the level hasn't loaded yet.
        game.tapObject(second);
        game.frames(2);
        game.tapObject(second);
        // 5 less a single payment is 4. The recorded level must stay 4 even when Level-02 was the
        // one tapped afterwards.
        EXPECT_EQ(game.profile().getInt("PlayerEnergy"), 4);
        EXPECT_EQ(game.profile().getInt("careerLevelID"), 4);
        game.seconds(0.3f);
        EXPECT_EQ(game.engine().scenes().activeName(), "GameLevel-04");
        // Asked again after the load, so that a payment taken late, during the scene change, would
        // show up too.
        EXPECT_EQ(game.profile().getInt("PlayerEnergy"), 4);
    }
}

TEST(CareerMap, NoEnergyRefusesTheLevelAndPulsesTheEnergyLabel) {
    for (int energy : {0, -2}) {
        SCOPED_TRACE(energy);
        TestGame game;
        game.profile().setInt("PlayerEnergy", energy);
        game.load("Map");
        game.frame();
        engine::GameObject* label = game.find("EnergyUI");
        const float restX = label->transform().localScale().x;
        game.tapObject("Level-01");
        EXPECT_EQ(played(game, "sfx_no_energy"), 1);
        game.seconds(0.3f);
        game.frames(6);
        EXPECT_GT(label->transform().localScale().x, restX * 1.05f);
        game.seconds(1);
        EXPECT_FLOAT_EQ(label->transform().localScale().x, restX);
        EXPECT_EQ(game.engine().scenes().activeName(), "Map");
        // A negative count is held: the session plays with 0, the stored value stays.
        EXPECT_EQ(game.profile().count("PlayerEnergy"), 0);
        EXPECT_EQ(game.profile().entries().front().intValue, energy);
        EXPECT_FALSE(game.profile().hasKey("careerLevelID"));
    }
}

TEST(CareerMap, LevelSceneNamesCarryALeadingZeroBelowTen) {
    using game::CareerMapManager;
    EXPECT_EQ(CareerMapManager::levelSceneName(1), "GameLevel-01");
    EXPECT_EQ(CareerMapManager::levelSceneName(9), "GameLevel-09");
    // The zero is padding to two digits, not a fixed prefix: 10 gets none, and 100 keeps all three
    // digits.
    EXPECT_EQ(CareerMapManager::levelSceneName(10), "GameLevel-10");
    EXPECT_EQ(CareerMapManager::levelSceneName(100), "GameLevel-100");
}

TEST(CareerMap, AMarkerWithoutALevelSceneStaysLockedAndCostsNothing) {
    TestGame game;
    game.profile().setInt("PlayerEnergy", 5);
    // Levels 1 to 60 passed: level 61 would be next, but it has no scene.
    game.profile().setInt("userLevelAdvance", 60);
    addStandInLevels(game, 60, 60);
    game.addScene("WideMap", mapWithLevels(61));
    game.engine().scenes().addToBuildList("WideMap");
    game.load("WideMap");
    game.frame();
    EXPECT_TRUE(game.logContains("Level 61 has no scene \"GameLevel-61\""));
    EXPECT_EQ(stateOf(game, 61), (MarkerState{false, false}));
    EXPECT_EQ(stateOf(game, 60), (MarkerState{true, false}));

    const engine::Vec3 at = game.find("Level-61")->transform().position();
    game.tapAt(at.x, at.y);
    game.seconds(1);
    EXPECT_EQ(game.profile().getInt("PlayerEnergy"), 5);
    EXPECT_EQ(game.engine().scenes().activeName(), "WideMap");
}

TEST(CareerMap, BackReturnsToTheMenuAfterASecond) {
    TestGame game;
    game.load("Map");
    game.frame();
    game.tapObject("BtnBack");
    // The checks at 0.9 and 1.1 seconds bracket the one-second wait from both sides.
    game.seconds(0.9f);
    EXPECT_EQ(game.engine().scenes().activeName(), "Map");
    game.seconds(0.2f);
    EXPECT_EQ(game.engine().scenes().activeName(), "Menu");
}

// The shipped map shows its 60 markers 15 at a time and opens on the page of
// the next level to play; the arrows turn the pages. Each page shows its own
// picture and names the regions its road runs through.
TEST(CareerMap, TheShippedMapPagesItsMarkersAndOpensOnTheNextLevelsPage) {
    struct Case {
        int passed;
        int page;  // from 0
        const char* art;
        const char* regions;
    };
    const Case cases[] = {{0, 0, "bg_map", "The meadow"},
                          {14, 0, "bg_map", "The meadow"},
                          {15, 1, "bg_map_2", "The meadow  \u00b7  The orchard hills"},
                          {29, 1, "bg_map_2", "The meadow  \u00b7  The orchard hills"},
                          {30, 2, "bg_map_3", "The orchard hills  \u00b7  The lakeside"},
                          {45, 3, "bg_map_4", "The lakeside"},
                          {59, 3, "bg_map_4", "The lakeside"},
                          {60, 3, "bg_map_4", "The lakeside"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passed);
        TestGame game;
        game.profile().setInt("userLevelAdvance", c.passed);
        game.load("Map");
        game.frame();
        auto* map = game.component<game::CareerMapManager>("Map");
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->pageCount(), 4);
        EXPECT_EQ(map->page(), c.page);
        for (int level = 1; level <= 60; ++level) {
            char name[16];
            std::snprintf(name, sizeof name, "Level-%02d", level);
            EXPECT_EQ(game.find(name) != nullptr, (level - 1) / 15 == c.page) << name;
        }
        // Every level up to the next one to play is open, the rest locked.
        if (c.passed < 60) {
            EXPECT_EQ(stateOf(game, c.passed + 1), (MarkerState{true, true}));
        }
        if (c.passed + 2 <= (c.page + 1) * 15) {
            EXPECT_EQ(stateOf(game, c.passed + 2), (MarkerState{false, false}));
        }
        EXPECT_EQ(game.find("BtnNextPage") != nullptr, c.page < 3);
        EXPECT_EQ(game.find("BtnPrevPage") != nullptr, c.page > 0);
        EXPECT_EQ(game.component<engine::SpriteRenderer>("Background")->material.texture, c.art);
        EXPECT_EQ(game.component<engine::TextLabel>("RegionLabel")->text, c.regions);
    }
    TestGame game;
    game.load("Map");
    game.frame();
    std::vector<engine::Vec3> firstPage;
    for (int level = 1; level <= 15; ++level) {
        char name[16];
        std::snprintf(name, sizeof name, "Level-%02d", level);
        firstPage.push_back(game.find(name)->transform().position());
    }
    game.tapObject("BtnNextPage");
    game.seconds(0.5f);
    ASSERT_NE(game.find("Level-16"), nullptr);
    EXPECT_EQ(stateOf(game, 16), (MarkerState{false, false}));
    // Every page lays its markers out alike.
    for (int level = 16; level <= 30; ++level) {
        char name[16];
        std::snprintf(name, sizeof name, "Level-%02d", level);
        const engine::Vec3 at = game.find(name)->transform().position();
        EXPECT_EQ(at.x, firstPage[level - 16].x) << name;
        EXPECT_EQ(at.y, firstPage[level - 16].y) << name;
    }
    EXPECT_EQ(game.find("Level-01"), nullptr);
    game.tapObject("BtnPrevPage");
    game.seconds(0.5f);
    EXPECT_EQ(stateOf(game, 1), (MarkerState{true, true}));
}

// A tap on a locked marker is answered: a sound and a note above it saying
// which win opens it, gone after a while; it costs nothing and starts nothing.
// The number of a locked marker stands below its padlock, not on it.
TEST(CareerMap, ATapOnALockedMarkerSaysWhatOpensIt) {
    struct Case {
        int passed, tapped;
        const char* note;
    };
    const Case cases[] = {
        {3, 6, "Win level 5\nto open level 6"},
        {0, 2, "Win level 1\nto open level 2"},
        {3, 15, "Win level 14\nto open level 15"},  // the page's last marker
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        TestGame game;
        game.profile().setInt("PlayerEnergy", 5);
        game.profile().setInt("userLevelAdvance", c.passed);
        game.load("Map");
        game.frame();
        char name[16];
        std::snprintf(name, sizeof name, "Level-%02d", c.tapped);
        engine::GameObject* marker = game.find(name);
        ASSERT_NE(marker, nullptr);
        engine::GameObject* number =
            &marker->getComponentInChildren<engine::TextLabel>()->gameObject();
        const engine::Vec3 centre = marker->transform().position();
        EXPECT_LT(number->transform().position().y, centre.y - 0.35f) << "under the padlock";

        EXPECT_EQ(game.find("LockedNote"), nullptr);
        game.tapObject(name);
        game.frame();
        engine::GameObject* note = game.find("LockedNote");
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->getComponent<engine::TextLabel>()->text, c.note);
        const engine::Vec3 at = note->transform().position();
        EXPECT_NEAR(at.x, centre.x, 1.6f);
        EXPECT_NEAR(std::abs(at.y - centre.y), 1.0f, 0.1f);
        EXPECT_LT(at.y, 4.2f) << "on the screen, under the top bar";
        EXPECT_EQ(played(game, "sfx_no_energy"), 1);
        game.seconds(3);
        EXPECT_EQ(game.find("LockedNote"), nullptr);
        EXPECT_EQ(game.profile().getInt("PlayerEnergy"), 5);
        EXPECT_EQ(game.engine().scenes().activeName(), "Map");
    }
}

// A layout of spots is one page's markers: level n stands on spot (n - 1) mod
// the layout's size, a page holds the layout, the last page what is left.
TEST(CareerMap, ALayoutPlacesEveryPageAlike) {
    TestGame game;
    game.addScene("LaidOut", mapWith(R"("markerLayout": [[-3, 0, -0.3], [0, 1, -0.3], [3, 0, -0.3]],
        "levelCount": 7)"));
    game.engine().scenes().addToBuildList("LaidOut");
    game.load("LaidOut");
    game.frame();
    auto* map = game.component<game::CareerMapManager>("Map");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->pageCount(), 3);
    const float spots[3][2] = {{-3, 0}, {0, 1}, {3, 0}};
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        map->showPage(page);
        game.frame();
        for (int level = 1; level <= 7; ++level) {
            char name[16];
            std::snprintf(name, sizeof name, "Level-%02d", level);
            engine::GameObject* marker = game.find(name);
            ASSERT_EQ(marker != nullptr, (level - 1) / 3 == page) << name;
            if (!marker) continue;
            const engine::Vec3 at = marker->transform().position();
            EXPECT_EQ(at.x, spots[(level - 1) % 3][0]) << name;
            EXPECT_EQ(at.y, spots[(level - 1) % 3][1]) << name;
        }
    }
}

// A layout leaves no room for a list of markers or a page size of another
// length, and needs a level count to fill it; a count needs a layout.
TEST(CareerMap, ALayoutWithConflictingOrMissingDataStopsTheLoad) {
    const std::string layout = R"("markerLayout": [[-3, 0, -0.3], [3, 0, -0.3]], )";
    struct Case {
        std::string placement;
        const char* field;
    };
    const Case cases[] = {
        {layout + R"("levelCount": 4, "levelMarkers": [{"levelID": 1, "position": [0, 0, 0]}])",
         "levelMarkers"},
        {layout + R"("levelCount": 4, "pageSize": 3)", "pageSize"},
        {layout + R"("levelCount": 0)", "levelCount"},
        {layout + R"("levelCount": 1000)", "levelCount"},
        {R"("levelCount": 4)", "levelCount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        TestGame game;
        game.addScene("Faulty", mapWith(c.placement));
        game.engine().scenes().addToBuildList("Faulty");
        try {
            game.load("Faulty");
            ADD_FAILURE() << "the map loaded";
        } catch (const engine::SceneError& e) {
            EXPECT_EQ(e.field(), c.field);
        }
    }
}

// On a phone 360 points tall (ten units) every marker of the shipped map is a
// thumb-sized 44 points or more, and no two hit areas meet, not even while
// the next level's marker swells at the top of its beat.
TEST(CareerMap, TheShippedMarkersAreThumbSizedAndApartAtTheTopOfABeat) {
    TestGame game;
    game.load("Map");
    game.frame();
    const float least = 44.0f * 10 / 360;
    struct Box {
        std::string name;
        engine::Vec3 min, max;
    };
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        game.component<game::CareerMapManager>("Map")->showPage(page);
        game.frame();
        std::vector<Box> boxes;
        float beat = 1;
        for (const auto& o : game.engine().scene().objects()) {
            if (!o->activeInHierarchy() || !o->compareTag("levelSelectionItem")) continue;
            Box b{o->name(), {}, {}};
            o->getComponent<engine::BoxCollider>()->worldBounds(b.min, b.max);
            EXPECT_GE(b.max.x - b.min.x, least) << b.name;
            EXPECT_GE(b.max.y - b.min.y, least) << b.name;
            boxes.push_back(b);
            beat = o->getComponent<game::HeartBeatAnimationEffect>()->intensity;
        }
        ASSERT_EQ(boxes.size(), 15u);
        for (const Box& a : boxes) {
            for (const Box& b : boxes) {
                if (&a == &b) continue;
                // a at the top of a beat, b at rest.
                const float gx = std::fabs((a.min.x + a.max.x) - (b.min.x + b.max.x)) / 2;
                const float gy = std::fabs((a.min.y + a.max.y) - (b.min.y + b.max.y)) / 2;
                const float reachX = (beat * (a.max.x - a.min.x) + (b.max.x - b.min.x)) / 2;
                const float reachY = (beat * (a.max.y - a.min.y) + (b.max.y - b.min.y)) / 2;
                EXPECT_TRUE(gx >= reachX || gy >= reachY) << a.name << " swells onto " << b.name;
            }
        }
    }
}

// The page buttons stand clear of every marker on every page, on a wide phone
// and on a 16:9 screen: "<" once sat on the first marker of pages 2 to 4.
TEST(CareerMap, ThePageButtonsLeaveEveryMarkerClearOnEveryPage) {
    struct Shape {
        const char* name;
        float width, height;
    };
    for (const Shape& shape : {Shape{"2340x1080", 2340, 1080}, Shape{"1280x720", 1280, 720}}) {
        SCOPED_TRACE(shape.name);
        TestGame game;
        game.engine().setScreenSize(shape.width, shape.height);
        game.load("Map");
        game.frame();
        auto* map = game.component<game::CareerMapManager>("Map");
        for (int page = 0; page < map->pageCount(); ++page) {
            SCOPED_TRACE(page);
            map->showPage(page);
            game.frame();
            for (const char* name : {"BtnPrevPage", "BtnNextPage"}) {
                const engine::GameObject* button = game.find(name);
                if (!button) continue;
                engine::Vec3 bMin, bMax;
                button->getComponent<engine::BoxCollider>()->worldBounds(bMin, bMax);
                for (const auto& o : game.engine().scene().objects()) {
                    if (!o->activeInHierarchy() || !o->compareTag("levelSelectionItem")) continue;
                    engine::Vec3 mMin, mMax;
                    o->getComponent<engine::BoxCollider>()->worldBounds(mMin, mMax);
                    // The marker at the top of its beat.
                    const float beat = o->getComponent<game::HeartBeatAnimationEffect>()->intensity;
                    const float growX = (beat - 1) * (mMax.x - mMin.x) / 2;
                    const float growY = (beat - 1) * (mMax.y - mMin.y) / 2;
                    const bool apart = bMax.x <= mMin.x - growX || mMax.x + growX <= bMin.x ||
                                       bMax.y <= mMin.y - growY || mMax.y + growY <= bMin.y;
                    EXPECT_TRUE(apart) << name << " covers " << o->name();
                }
            }
        }
    }
}
