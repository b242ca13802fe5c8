// Nothing bought is ever lost or granted twice: a failed write or a kill at
// every write point of a purchase, transaction ids that never repeat, a
// purchase left from an earlier run delivered at start-up, rewards that reach
// a level being played, and energy spent from what is stored now.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/text_label.hpp"
#include "menus/iap_manager.hpp"
#include "menus/music_player.hpp"
#include "platform/sqlite_profile_store.hpp"
#include "services/ad_manager.hpp"
#include "services/ad_service_initializer.hpp"
#include "shared/player_profile.hpp"
#include "support/faulty_profile_store.hpp"
#include "support/test_game.hpp"

namespace {

namespace fs = std::filesystem;
using Answer = platform::SandboxStore::Answer;
using Fault = FaultyProfileStore::Fault;

constexpr int kStartEnergy = 7;
constexpr int kPack = 20;

int countKeys(const engine::ProfileStore& store, const std::string& prefix) {
    int n = 0;
    for (const auto& e : store.entries()) n += e.key.rfind(prefix, 0) == 0;
    return n;
}

// One run of the game on the profile file, opened on the shop (whose own
// purchase manager starts the store and hears what is still pending).
class GameRun {
public:
    explicit GameRun(const std::string& path) : file_(path, log_), faulty_(file_) {
        game_ = std::make_unique<TestGame>(1, false, TestGame::Registration{},
                                           TestGame::Configuration{}, &faulty_);
        game_->load("Shop");
        game_->frames(2);
    }
    // Buys the energy pack; `fault` strikes at write point `point` of the
    // purchase, counted from the player's "Buy". False when the shop did not
    // get as far as asking.
    bool buyEnergy(Fault fault = Fault::None, int point = 0) {
        game_->tapObject("BuyEnergy");
        game_->seconds(0.3f);
        game_->tapObject("BuyEnergyItem-01");
        game_->seconds(0.3f);
        if (!game_->store().purchaseWaiting()) return false;
        faulty_.arm(fault, point);
        game_->store().answer(Answer::Complete);
        game_->frames(3);
        return true;
    }
    int energy() const { return file_.getInt(game::PlayerProfile::kPlayerEnergy); }
    int granted() const { return countKeys(file_, game::IAPManager::kGrantedPrefix); }
    std::size_t pending() { return game_->store().pendingPurchases().size(); }
    std::size_t completed() { return game_->store().completedPurchases().size(); }
    const FaultyProfileStore& faults() const { return faulty_; }
    TestGame& game() { return *game_; }

private:
    platform::PlatformLog log_;
    platform::SqliteProfileStore file_;
    FaultyProfileStore faulty_;
    std::unique_ptr<TestGame> game_;
};

class PurchaseFaults : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("farm_purchase_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A fresh profile holding kStartEnergy.
    std::string freshProfile(int n) {
        const std::string path = (dir_ / ("profile-" + std::to_string(n) + ".db")).string();
        platform::PlatformLog log;
        platform::SqliteProfileStore(path, log).setInt(game::PlayerProfile::kPlayerEnergy,
                                                       kStartEnergy);
        return path;
    }

    // The game starts again (as often as the player likes) after the fault:
    // a purchase the player never saw go through is bought again. Whatever
    // happened, the player ends with exactly one pack and the store with
    // nothing pending.
    void expectGrantedOnce(const std::string& path, const std::string& what) {
        bool boughtAgain = false;
        {
            GameRun restart(path);
            // Only a purchase the store never recorded (the player was told
            // it failed, or the game died first) may be bought again.
            if (restart.granted() == 0 && restart.pending() == 0 && restart.completed() == 0) {
                boughtAgain = true;
                ASSERT_TRUE(restart.buyEnergy()) << what;
            }
        }
        GameRun last(path);
        EXPECT_EQ(last.energy(), kStartEnergy + kPack) << what;
        EXPECT_EQ(last.granted(), 1) << what;
        EXPECT_EQ(last.pending(), 0u) << what;
        if (!HasFailure()) {
            std::cout << what << (boughtAgain ? " (nothing bought, bought again)" : "")
                      << ": granted once\n";
        }
    }

    fs::path dir_;
};

}  // namespace

