// The pause page and the advert manager on the shipped first level: every
// pause asks for an interstitial, which shows only when one is ready; a level
// without an advert manager asks nothing; losing focus pauses a running level;
// R restarts only where the developer keys are on.
#include <gtest/gtest.h>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "level/pause_manager.hpp"
#include "support/test_game.hpp"

using game::PauseManager;
using platform::SandboxAdNetwork;

namespace {

// Stands for a network that finishes loading on its own thread: ready at once,
// its event delivered only at the start of the next frame.
class LoadsMidFrame final : public engine::Component {
public:
    static void describe(engine::Fields<LoadsMidFrame>&) {}
    void update() override {
        if (network && loadNow) network->finishLoading();
        loadNow = false;
    }
    SandboxAdNetwork* network = nullptr;
    bool loadNow = false;
};

constexpr const char* kBoot = R"({"objects": [
    {"name": "Adverts", "tag": "AdManager", "components": [{"type": "AdManager"}]},
    {"name": "Network", "survivesLoad": true, "components": [{"type": "LoadsMidFrame"}]}]})";

class PauseAdverts : public ::testing::Test {
protected:
    PauseAdverts()
        : game(1, false,
               [](engine::ComponentRegistry& r) { r.add<LoadsMidFrame>("LoadsMidFrame", -100); }) {}

    void openLevel(bool withAdverts) {
        if (withAdverts) {
            game.addScene("Boot", kBoot);
            game.load("Boot");
            game.frame();
            loader = game.component<LoadsMidFrame>("Network");
            loader->network = &game.adNetwork();
        }
        game.load("GameLevel-01");
        game.seconds(0.1f);  // opens paused behind the start panel
    }
    int requests() {
        int n = 0;
        for (const auto& line : game.engine().log().lines())
            n += line.text == "Request for Full AD.";
        return n;
    }

    TestGame game;
    LoadsMidFrame* loader = nullptr;
};

TEST_F(PauseAdverts, EveryPauseAsksAndOnlyAReadyInterstitialShows) {
    openLevel(true);
    EXPECT_EQ(requests(), 1) << "the opening pause asks too";
    EXPECT_EQ(game.adNetwork().interstitialsShown(), 0) << "none had loaded yet";
    game.tapObject("StartBtn");

    loader->loadNow = true;  // ready in the very frame P pauses the level
    game.key(engine::Key::P);
    EXPECT_TRUE(game.level().isPaused);
    EXPECT_EQ(requests(), 2);
    EXPECT_EQ(game.adNetwork().interstitialsShown(), 1);
    EXPECT_EQ(game.adNetwork().interstitial(), SandboxAdNetwork::Interstitial::Showing);

    ASSERT_EQ(game.adNetwork().closeInterstitial(), "");
    game.frame();
    game.key(engine::Key::P);  // resume
    game.key(engine::Key::P);  // pause again: nothing is ready
    EXPECT_EQ(requests(), 3);
    EXPECT_EQ(game.adNetwork().interstitialsShown(), 1);
}

TEST_F(PauseAdverts, ALevelWithoutAnAdvertManagerAsksForNone) {
    openLevel(false);
    game.tapObject("StartBtn");
    game.key(engine::Key::P);
    EXPECT_TRUE(game.level().isPaused);
    EXPECT_EQ(requests(), 0);
}

TEST_F(PauseAdverts, LosingFocusPausesARunningLevelAndRegainingItDoesNotResume) {
    openLevel(false);
    // Already paused behind the start panel: losing focus leaves it so.
    game.engine().setApplicationFocus(false);
    game.frame();
    EXPECT_TRUE(game.level().isPaused);
    game.engine().setApplicationFocus(true);
    game.frame();

    game.tapObject("StartBtn");
    ASSERT_FALSE(game.level().isPaused);
    game.engine().setApplicationFocus(false);
    game.frame();
    EXPECT_TRUE(game.level().isPaused);
    EXPECT_TRUE(game.find("PausePlane") != nullptr);
    game.engine().setApplicationFocus(true);
    game.seconds(1);
    EXPECT_TRUE(game.level().isPaused) << "the player resumes when ready";
}

TEST(PauseKeys, RRestartsOnlyWithTheDeveloperKeys) {
    TestGame game(1, false, {}, [](engine::EngineConfig& c) { c.developerKeys = false; });
    game.load("GameLevel-01");
    game.seconds(0.1f);
    const engine::ObjectRef page = game.findAny("PauseManager")->ref();
    game.key(engine::Key::R);
    game.frame();
    EXPECT_TRUE(page) << "a player's R does not restart the level";
}

}  // namespace
