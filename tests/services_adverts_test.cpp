// Adverts: the video button shows only while a video is ready and grants one
// energy for a finished one; the initialiser starts the video service once; the
// advert manager keeps a banner up, shows the first interstitial as it loads,
// and grants energy only for a reported reward, once per video.
#include <gtest/gtest.h>

#include <thread>

#include "engine/box_collider.hpp"
#include "engine/game_object.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/text_label.hpp"
#include "services/ad_manager.hpp"
#include "services/rewarded_video_button.hpp"
#include "shared/player_profile.hpp"
#include "support/test_game.hpp"

namespace {

using engine::AdEvents;
using engine::AdKind;
using engine::ShowResult;
using platform::SandboxAdNetwork;

constexpr const char* kCamera = R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera"}]})";

// What the start-up scene holds for the whole run.
std::string bootScene(const std::string& gameId = "4917531") {
    return std::string(R"({"objects": [)") + kCamera + R"(,
    {"name": "VideoAds", "components": [{"type": "AdServiceInitializer", "androidGameId": ")" +
           gameId + R"("}]},
    {"name": "Adverts", "tag": "AdManager", "components": [{"type": "AdManager"}]}]})";
}

// A menu with the video button and a label on it.
constexpr const char* kMenu = R"({"objects": [
    {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "BtnVideoAd", "position": [1, 1, 0],
     "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider", "size": [1, 1, 0.2]},
                    {"type": "RewardedVideoButton"}],
     "children": [{"name": "Plus", "components": [{"type": "TextLabel", "text": "+1"}]}]}]})";

class Adverts : public ::testing::Test {
protected:
    void SetUp() override {
        game.addScene("Boot", bootScene());
        game.addScene("AdMenu", kMenu);
        game.load("Boot");
        game.frame();
        game.load("AdMenu");
        game.frame();
    }

    int energy() { return game.profile().getInt(game::PlayerProfile::kPlayerEnergy); }
    engine::GameObject* button() { return game.findAny("BtnVideoAd"); }
    bool buttonShown() {
        engine::GameObject* b = button();
        return b->getComponent<engine::SpriteRenderer>()->visible &&
               b->getComponent<engine::BoxCollider>()->enabled() &&
               game.component<engine::TextLabel>("Plus")->visible;
    }
    // A ready video, then a tap on the button.
    void watch() {
        ASSERT_TRUE(game.videoAds().makeReady());
        game.frame();
        game.tapObject("BtnVideoAd");
    }

    TestGame game;
};

TEST_F(Adverts, TheVideoButtonIsHiddenAndUntappableUntilAVideoIsReady) {
    game.frames(10);
    EXPECT_FALSE(buttonShown());
    game.tapAt(1, 1);
    EXPECT_EQ(game.videoAds().showRequests(), 0);

    ASSERT_TRUE(game.videoAds().makeReady());
    game.frame();  // the first frame the service reports it
    EXPECT_TRUE(buttonShown());
}

TEST_F(Adverts, AFinishedVideoGrantsOneEnergyAndReloadsTheMenu) {
    game.profile().setInt(game::PlayerProfile::kPlayerEnergy, 4);
    const engine::ObjectRef before = button()->ref();
    watch();
    ASSERT_EQ(game.videoAds().showRequests(), 1);
    ASSERT_TRUE(game.videoAds().showing());
    game.frame();
    EXPECT_FALSE(buttonShown()) << "no second video while one plays";

    ASSERT_TRUE(game.videoAds().end(ShowResult::Finished));
    EXPECT_EQ(energy(), 4) << "the answer comes in a later frame";
    game.frame();
    EXPECT_EQ(energy(), 5);
    EXPECT_TRUE(game.logContains("Video completed. User rewarded 1 energy."));
    EXPECT_FALSE(before) << "the menu was loaded again";
}

TEST_F(Adverts, AVideoWatchedWhileTheMenuReloadedStillPays) {
    game.profile().setInt(game::PlayerProfile::kPlayerEnergy, 4);
    watch();
    game.engine().scenes().reloadActive();  // e.g. a purchase handed over meanwhile
    game.frame();
    ASSERT_TRUE(game.videoAds().end(ShowResult::Finished));
    game.frame();
    EXPECT_EQ(energy(), 5);
}