// The write points of one purchase, as the store and the game make them.
TEST_F(PurchaseFaults, APurchaseIsGrantedOnceWhicheverWriteFails) {
    int points = 0;
    std::vector<std::string> names;
    {
        GameRun counting(freshProfile(0));
        ASSERT_TRUE(counting.buyEnergy());
        points = counting.faults().points();
        names = counting.faults().pointNames();
        EXPECT_EQ(counting.energy(), kStartEnergy + kPack);
    }
    // The store's record, the grant with its record, the store's consumption.
    ASSERT_GE(points, 3);
    for (int point = 1; point <= points; ++point) {
        const std::string path = freshProfile(point);
        const std::string what = "write point " + std::to_string(point) + " (" +
                                 names[static_cast<std::size_t>(point - 1)] + ") fails";
        {
            GameRun faulty(path);
            ASSERT_TRUE(faulty.buyEnergy(Fault::Fail, point)) << what;
            // A failed write is never silent: the banner says so.
            EXPECT_NE(faulty.game().engine().profile().writeProblem(), "") << what;
            EXPECT_LE(faulty.energy(), kStartEnergy + kPack) << what;
        }
        expectGrantedOnce(path, what);
    }
}

TEST_F(PurchaseFaults, APurchaseIsGrantedOnceWhereverTheGameIsKilled) {
    int points = 0;
    {
        GameRun counting(freshProfile(0));
        ASSERT_TRUE(counting.buyEnergy());
        points = counting.faults().points();
    }
    // Killed just before each write point, and after the last one.
    for (int point = 1; point <= points + 1; ++point) {
        const std::string path = freshProfile(point);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            {
                GameRun doomed(path);
                doomed.buyEnergy(Fault::KillBefore, point);
            }
            // Past the last point the kill comes once the run is over.
            std::raise(SIGKILL);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << point;
        const std::string what = point <= points
                                     ? "kill -9 before write point " + std::to_string(point)
                                     : "kill -9 after the last write point";
        expectGrantedOnce(path, what);
    }
}

