// The adverts, the share and the rate buttons in the shipped scenes, with the
// shipped build list: the start-up scene makes the advert services once for
// the run, the menu's video button pays one energy for a finished video and
// nothing for anything else, a share from the menu writes a picture into the
// pictures folder the environment names, and every level's result panel can
// share and rate.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/app_options.hpp"
#include "app/headless_run.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/scene_manager.hpp"
#include "goods/hunger_controller.hpp"
#include "services/rate_us.hpp"
#include "services/sharing_system.hpp"
#include "shared/player_profile.hpp"
#include "support/test_game.hpp"

namespace {

namespace fs = std::filesystem;
using engine::AdKind;
using engine::ShowResult;

class ShippedAdverts : public ::testing::Test {
protected:
    // The energy is written before Startup loads, so the scenes begin with 4. A failed assertion
    // in here keeps the test body from running at all.
    void SetUp() override {
        game.profile().setInt(game::PlayerProfile::kPlayerEnergy, 4);
        game.load("Startup");
        game.seconds(1.2f);  // the menu, past its first second
        ASSERT_EQ(game.engine().scenes().activeName(), "Menu");
    }
    int energy() { return game.profile().getInt(game::PlayerProfile::kPlayerEnergy); }
    // Plays one video from the tap to its end. The advert must be ready, and a frame must have
    // run, before the button is tapped. A failed ASSERT leaves only this helper, so the calling
    // test still goes on to its own energy check.
    void watch(ShowResult result) {
        ASSERT_TRUE(game.videoAds().makeReady());
        game.frame();
        game.tapObject("BtnVideoAd");
        ASSERT_TRUE(game.videoAds().showing());
        game.seconds(1);
        ASSERT_TRUE(game.videoAds().end(result));
        game.seconds(1.2f);  // a reloaded menu ignores its first second
    }

