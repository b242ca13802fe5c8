// The desktop stand-ins of outside services and the app around them: where
// pictures go, what the test adverts draw and which taps they keep from the
// game, the script lines that answer them, focus reports, and the developer
// keys a player's window lacks.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/script.hpp"
#include "app/script_runner.hpp"
#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/render_backend.hpp"
#include "level/game_controller.hpp"
#include "platform/pictures_dir.hpp"
#include "support/test_game.hpp"

namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
public:
    // Saves the value from before this call, then sets the variable, or removes it when `value` is
    // nullopt. The old value is copied into a string first, because the pointer getenv returns may
    // no longer hold after setenv or unsetenv.
    void set(const char* name, const std::optional<std::string>& value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    // Undoes the changes newest first, so a name set more than once ends at the value it had
    // before the test. In the first PicturesDir test HOME is saved twice, first with its real
    // value and then with the temporary folder; going backwards restores the real one last.
    ~EnvGuard() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(PicturesDir, TheEnvironmentThenTheDesktopsListThenPictures) {
    // The process id in the folder name keeps two runs of the tests at the same time out of each
    // other's files.
    const fs::path home =
        fs::temp_directory_path() / ("farm_pictures_home" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home / ".config");
    EnvGuard env;
    env.set("HOME", home.string());
    env.set("XDG_CONFIG_HOME", std::nullopt);

    env.set("XDG_PICTURES_DIR", "/srv/shots");
    EXPECT_EQ(platform::picturesDir(), "/srv/shots");

    // With neither the variable nor a user-dirs.dirs file, the answer is Pictures under HOME.
    env.set("XDG_PICTURES_DIR", std::nullopt);
    EXPECT_EQ(platform::picturesDir(), (home / "Pictures").string());

    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before picturesDir() reads it. The `$HOME` inside it has to come out as the HOME
    // set above.
    std::ofstream(home / ".config" / "user-dirs.dirs")
        << "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(platform::picturesDir(), (home / "Bilder").string());

    // The list file is still there, but without HOME it cannot be found, so the answer is empty
    // and not a path relative to the working folder.
    env.set("HOME", std::nullopt);
    EXPECT_EQ(platform::picturesDir(), "");
    fs::remove_all(home);
}

TEST(PicturesDir, ANewNameEachTime) {
    const fs::path dir =
        fs::temp_directory_path() / ("farm_fresh_names" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string first = platform::freshPictureName(dir.string(), "farmstead");
    // Puts a file under the first name, so that the second call finds that name taken.
    std::ofstream(first) << "x";
    const std::string second = platform::freshPictureName(dir.string(), "farmstead");
    EXPECT_NE(first, second);
    EXPECT_EQ(fs::path(first).extension(), ".png");
    fs::remove_all(dir);
}

// Every text the draw list shows, joined.
std::string drawnText(const engine::DrawList& list) {
    // Each text is closed with "|", which lets a test pin the end of a text: "Reward in 1 second|"
    // does not match "Reward in 1 seconds|".
    std::string all;
    for (const auto& item : list.items) {
        if (const auto* t = std::get_if<engine::TextDraw>(&item)) all += t->text + "|";
    }
    return all;
}

// Sits on the floor behind the adverts and counts the taps that get through to the game.
class TapCounter final : public engine::Component {
public:
    static void describe(engine::Fields<TapCounter>&) {}
    void onMouseUpAsButton() override { ++taps; }
    int taps = 0;
};

// The floor has a collider 20 by 20 across in front of the camera, so a tap in the middle of the
// screen lands on it unless an advert takes it first.
constexpr const char* kField = R"({"objects": [
    {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Floor", "components": [{"type": "TapCounter"}, {"type": "BoxCollider", "size": [20, 20, 0.2]}]}]})";

class TestAdverts : public ::testing::Test {
protected:
    // TapCounter is registered through the game's constructor because the scene text names it by
    // type, so it has to be known before load() builds the Field scene.
    TestAdverts()
        : game(1, true, [](engine::ComponentRegistry& r) { r.add<TapCounter>("TapCounter"); }) {
        game.addScene("Field", kField);
        game.load("Field");
        game.frame();
    }
    // Presses and lifts one finger in two separate engine steps. Each half starts its own input
    // frame, so the game sees a press in one frame and the release in the next, as with a real
    // tap.
    void tapScreen(engine::Vec2 at) {
        game.engine().input().beginFrame();
        game.engine().input().fingerDown(0, at);
        game.engine().step(game.frameTime());
        game.engine().input().beginFrame();
        game.engine().input().fingerUp(0, at);
        game.engine().step(game.frameTime());
    }
    int floorTaps() { return game.component<TapCounter>("Floor")->taps; }
    std::string drawn() { return drawnText(game.renderer().lastDrawList()); }

    TestGame game;
};

TEST_F(TestAdverts, TheVideoCountsDownThenOffersItsReward) {
    game.videoAds().initialize("1", true);
    ASSERT_TRUE(game.videoAds().makeReady());
    game.videoAds().show(std::nullopt, {});
    game.frame();
    EXPECT_NE(drawn().find("Reward in 5 seconds"), std::string::npos) << drawn();
    EXPECT_NE(drawn().find("Skip"), std::string::npos);
    // Leaves less than one second on the clock. The countdown rounds up, so it must read 1, and in
    // the singular.
    game.seconds(platform::SandboxVideoAds::kVideoSeconds - 0.9f);
    EXPECT_NE(drawn().find("Reward in 1 second|"), std::string::npos) << drawn();
    game.seconds(1);
    EXPECT_NE(drawn().find("Video finished"), std::string::npos) << drawn();

    // The close button collects it; the field behind heard none of the taps.
    tapScreen(game.videoAds().closeButton().centre());
    EXPECT_FALSE(game.videoAds().showing());
    EXPECT_EQ(floorTaps(), 0);
}

TEST_F(TestAdverts, TheInterstitialKeepsTapsUntilClosedAndTheBannerKeepsItsOwn) {
    game.adNetwork().initialize("b", "i");
    game.adNetwork().showBannerRelative(engine::BannerSize::Standard,
                                        engine::ScreenPosition::BottomCenter, 0, "defaultBanner");
    game.adNetwork().loadInterstitial();
    // The test ends the loading itself here instead of waiting for it. The answer is the reason it
    // could not, so an empty string means the interstitial is loaded.
    ASSERT_EQ(game.adNetwork().finishLoading(), "");
    game.adNetwork().showInterstitial();
    game.frame();
    EXPECT_NE(drawn().find("Test banner advert"), std::string::npos);
    EXPECT_NE(drawn().find("TEST INTERSTITIAL ADVERT"), std::string::npos);

    // The middle of the screen is over the floor, so only the open interstitial can explain a
    // count of 0.
    tapScreen({640, 360});
    EXPECT_EQ(floorTaps(), 0);
    tapScreen(game.adNetwork().interstitialClose().centre());
    EXPECT_EQ(game.adNetwork().interstitial(), platform::SandboxAdNetwork::Interstitial::None);
    // The same point as before now reaches the floor, which shows that the earlier tap was held
    // back by the interstitial and did not simply miss.
    tapScreen({640, 360});
    EXPECT_EQ(floorTaps(), 1);
    // The banner strip at the bottom takes a tap on it, not the field.
    const platform::ScreenRect banner = game.adNetwork().bannerRect();
    // Screen y grows upwards from the bottom edge, so a top edge below 100 means the strip lies at
    // the foot of the screen, well away from the tap at y = 360.
    EXPECT_LT(banner.y + banner.h, 100);
    tapScreen(banner.centre());
    EXPECT_EQ(floorTaps(), 1);
}

// The test adverts speak the player's language, as the game's own texts do.
TEST_F(TestAdverts, SayWhatTheyAreInThePlayersLanguage) {
    ASSERT_TRUE(game.engine().setLanguage("de"));
    game.adNetwork().initialize("b", "i");
    game.adNetwork().showBannerRelative(engine::BannerSize::Standard,
                                        engine::ScreenPosition::BottomCenter, 0, "defaultBanner");
    game.adNetwork().loadInterstitial();
    ASSERT_EQ(game.adNetwork().finishLoading(), "");
    game.adNetwork().showInterstitial();
    game.frame();
    for (const char* text :
         {"Test-Werbebanner|", "TEST-VOLLBILDWERBUNG|", "Schließen, um zum Spiel zurückzukehren|"})
        EXPECT_NE(drawn().find(text), std::string::npos) << drawn();
    // Closes the interstitial before the video starts, so the two full-screen adverts are not up
    // together.
    tapScreen(game.adNetwork().interstitialClose().centre());

    game.videoAds().initialize("1", true);
    ASSERT_TRUE(game.videoAds().makeReady());
    game.videoAds().show(std::nullopt, {});
    game.frame();
    for (const char* text : {"TEST-VIDEOWERBUNG|", "Belohnung in 5 Sekunden|", "Überspringen|",
                             "Überspringen bringt keine Belohnung|"})
        EXPECT_NE(drawn().find(text), std::string::npos) << drawn();
    game.seconds(platform::SandboxVideoAds::kVideoSeconds - 0.9f);
    EXPECT_NE(drawn().find("Belohnung in 1 Sekunde|"), std::string::npos) << drawn();
    game.seconds(1);
    for (const char* text :
         {"Video zu Ende|", "Belohnung verdient: schließen zum Abholen|", "Schließen|"})
        EXPECT_NE(drawn().find(text), std::string::npos) << drawn();
}

TEST_F(TestAdverts, ScriptLinesAnswerTheAdvertsOrSayWhyNot) {
    // The host hands the runner pointers to the game's own advert services, so a script line acts
    // on the same objects the test looks at.
    app::ScriptHost host;
    host.videoAds = &game.videoAds();
    host.adNetwork = &game.adNetwork();
    app::ScriptRunner runner(game.engine(), 60, host);
    // Parses the text as a script named ads.script, which is where the "ads.script:1:" in the
    // expected messages comes from.
    auto run = [&runner](const std::string& text) {
        runner.run(app::parseScript("ads.script", text));
    };
    // No service has been initialized and no advert is showing, so each of these lines has to fail
    // with its own reason.
    for (const auto& [line, message] : std::vector<std::pair<std::string, std::string>>{
             {"ad ready", "ads.script:1: ad ready: the video advert service has not been started"},
             {"ad finished", "ad finished: no video advert is on screen"},
             {"ad loaded", "ad loaded: the advert network has not been started"},
             {"ad closed", "ad closed: no interstitial is on screen"}}) {
        try {
            run(line);
            // ADD_FAILURE records the failure and goes on, so the remaining lines are still tried.
            ADD_FAILURE() << "accepted " << line;
        } catch (const app::ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    game.videoAds().initialize("1", true);
    std::optional<engine::ShowResult> result;
    run("ad ready");
    // The callback writes into `result`, which must already be filled when the script line "ad
    // skipped" returns, as no frame runs in between.
    game.videoAds().show(std::nullopt, {[&result](engine::ShowResult r) { result = r; }});
    run("ad skipped");
    EXPECT_EQ(result, engine::ShowResult::Skipped);
}

// In a player's window the test adverts load by themselves after a short wait.
TEST(InteractiveTestAdverts, AVideoAndAnInterstitialLoadAfterAShortWait) {
    platform::PlatformLog log;
    platform::SandboxVideoAds video(platform::SandboxMode::Interactive, log);
    platform::SandboxAdNetwork network(platform::SandboxMode::Interactive, log);
    engine::Input input;
    // Drives both services by hand in steps of 0.1 seconds, without a game around them; the input
    // stays empty throughout.
    auto run = [&](float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) {
            video.beginFrame(0.1f, input);
            network.beginFrame(0.1f, input);
        }
    };
    int loaded = 0;
    auto sub = network.subscribe(engine::AdKind::Interstitial,
                                 [&loaded](const std::string& name, const std::string&) {
                                     loaded += name == engine::AdEvents::kLoaded;
                                 });
    video.initialize("1", true);
    network.initialize("b", "i");
    network.loadInterstitial();
    // Stops half a second short of the loading time, and the next run goes half a second past it.
    // The interstitial has to become ready within the same window, although the constant belongs
    // to the video adverts.
    run(platform::SandboxVideoAds::kLoadSeconds - 0.5f);
    EXPECT_FALSE(video.isReady(std::nullopt));
    EXPECT_FALSE(network.isInterstitialReady());
    run(1);
    EXPECT_TRUE(video.isReady(std::nullopt));
    EXPECT_TRUE(network.isInterstitialReady());
    EXPECT_EQ(loaded, 1);

    // After a video, the next one loads again.
    video.show(std::nullopt, {});
    // Showing the video uses it up, so after its end none is ready until a full loading time has
    // passed again. No second initialize() is needed for that.
    ASSERT_TRUE(video.end(engine::ShowResult::Skipped));
    EXPECT_FALSE(video.isReady(std::nullopt));
    run(platform::SandboxVideoAds::kLoadSeconds + 0.5f);
    EXPECT_TRUE(video.isReady(std::nullopt));
}

class FocusProbe final : public engine::Component {
public:
    static void describe(engine::Fields<FocusProbe>&) {}
    void onApplicationFocus(bool hasFocus) override { heard.push_back(hasFocus); }
    std::vector<bool> heard;
};

TEST(ApplicationFocus, ComponentsHearOfEachChangeOnceAtTheNextFrame) {
    TestGame game(1, false, [](engine::ComponentRegistry& r) { r.add<FocusProbe>("FocusProbe"); });
    game.addScene("Probe",
                  R"({"objects": [{"name": "P", "components": [{"type": "FocusProbe"}]}]})");
    game.load("Probe");
    game.frame();
    // This reference points into the component, so it holds only while the Probe scene stays
    // loaded.
    auto& heard = game.component<FocusProbe>("P")->heard;
    game.engine().setApplicationFocus(false);
    EXPECT_TRUE(heard.empty());
    // Reports the same state again before a frame has run. Two frames later the component must
    // have heard a single false.
    game.engine().setApplicationFocus(false);
    game.frames(2);
    EXPECT_EQ(heard, std::vector<bool>{false});
    game.engine().setApplicationFocus(true);
    game.frame();
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST(DeveloperKeys, APlayersWindowHasNoMoneyKey) {
    for (bool developer : {true, false}) {
        SCOPED_TRACE(developer ? "with --dev or headless" : "a player's window");
        // Each pass builds a game of its own, so the money gained in the first pass does not carry
        // over into the second.
        TestGame game(1, false, {},
                      [developer](engine::EngineConfig& c) { c.developerKeys = developer; });
        game.load("GameLevel-02");
        game.seconds(0.5f);
        // Read after the level has run for half a second, so the comparison below covers the key
        // press and not the start of the level.
        const int before = game.level().money();
        game.key(engine::Key::M);
        EXPECT_EQ(game.level().money(), before + (developer ? 1000 : 0));
    }
}

}  // namespace