// A counter that is missing, damaged or behind (its write lost) never hands
// out an id the game has already granted; at the end of its range the store
// refuses rather than start again.
TEST(SandboxStore, TransactionIdsNeverRepeat) {
    struct Case {
        const char* what;
        std::function<void(engine::ProfileStore&)> next;
        bool bought;
    };
    constexpr int kTop = std::numeric_limits<int>::max();
    const Case cases[] = {
        {"missing", [](engine::ProfileStore&) {}, true},
        {"zero", [](engine::ProfileStore& p) { p.setInt("sandboxStore.nextTransaction", 0); },
         true},
        {"negative", [](engine::ProfileStore& p) { p.setInt("sandboxStore.nextTransaction", -4); },
         true},
        {"text",
         [](engine::ProfileStore& p) { p.setString("sandboxStore.nextTransaction", "many"); },
         true},
        {"behind", [](engine::ProfileStore& p) { p.setInt("sandboxStore.nextTransaction", 3); },
         true},
        {"at the top",
         [](engine::ProfileStore& p) { p.setInt("sandboxStore.nextTransaction", kTop); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame game;
        game.profile().setInt("PlayerEnergy", kStartEnergy);
        // Eight purchases made and granted before.
        std::string completed;
        for (int id = 1; id <= 8; ++id) {
            game.profile().setInt("grantedPurchase.sandbox-" + std::to_string(id), 1);
            completed += "sandbox-" + std::to_string(id) + " coin.coin\n";
        }
        game.profile().setString(platform::SandboxStore::kCompletedKey, completed);
        c.next(game.profile());
        game.load("Shop");
        game.frames(2);
        game.engine().store()->purchase("coin.energy1");
        ASSERT_TRUE(game.store().answer(Answer::Complete));
        game.frames(2);
        EXPECT_EQ(game.profile().getInt("PlayerEnergy"), kStartEnergy + (c.bought ? kPack : 0));
        EXPECT_FALSE(game.logContains("was granted before"));
        if (!c.bought) {
            EXPECT_TRUE(game.logContains("PurchaseFailureReason: Unknown"));
            EXPECT_TRUE(game.store().pendingPurchases().empty());
        }
    }
}

// A purchase an earlier run left pending is granted as the game starts, and
// the objects of the start-up scene stay single: one music player, one
// advert manager, so the next advert reward is granted once.
TEST(StartUpDelivery, APendingPurchaseIsGrantedWithoutLoadingTheStartUpSceneAgain) {
    TestGame game;
    game.profile().setInt("PlayerEnergy", 5);
    game.profile().setString(platform::SandboxStore::kPendingKey, "sandbox-4 coin.energy1\n");
    game.load("Startup");
    game.seconds(0.5f);
    ASSERT_EQ(game.engine().scenes().activeName(), "Menu");
    EXPECT_EQ(game.profile().getInt("PlayerEnergy"), 25);
    EXPECT_TRUE(game.store().pendingPurchases().empty());
    int music = 0, adverts = 0, initialisers = 0;
    for (const auto& o : game.engine().scene().objects()) {
        if (o->isDestroyed()) continue;
        music += o->getComponent<game::MusicPlayer>() != nullptr;
        adverts += o->getComponent<game::AdManager>() != nullptr;
        initialisers += o->getComponent<game::AdServiceInitializer>() != nullptr;
    }
    EXPECT_EQ(music, 1);
    EXPECT_EQ(adverts, 1);
    EXPECT_EQ(initialisers, 1);
    game.adNetwork().sendEvent(engine::AdKind::RewardedVideo, engine::AdEvents::kShown, "");
    game.adNetwork().sendEvent(engine::AdKind::RewardedVideo, engine::AdEvents::kRewarded, "");
    game.frames(2);
    EXPECT_EQ(game.profile().getInt("PlayerEnergy"), 46);
}

// A reward that arrives while a level is played is granted and the level
// goes on: not restarted, its clock and its objects as they were.
TEST(RewardDuringALevel, IsGrantedWithoutRestartingTheLevel) {
    TestGame game;
    game.profile().setInt("PlayerEnergy", 3);
    game.load("Startup");
    game.seconds(0.5f);
    game.load("GameLevel-01");
    game.startLevel();
    game.seconds(2);
    const engine::ObjectRef controller = game.findAny("GameController")->ref();
    const float played = game.engine().time().timeSinceLevelLoad();
    game.adNetwork().sendEvent(engine::AdKind::RewardedVideo, engine::AdEvents::kShown, "");
    game.adNetwork().sendEvent(engine::AdKind::RewardedVideo, engine::AdEvents::kRewarded, "");
    game.frames(3);
    EXPECT_EQ(game.profile().getInt("PlayerEnergy"), 3 + 21);
    EXPECT_EQ(game.engine().scenes().activeName(), "GameLevel-01");
    EXPECT_TRUE(controller) << "the level was loaded again";
    EXPECT_GT(game.engine().time().timeSinceLevelLoad(), played);
}

// The map pays for a level from the stored energy, not from the copy it read
// when it opened: a pack bought meanwhile (in another copy of the game) stays.
TEST(CareerMapEnergy, ALevelIsPaidFromTheStoredEnergy) {
    struct Case {
        const char* what;
        int whenOpened, meanwhile, after;
        const char* scene;
    };
    const Case cases[] = {
        {"a pack bought meanwhile stays", 5, 25, 24, "GameLevel-01"},
        {"energy spent meanwhile is not spent again", 1, 0, 0, "Map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame game;
        game.profile().setInt("PlayerEnergy", c.whenOpened);
        game.load("Map");
        game.seconds(0.5f);
        game.profile().setInt("PlayerEnergy", c.meanwhile);
        game.tapObject("Level-01");
        game.seconds(2);
        EXPECT_EQ(game.profile().getInt("PlayerEnergy"), c.after);
        EXPECT_EQ(game.engine().scenes().activeName(), c.scene);
    }
}