    TestGame game;
};

// The advert objects are counted once in the first menu and again after the menu has been loaded a
// second time, when a second set would show.
TEST_F(ShippedAdverts, TheStartUpSceneMakesEachAdvertServiceOnceForTheRun) {
    EXPECT_TRUE(game.videoAds().isInitialized());
    EXPECT_TRUE(game.adNetwork().bannerShown());
    EXPECT_EQ(game.engine().scene().countWithTag("AdManager"), 1);
    // Round the menu, the map and back: still one of each.
    game.load("Map");
    game.frame();
    game.load("Menu");
    game.frame();
    EXPECT_EQ(game.engine().scene().countWithTag("AdManager"), 1);
    int initialisers = 0;
    // Each comparison adds 0 or 1, so the sum is the number of objects with that name.
    for (const auto& o : game.engine().scene().objects()) initialisers += o->name() == "VideoAds";
    EXPECT_EQ(initialisers, 1);
}

// The energy goes 4, 4 after the skip, 4 after the failure, 4 after the loose events, then 5. The
// finished video comes last so that the earlier checks can all expect the starting value.
TEST_F(ShippedAdverts, AFinishedVideoPaysOneEnergyAndNothingElseDoes) {
    watch(ShowResult::Skipped);
    EXPECT_EQ(energy(), 4);
    watch(ShowResult::Failed);
    EXPECT_EQ(energy(), 4);
    // Five names for three kinds of advert make fifteen events, none of which is a finished video,
    // and one of the names is no advert event at all.
    for (const char* name : {"onAdLoaded", "onAdShow", "onAdClicked", "onAdClosed", "anything"}) {
        game.adNetwork().sendEvent(AdKind::RewardedVideo, name, "");
        game.adNetwork().sendEvent(AdKind::Interstitial, name, "");
        game.adNetwork().sendEvent(AdKind::Banner, name, "");
    }
    // A reward that came some frames after its event would be in the profile by the time it is
    // read.
    game.seconds(0.5f);
    EXPECT_EQ(energy(), 4);
    watch(ShowResult::Finished);
    EXPECT_EQ(energy(), 5);
    EXPECT_EQ(game.engine().scenes().activeName(), "Menu");
}

TEST_F(ShippedAdverts, TheRateButtonOpensTheStorePage) {
    game.tapObject("BtnRate");
    // The whole list is compared, so opening the page twice would fail as well as opening another
    // one.
    EXPECT_EQ(game.device().openedUrls(),
              std::vector<std::string>{"market://details?id=org.farmstead.game"});
}

TEST(ShippedResultPanels, EveryLevelCanShareAndRate) {
    // This game only supplies the build list. Each level below gets a game of its own, so nothing
    // carries over from one level to the next.
    TestGame probe;
    for (const std::string& scene : probe.engine().scenes().buildList()) {
        if (!scene.starts_with("GameLevel-")) continue;
        SCOPED_TRACE(scene);
        TestGame game;
        game.load(scene);
        // No level has been won here, so the buttons are looked up with findAny. The won-level
        // test uses find, where a result means that the panel is showing.
        const engine::GameObject* share = game.findAny("ShareButton");
        const engine::GameObject* rate = game.findAny("BtnRate");
        // Both pointers are followed below, so a missing button has to end the test here.
        ASSERT_TRUE(share && rate);
        EXPECT_NE(share->getComponent<game::SharingSystem>(), nullptr);
        EXPECT_NE(rate->getComponent<game::RateUs>(), nullptr);
        // The parent's name ties the button to the result panel, since a share button elsewhere in
        // the scene would pass the component check.
        EXPECT_EQ(share->transform().parent()->gameObject().name(), "FinishPlane");
    }
}

TEST(ShippedResultPanels, AWonLevelsPanelSharesAndRates) {
    TestGame game;
    game.load("GameLevel-02");  // money missions: the developer key M meets them
    game.seconds(0.1f);
    game.tapObject("StartBtn");
    game.seconds(0.5f);
    game.key(engine::Key::M);
    game.seconds(2);
    ASSERT_NE(game.find("ShareButton"), nullptr) << "the result panel is showing";
    game.tapObject("ShareButton");
    // Only the request for a picture is checked here. The test after this one follows a share
    // through to the file.
    EXPECT_EQ(game.device().screenshotRequests(),
              std::vector<std::string>{game::SharingSystem::kShotFile});
    game.tapObject("BtnRate");
    EXPECT_EQ(game.device().openedUrls().size(), 1u);
    EXPECT_EQ(game.engine().scenes().activeName(), "GameLevel-02") << "neither leaves the level";
}

// A real headless run: the share's picture lands where $XDG_PICTURES_DIR says.
TEST(ShippedShare, AShareFromTheMenuWritesAPngIntoThePicturesFolder) {
    // The process id keeps test processes that run side by side out of each other's folders, and
    // the removal clears what an earlier process with the same id left.
    const fs::path dir = fs::temp_directory_path() / ("farm_share_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const char* old = std::getenv("XDG_PICTURES_DIR");
    // The value is copied because setenv may invalidate the pointer getenv gave. Afterwards the
    // old pointer is only tested for null, which tells an unset variable from an empty one.
    const std::string saved = old ? old : "";
    setenv("XDG_PICTURES_DIR", (dir / "Pictures").c_str(), 1);
    // The script waits 1.2 seconds before its tap because the menu ignores its first second.
    const std::string script = (dir / "share.script").string();
    // No screenshot line: the share button alone makes the run draw.
    std::ofstream(script) << "wait 1.2\ntap ShareButton\nwait 0.5\n";
    // The temporary stream above closes at the end of its statement, so the whole script is on
    // disk before the run reads it.
    app::AppOptions options =
        app::parseOptions({"--headless", "--script", script, "--data", (dir / "data").string()});
    ::testing::internal::CaptureStderr();
    const int code = app::runHeadless(options, FARM_TEST_ASSET_DIR);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The variable is put back before the first ASSERT, which would leave the test on failure and
    // hand the changed folder to the tests after it.
    if (old) {
        setenv("XDG_PICTURES_DIR", saved.c_str(), 1);
    } else {
        unsetenv("XDG_PICTURES_DIR");
    }
    ASSERT_EQ(code, 0) << err;

    std::vector<fs::path> pictures;
    // The iterator throws when the folder does not exist, so a share that wrote nothing fails
    // here.
    for (const auto& f : fs::directory_iterator(dir / "Pictures" / "Farmstead")) {
        pictures.push_back(f.path());
    }
    ASSERT_EQ(pictures.size(), 1u) << err;
    EXPECT_EQ(pictures[0].extension(), ".png");
    std::ifstream png(pictures[0], std::ios::binary);
    // A PNG file starts with the byte 0x89 and then the letters PNG, so the comparison skips one
    // byte. The zero fill makes a file that is too short fail the comparison.
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_NE(err.find("picture saved to " + pictures[0].string()), std::string::npos) << err;
    fs::remove_all(dir);
}

// The example script as a player would run it: skipped, then finished, then a
// handful of other advert events; only the finished video counts.
TEST(ShippedScripts, TheVideoRewardExampleEndsWithOneMoreEnergy) {
    const fs::path dump =
        fs::temp_directory_path() / ("farm_video_" + std::to_string(::getpid()) + ".json");
    app::AppOptions options = app::parseOptions(
        {"--headless", "--script",
         std::string(FARM_SOURCE_DIR) + "/scripts/examples/ads_video_reward.script", "--dump",
         dump.string()});
    ::testing::internal::CaptureStderr();
    const int code = app::runHeadless(options, FARM_TEST_ASSET_DIR);
    // The capture is ended before any ASSERT can leave the test, and its text then explains a run
    // that failed.
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(code, 0) << err;
    std::ifstream in(dump);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The dump is searched as plain text, so the pattern has to match its spacing, with one space
    // after the colon.
    EXPECT_NE(text.find("\"PlayerEnergy\": 5"), std::string::npos) << text.substr(0, 400);
    EXPECT_NE(err.find("Video was skipped."), std::string::npos);
    EXPECT_NE(err.find("Video completed. User rewarded 1 energy."), std::string::npos);
    fs::remove(dump);
}

// One example script per fault once mended, each run as a player's bug report
// would be: the real headless run, the shipped build list, the state its end
// dumps.
using Dump = nlohmann::json;

// Gives the first object of that name, or null when there is none. The pointer leads into the dump
// and is good only as long as the dump lives.
const Dump* objectNamed(const Dump& dump, const std::string& name) {
    for (const auto& o : dump["objects"]) {
        if (o["name"] == name) return &o;
    }
    return nullptr;
}

// Counts the log lines that contain the text anywhere. A line that holds it twice still counts
// once.
int logCount(const Dump& dump, const std::string& text) {
    int n = 0;
    for (const auto& line : dump["log"])
        n += line["text"].get<std::string>().find(text) != std::string::npos;
    return n;
}

// The loading panel's buttons as a freshly opened panel has them.
std::vector<std::pair<std::string, Dump>> freshTruckButtons() {
    TestGame game;
    game.load("GameLevel-01");
    game.startLevel();
    game.store(game::ProductId{1});
    game.frame();
    game.tapObject("Truck");
    game.seconds(0.5f);
    std::vector<std::pair<std::string, Dump>> out;
    for (const char* b : {"BtnTLCancel", "BtnTLClose", "BtnTLSell", "Egg-ToTruck"}) {
        const engine::Vec3 s = game.findAny(b)->transform().localScale();
        // The pair has the form of the dump's localScale, so index 0 is x and index 1 is y on both
        // sides of the comparison.
        out.emplace_back(b, Dump::array({s.x, s.y}));
    }
    return out;
}

struct FaultScript {
    // The file's name under scripts/examples without its extension; it also names the dump and the
    // trace.
    const char* script;
    const char* scene;  // empty: the run opens like the game
    std::function<void(const Dump&)> check;
};

TEST(ShippedScripts, EachFaultScriptEndsInTheSoundOutcome) {
    const FaultScript cases[] = {
        {"fault_marker_double_tap", "",
         [](const Dump& d) {
             EXPECT_EQ(d["scene"]["name"], "GameLevel-04");
             EXPECT_EQ(d["profile"]["PlayerEnergy"], 4) << "one energy for one level";
             EXPECT_EQ(d["profile"]["careerLevelID"], 4);
         }},
        {"fault_truck_button_size", "GameLevel-01",
         [](const Dump& d) {
             // The expected sizes are measured in a second game, not written down as numbers, so
             // they follow the shipped scene when its buttons are resized.
             for (const auto& [name, scale] : freshTruckButtons()) {
                 SCOPED_TRACE(name);
                 const Dump* o = objectNamed(d, name);
                 // This leaves only the lambda, so the buttons after a missing one go unchecked
                 // but the next script still runs.
                 ASSERT_NE(o, nullptr);
                 EXPECT_NEAR((*o)["localScale"][0].get<float>(), scale[0].get<float>(), 0.01f);
                 EXPECT_NEAR((*o)["localScale"][1].get<float>(), scale[1].get<float>(), 0.01f);
             }
         }},
        {"fault_focus_at_loading_panel", "GameLevel-01",
         [](const Dump& d) {
             const Dump* page = objectNamed(d, "PausePlane");
             ASSERT_NE(page, nullptr);
             EXPECT_TRUE((*page)["activeInHierarchy"].get<bool>())
                 << "paused once the panel closed";
             EXPECT_EQ(d["statics"]["PauseManager.isPaused"], true);
             EXPECT_EQ(d["time"]["timeScale"], 0.0);
         }},
        {"fault_result_panel_next", "GameLevel-02",
         [](const Dump& d) { EXPECT_EQ(d["scene"]["name"], "Map") << "Next acted"; }},
        {"fault_storehouse_phantom", "GameLevel-03",
         [](const Dump& d) {
             int coins = 0;
             for (const auto& s : d["sounds"]) coins += s["clip"] == "sfx_coin";
             EXPECT_EQ(coins, 1) << "the egg the bakery took landed with a coin";
             EXPECT_EQ(objectNamed(d, "PlusOne"), nullptr);
         }},
        {"fault_reload_key_once", "GameLevel-01",
         [](const Dump& d) {
             // One load and two presses of R make three lines.
             EXPECT_EQ(logCount(d, "missions in this level."), 3) << "the load and one per R";
         }},
        {"fault_bear_key_level1", "GameLevel-01",
         [](const Dump& d) {
             // The bear has to be in the scene, and the log must not hold the refusal either.
             EXPECT_NE(objectNamed(d, "Bear"), nullptr);
             EXPECT_EQ(logCount(d, "no bear comes"), 0);
         }},
    };
    for (const FaultScript& c : cases) {
        SCOPED_TRACE(c.script);
        const fs::path dump = fs::temp_directory_path() /
                              (std::string(c.script) + "_" + std::to_string(::getpid()) + ".json");
        std::vector<std::string> args{
            "--headless", "--script",
            std::string(FARM_SOURCE_DIR) + "/scripts/examples/" + c.script + ".script", "--dump",
            dump.string()};
        // The first character of an empty string is the terminating zero, so those runs get no
        // scene argument.
        if (*c.scene) args.insert(args.end(), {"--scene", c.scene});
        ::testing::internal::CaptureStderr();
        const int code = app::runHeadless(app::parseOptions(args), FARM_TEST_ASSET_DIR);
        const std::string err = ::testing::internal::GetCapturedStderr();
        // A run that fails ends the whole test here, and the scripts after it are not tried.
        ASSERT_EQ(code, 0) << err;
        std::ifstream in(dump);
        c.check(Dump::parse(in));
        fs::remove(dump);
    }
}

}  // namespace