TEST_F(Adverts, SkippedAndFailedVideosGrantNothing) {
    const struct {
        ShowResult result;
        const char* line;
    } cases[] = {{ShowResult::Skipped, "Video was skipped."},
                 {ShowResult::Failed, "Video failed to show."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::showResultName(c.result));
        game.profile().setInt(game::PlayerProfile::kPlayerEnergy, 4);
        game.seconds(1);  // the button's gate is open again
        watch();
        const engine::ObjectRef before = button()->ref();
        ASSERT_TRUE(game.videoAds().end(c.result));
        game.frames(2);
        EXPECT_EQ(energy(), 4);
        EXPECT_TRUE(game.logContains(c.line));
        EXPECT_TRUE(before) << "nothing reloads";
    }
}

TEST_F(Adverts, TwoTapsWithinASecondMakeOneShowRequest) {
    watch();
    ASSERT_TRUE(game.videoAds().end(ShowResult::Skipped));
    ASSERT_TRUE(game.videoAds().makeReady());
    game.frame();
    game.tapObject("BtnVideoAd");  // well inside the second after the first tap
    EXPECT_EQ(game.videoAds().showRequests(), 1);

    game.seconds(1);
    game.tapObject("BtnVideoAd");
    EXPECT_EQ(game.videoAds().showRequests(), 2);
}

TEST_F(Adverts, TheVideoCoversTheGameUntilItEnds) {
    watch();
    const platform::ScreenRect skip = game.videoAds().skipButton();
    // A tap on the skip button skips; the button behind the video never hears it.
    game.engine().input().beginFrame();
    game.engine().input().fingerDown(0, skip.centre());
    game.engine().step(game.frameTime());
    game.engine().input().beginFrame();
    game.engine().input().fingerUp(0, skip.centre());
    game.engine().step(game.frameTime());
    EXPECT_FALSE(game.videoAds().showing());
    game.frame();
    EXPECT_TRUE(game.logContains("Video was skipped."));
}

TEST(AdServiceInitializerTest, StartsTheServiceOnceAndOnlyWithAGameId) {
    {
        TestGame game;
        game.addScene("Boot", bootScene(""));
        game.load("Boot");
        game.frame();
        EXPECT_FALSE(game.videoAds().isInitialized());
        EXPECT_TRUE(game.logContains("cannot be initialised: the game id is null or empty"));
    }
    TestGame game;
    game.addScene("Boot", bootScene());
    game.load("Boot");
    game.frame();
    EXPECT_TRUE(game.videoAds().isInitialized());
    EXPECT_TRUE(game.logContains("with game id 4917531, test mode enabled."));
    // Loading the start-up scene again makes a second copy: it only logs.
    game.load("Boot");
    game.frame();
    EXPECT_TRUE(game.logContains("The video advert service is already initialised."));
}

class AdManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.addScene("Boot", bootScene());
        game.addScene("Field", std::string(R"({"objects": [)") + kCamera + "]}");
        game.load("Boot");
        game.frame();
        // Grants reload the active scene; the start-up scene must not be it.
        game.load("Field");
        game.frame();
        manager = game.component<game::AdManager>("Adverts");
        ASSERT_NE(manager, nullptr);
    }
    int energy() { return game.profile().getInt(game::PlayerProfile::kPlayerEnergy); }

    TestGame game;
    game::AdManager* manager = nullptr;
};

TEST_F(AdManagerTest, KeepsABannerUpAndShowsTheFirstInterstitialOnceLoaded) {
    EXPECT_TRUE(game.adNetwork().bannerShown());
    EXPECT_EQ(game.adNetwork().interstitial(), SandboxAdNetwork::Interstitial::Loading);
    game.frames(5);
    EXPECT_EQ(game.adNetwork().interstitialsShown(), 0);

    ASSERT_EQ(game.adNetwork().finishLoading(), "");
    game.frame();
    EXPECT_EQ(game.adNetwork().interstitial(), SandboxAdNetwork::Interstitial::Showing);
    EXPECT_TRUE(game.logContains("handler onInterstitialEvent---onAdLoaded   "));
    EXPECT_TRUE(game.logContains("handler onBannerEvent---onAdLoaded   defaultBanner"));

    // Closed, and no new one asked for: a later request only logs.
    ASSERT_EQ(game.adNetwork().closeInterstitial(), "");
    game.frame();
    manager->showInterstitial();
    EXPECT_TRUE(game.logContains("Request for Full AD."));
    EXPECT_EQ(game.adNetwork().interstitialsShown(), 1);
}

