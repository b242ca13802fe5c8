// Sharing and rating: a share waits for its screenshot to be written, carries
// the game's line of text, saves a new picture each time and says so, and
// says plainly when the picture could not be taken; the rate button opens the
// store page once per tap, and only for a package name of the store's form.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/device.hpp"
#include "services/rate_us.hpp"
#include "services/sharing_system.hpp"
#include "shared/tap_pattern.hpp"
#include "support/test_game.hpp"

namespace {

namespace fs = std::filesystem;

constexpr const char* kScene = R"({"objects": [
    {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "ShareButton", "position": [2, 0, 0],
     "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider", "size": [1, 1, 0.2]},
                    {"type": "AudioSource"},
                    {"type": "SharingSystem", "gameTitle": "Moo Valley", "cameraSfx": "sfx_camera"}]},
    {"name": "BtnRate", "position": [-2, 0, 0],
     "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider", "size": [1, 1, 0.2]},
                    {"type": "RateUs"}]}]})";

class Sharing : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(TestGame::picturesRoot());
        shot = game.device().persistentDataPath() + "/gameshot.png";
        fs::create_directories(game.device().persistentDataPath());
        fs::remove(shot);
        game.addScene("Sharing", kScene);
        game.load("Sharing");
        game.frame();
    }
    void TearDown() override { fs::remove_all(TestGame::picturesRoot()); }

    // What the renderer does after the frame: the picture is written.
    void serveCapture(bool saved) {
        if (saved) std::ofstream(shot, std::ios::binary) << "\x89PNG picture";
        game.device().screenshotTaken(game::SharingSystem::kShotFile, saved);
    }

    TestGame game;
    std::string shot;
};

TEST_F(Sharing, AShareWaitsForThePictureAndCarriesTheGamesLine) {
    game.tapObject("ShareButton");
    ASSERT_EQ(game.device().screenshotRequests(), std::vector<std::string>{"gameshot.png"});
    game.seconds(3);  // a slow capture: nothing is shared before the picture is there
    EXPECT_EQ(game.sharing().shares(), 0);

    serveCapture(true);
    game.frame();
    ASSERT_EQ(game.sharing().shares(), 1);
    const auto& shared = game.sharing().lastShared();
    EXPECT_EQ(shared.image, shot);
    EXPECT_EQ(shared.subject, "Moo Valley");
    EXPECT_EQ(shared.title, "Moo Valley");
    EXPECT_EQ(shared.message, "I'm enjoying Moo Valley !!");
    EXPECT_TRUE(game.logContains("Save Completed!!"));
    EXPECT_TRUE(game.logContains("File exist : True"));

    // The picture lands in the pictures folder, and the notice says where.
    const std::string saved = game.sharing().lastSaved();
    EXPECT_EQ(fs::path(saved).parent_path(), fs::path(TestGame::picturesRoot()) / "Farmstead");
    EXPECT_TRUE(fs::is_regular_file(saved));
    EXPECT_NE(game.sharing().notice().find(fs::path(saved).filename().string()), std::string::npos);
}

TEST_F(Sharing, APictureThatCannotBeTakenIsReportedAndNothingIsShared) {
    game.tapObject("ShareButton");
    serveCapture(false);
    game.frame();
    EXPECT_EQ(game.sharing().shares(), 0);
    EXPECT_TRUE(game.logContains("Share failed: the screenshot could not be written."));
    EXPECT_NE(game.sharing().notice().find("Could not share"), std::string::npos);

    // A capture nobody serves gives up after the time limit, not before.
    game.seconds(2);
    game.tapObject("ShareButton");
    game.seconds(game::SharingSystem::kCaptureTimeLimit - 0.5f);
    EXPECT_FALSE(game.logContains("not written in time"));
    game.seconds(1);
    EXPECT_TRUE(game.logContains("Share failed: the screenshot was not written in time."));
    EXPECT_EQ(game.sharing().shares(), 0);
}

TEST_F(Sharing, ASecondTapWithinTwoSecondsIsIgnored) {
    game.tapObject("ShareButton");
    game.seconds(1.5f);
    game.tapObject("ShareButton");
    EXPECT_EQ(game.device().screenshotRequests().size(), 1u);
    game.seconds(0.5f);
    game.tapObject("ShareButton");
    EXPECT_EQ(game.device().screenshotRequests().size(), 2u);
}

TEST(SandboxShareTest, EveryShareIsANewFile) {
    const fs::path root = fs::path(TestGame::picturesRoot()) / "fresh";
    fs::remove_all(root);
    fs::create_directories(root);
    const std::string picture = (root / "shot.png").string();
    std::ofstream(picture) << "png";
    platform::PlatformLog log;
    platform::SandboxShare share(log, root.string());
    share.shareImage(picture, "T", "T", "text");
    const std::string first = share.lastSaved();
    share.shareImage(picture, "T", "T", "text");
    EXPECT_NE(share.lastSaved(), first);
    EXPECT_TRUE(fs::is_regular_file(first));
    EXPECT_TRUE(fs::is_regular_file(share.lastSaved()));

    // A missing picture is a plain failure, not an empty file.
    share.shareImage((root / "nothing.png").string(), "T", "T", "text");
    EXPECT_TRUE(share.lastSaved().empty());
    EXPECT_NE(share.notice().find("Could not share the picture"), std::string::npos);
    fs::remove_all(root);
}

TEST_F(Sharing, EachRateTapOpensTheStorePageOnce) {
    game.tapObject("BtnRate");
    game.frame();
    EXPECT_EQ(game.device().openedUrls(),
              std::vector<std::string>{"market://details?id=org.farmstead.game"});
    game.tapObject("BtnRate");
    EXPECT_EQ(game.device().openedUrls().size(), 2u);
    EXPECT_TRUE(game.logContains("Ready to Rate!"));
}

TEST_F(Sharing, ThePageIsOpenedOnlyForAPackageNameOfTheStoresForm) {
    for (const char* bad : {"", "org.farm stead", "org.farm&id=x", "org..farm", ".org.farm",
                            "org.farm.", "1org.farm", "org.9farm", "org/../farm", "org.farm?x"}) {
        SCOPED_TRACE(bad);
        game.component<game::RateUs>("BtnRate")->packageName = bad;
        game.tapObject("BtnRate");
        EXPECT_TRUE(game.device().openedUrls().empty());
        EXPECT_TRUE(game.logContains("The store page is not opened"));
    }
    for (const char* good : {"org.farmstead.game", "com.a_b.C9", "farm"}) {
        EXPECT_TRUE(game::RateUs::isPackageName(good)) << good;
    }
}

}  // namespace