TEST_F(AdManagerTest, OnlyAReportedRewardGrantsEnergyAndOnlyOncePerVideo) {
    game.profile().setInt(game::PlayerProfile::kPlayerEnergy, 3);
    for (const char* name :
         {"onAdClicked", "onAdClosed", "onAdFailedToLoad", "onRewardedVideo", "anything", ""}) {
        game.adNetwork().sendEvent(AdKind::RewardedVideo, name, "reward");
    }
    game.frames(2);
    EXPECT_EQ(energy(), 3);
    EXPECT_TRUE(game.logContains("handler onRewardedVideoEvent---anything   reward"));

    game.adNetwork().sendEvent(AdKind::RewardedVideo, AdEvents::kRewarded, "energy 1");
    game.adNetwork().sendEvent(AdKind::RewardedVideo, AdEvents::kRewarded, "energy 1");
    game.frames(2);
    EXPECT_EQ(energy(), 24);
    EXPECT_EQ(manager->playerEnergy, 24);
    EXPECT_TRUE(game.logContains("The same rewarded video was reported again"));

    // The next video is shown, then rewarded.
    game.adNetwork().sendEvent(AdKind::RewardedVideo, AdEvents::kShown, "");
    game.adNetwork().sendEvent(AdKind::RewardedVideo, AdEvents::kRewarded, "energy 1");
    game.frame();
    EXPECT_EQ(energy(), 45);
}

TEST_F(AdManagerTest, EventsFromAnotherThreadReachTheGameOnItsOwnThread) {
    game.profile().setInt(game::PlayerProfile::kPlayerEnergy, 3);
    std::thread::id heardOn;
    auto probe = game.adNetwork().subscribe(AdKind::RewardedVideo,
                                            [&heardOn](const std::string&, const std::string&) {
                                                heardOn = std::this_thread::get_id();
                                            });
    std::thread network([this] {
        game.adNetwork().sendEvent(AdKind::RewardedVideo, AdEvents::kRewarded, "energy 1");
    });
    network.join();
    EXPECT_EQ(energy(), 3) << "nothing happens outside a frame";
    game.frame();
    EXPECT_EQ(heardOn, std::this_thread::get_id());
    EXPECT_EQ(energy(), 24);
}

TEST_F(AdManagerTest, AGoneManagerHearsNoMoreEvents) {
    game.engine().destroy(game.findAny("Adverts")->transform().gameObject());
    game.frame();
    game.profile().setInt(game::PlayerProfile::kPlayerEnergy, 3);
    game.adNetwork().sendEvent(AdKind::RewardedVideo, AdEvents::kRewarded, "");
    game.frame();
    EXPECT_EQ(energy(), 3);
}

}  // namespace

// A desktop without an advert network, as shipped: no banner or interstitial
// is asked for anywhere, the menu never offers a video, and pausing a level
// (which asks for an interstitial) just pauses.
TEST(DesktopWithoutAdverts, TheShippedGameShowsNoAdvertAndPlaysOn) {
    TestGame game(TestGame::WithoutAdverts{});
    game.load("Startup");
    game.seconds(3);
    ASSERT_EQ(game.engine().scenes().activeName(), "Menu");
    engine::GameObject* video = game.findAny("BtnVideoAd");
    ASSERT_NE(video, nullptr);
    game.seconds(5);  // longer than a stand-in takes to have a video ready
    EXPECT_FALSE(video->getComponent<engine::SpriteRenderer>()->visible);
    EXPECT_FALSE(video->getComponent<engine::BoxCollider>()->enabled());

    game.load("GameLevel-01");
    game.startLevel();
    game.seconds(1);
    game.tapObject("PauseBtn");
    game.seconds(1);
    ASSERT_NE(game.find("ResumeBtn"), nullptr);
    game.tapObject("ResumeBtn");
    game.seconds(1.5f);
    EXPECT_EQ(game.find("ResumeBtn"), nullptr);
    EXPECT_FALSE(game.logContains("Test banner advert"));
    EXPECT_EQ(game.adNetwork().interstitialsShown(), 0);
    EXPECT_FALSE(game.adNetwork().bannerShown());
}
