// Every change of value in the game is kept whole or not at all, whichever
// write of it fails and however: a write the store refuses, the file locked by
// another program, an I/O error or a full disk under SQLite, or the game
// killed just before any one of the disk writes. Packs, upgrades, a won level and the
// map's payment for a level each run on a real profile file; after the fault
// the game starts again and the profile must hold the change exactly once or
// not at all, and a change not kept must have been shown on the banner.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "engine/engine.hpp"
#include "engine/scene_manager.hpp"
#include "engine/text_label.hpp"
#include "menus/iap_manager.hpp"
#include "platform/sqlite_profile_store.hpp"
#include "shared/player_profile.hpp"
#include "support/faulty_profile_store.hpp"
#include "support/faulty_vfs.hpp"
#include "support/test_game.hpp"

namespace {

namespace fs = std::filesystem;
using Answer = platform::SandboxStore::Answer;

// How a fault strikes: through the store in front of the file (a write point
// is a transaction or a lone write) or through SQLite's file layer (a write
// point is one write, truncation, sync or deletion on disk).
// Locked: another program holds the file's lock from the first write on.
enum class How { StoreFails, IoError, DiskFull, Kill, Locked };

const char* nameOf(How how) {
    switch (how) {
        case How::StoreFails:
            return "write refused";
        case How::IoError:
            return "I/O error";
        case How::DiskFull:
            return "full disk";
        case How::Kill:
            return "kill -9";
        case How::Locked:
            return "file locked";
    }
    return "";
}

// One change of value as the player makes it.
struct Flow {
    const char* name;
    std::function<void(engine::ProfileStore&)> prepare;  // the profile before
    const char* scene;                                   // opened before the fault is armed
    // The player's part; `arm` is called just before the first write of the change.
    std::function<void(TestGame&, const std::function<void()>& arm)> act;
    // The stored values the change moves.
    std::function<std::vector<int>(const engine::ProfileStore&)> measure;
    // Whether the run went on as though the change was made (the level
    // opened, the next tier shows); none where the run cannot tell.
    std::function<bool(TestGame&)> shown = {};
};

int countKeys(const engine::ProfileStore& store, const std::string& prefix) {
    int n = 0;
    for (const auto& e : store.entries()) n += e.key.rfind(prefix, 0) == 0;
    return n;
}

const std::vector<Flow>& flows() {
    using game::PlayerProfile;
    static const std::vector<Flow> all = {
        {"energy pack", [](engine::ProfileStore& p) { p.setInt(PlayerProfile::kPlayerEnergy, 7); },
         "Shop",
         [](TestGame& game, const std::function<void()>& arm) {
             game.tapObject("BuyEnergy");
             game.seconds(0.3f);
             game.tapObject("BuyEnergyItem-01");
             game.seconds(0.3f);
             ASSERT_TRUE(game.store().purchaseWaiting());
             arm();
             game.store().answer(Answer::Complete);
             game.frames(3);
         },
         [](const engine::ProfileStore& p) {
             return std::vector<int>{p.getInt(PlayerProfile::kPlayerEnergy),
                                     countKeys(p, game::IAPManager::kGrantedPrefix)};
         }},
        {"upgrade", [](engine::ProfileStore& p) { p.setInt(PlayerProfile::kPlayerMoney, 1000); },
         "Farm",
         [](TestGame& game, const std::function<void()>& arm) {
             arm();
             game.tapAt(4.6f, game.find("Row-upgradeWell")->transform().position().y);
             game.seconds(0.6f);
         },
         [](const engine::ProfileStore& p) {
             return std::vector<int>{p.getInt(PlayerProfile::kPlayerMoney),
                                     p.getInt("upgradeWell")};
         },
         [](TestGame& game) {
             for (engine::Transform* part : game.find("Row-upgradeWell")->transform().children()) {
                 if (part->gameObject().name() == "Tier")
                     return part->gameObject().getComponent<engine::TextLabel>()->text ==
                            "Tier 1 of 3";
             }
             return false;
         }},
        {"won level",
         [](engine::ProfileStore& p) {
             p.setInt(PlayerProfile::kPlayerMoney, 1000);
             p.setInt(PlayerProfile::kUserLevelAdvance, 1);
         },
         "GameLevel-02",
         [](TestGame& game, const std::function<void()>& arm) {
             game.startLevel();
             game.seconds(0.5f);
             arm();
             game.key(engine::Key::M);  // meets the level's money mission
             game.seconds(1);
         },
         [](const engine::ProfileStore& p) {
             return std::vector<int>{p.getInt(PlayerProfile::kPlayerMoney),
                                     p.getInt(PlayerProfile::kUserLevelAdvance),
                                     p.getInt(PlayerProfile::levelStarsKey(2))};
         }},
        {"map pays for a level",
         [](engine::ProfileStore& p) { p.setInt(PlayerProfile::kPlayerEnergy, 5); }, "Map",
         [](TestGame& game, const std::function<void()>& arm) {
             arm();
             game.tapObject("Level-01");
             game.seconds(2.5f);
         },
         [](const engine::ProfileStore& p) {
             // The note of the level paid for, until it opens.
             return std::vector<int>{p.getInt(PlayerProfile::kPlayerEnergy), p.getInt("paidLevel")};
         },
         [](TestGame& game) { return game.engine().scenes().activeName() == "GameLevel-01"; }},
    };
    return all;
}

std::string show(const std::vector<int>& values) {
    std::ostringstream out;
    for (std::size_t i = 0; i < values.size(); ++i) out << (i ? ", " : "") << values[i];
    return "{" + out.str() + "}";
}

// One run of the game on the profile file, through both fault layers.
class GameRun {
public:
    // A lock is waited out for a moment only: the locked runs need not wait long.
    static constexpr int kBusyTimeoutMs = 20;

    GameRun(const std::string& path, FaultyVfs& vfs, const std::string& scene)
        : vfs_(vfs), path_(path), file_(path, log_, kBusyTimeoutMs), faulty_(file_) {
        game_ = std::make_unique<TestGame>(1, false, TestGame::Registration{},
                                           TestGame::Configuration{}, &faulty_);
        game_->load(scene);
        game_->frames(2);
    }
    void act(const Flow& flow, How how, int point) {
        flow.act(*game_, [&] {
            faulty_.arm(how == How::StoreFails ? FaultyProfileStore::Fault::Fail
                                               : FaultyProfileStore::Fault::None,
                        point);
            vfs_.arm(how == How::IoError    ? FaultyVfs::Fault::IoError
                     : how == How::DiskFull ? FaultyVfs::Fault::DiskFull
                     : how == How::Kill     ? FaultyVfs::Fault::KillBefore
                                            : FaultyVfs::Fault::None,
                     point);
            if (how == How::Locked) {
                sqlite3_open(path_.c_str(), &locker_);
                sqlite3_exec(locker_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
            }
        });
        if (locker_) {
            sqlite3_exec(locker_, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(locker_);
            locker_ = nullptr;
        }
        vfsPoints_ = vfs_.points();
        names_ = vfs_.pointNames();
        vfs_.arm(FaultyVfs::Fault::None, 0);
    }
    int points(How how) const { return how == How::StoreFails ? faulty_.points() : vfsPoints_; }
    // What each disk write point of the last act() was.
    const std::vector<std::string>& diskPoints() const { return names_; }
    std::string banner() { return game_->engine().profile().writeProblem(); }
    const engine::ProfileStore& file() const { return file_; }
    TestGame& game() { return *game_; }

private:
    FaultyVfs& vfs_;
    std::string path_;
    sqlite3* locker_ = nullptr;  // another program's connection holding the lock
    int vfsPoints_ = 0;
    std::vector<std::string> names_;
    platform::PlatformLog log_;
    platform::SqliteProfileStore file_;
    FaultyProfileStore faulty_;
    std::unique_ptr<TestGame> game_;
};

class ProgressFaults : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("farm_progress_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string freshProfile(const Flow& flow) {
        const std::string path = (dir_ / ("profile-" + std::to_string(++files_) + ".db")).string();
        platform::PlatformLog log;
        platform::SqliteProfileStore store(path, log);
        flow.prepare(store);
        return path;
    }

    // The game starts again on the profile, as a player would after the fault.
    std::vector<int> afterRestart(const Flow& flow, const std::string& path) {
        platform::PlatformLog log;
        platform::SqliteProfileStore file(path, log);
        TestGame game(1, false, {}, {}, &file);
        game.load("Startup");
        game.seconds(1);
        return flow.measure(file);
    }

    // Runs `flow` with `how` at every write point it makes and checks each outcome.
    void everyPoint(const Flow& flow, How how) {
        std::vector<int> before, whole;
        int points = 0;
        std::vector<std::string> names;
        const std::string counted = freshProfile(flow);
        {
            GameRun counting(counted, vfs_, flow.scene);
            before = flow.measure(counting.file());
            counting.act(flow, How::StoreFails, 0);
            points = how == How::Locked ? 1 : counting.points(how);
            if (how != How::StoreFails) names = counting.diskPoints();
        }
        whole = afterRestart(flow, counted);
        ASSERT_NE(before, whole) << flow.name << " changed nothing";
        ASSERT_GT(points, 0) << flow.name;
        int kept = 0, notKept = 0;
        // A kill also comes after the last point, once the change is made.
        const int last = how == How::Kill ? points + 1 : points;
        for (int point = 1; point <= last; ++point) {
            std::string what = std::string(flow.name) + ": " + nameOf(how) + " at write point " +
                               std::to_string(point);
            if (!names.empty() && point <= points) what += " (" + names[point - 1] + ")";
            const std::string path = freshProfile(flow);
            std::string banner;
            std::optional<bool> shown;
            if (how == How::Kill) {
                ASSERT_TRUE(killedAt(flow, path, point)) << what;
                // The game shows a change once all its writes are done: a kill
                // before one of them came before the player saw it made.
                if (flow.shown && point <= points) shown = false;
            } else {
                GameRun faulty(path, vfs_, flow.scene);
                faulty.act(flow, how, point);
                banner = faulty.banner();
                if (flow.shown) shown = flow.shown(faulty.game());
            }
            const std::vector<int> after = afterRestart(flow, path);
            if (after == whole) {
                ++kept;
                EXPECT_NE(shown, false) << what << ": kept, but the game went on without it";
            } else if (after == before) {
                ++notKept;
                EXPECT_NE(shown, true) << what << ": not kept, but the game went on as if it was";
                // Not kept and nobody told: the player would think it was.
                if (how != How::Kill) {
                    EXPECT_NE(banner, "") << what << ": not kept, no banner";
                }
            } else {
                ADD_FAILURE() << what << ": the profile holds " << show(after) << ", neither "
                              << show(before) << " (nothing) nor " << show(whole) << " (once)";
            }
        }
        summary_[flow.name] += std::string(nameOf(how)) + " at " + std::to_string(last) +
                               " points: " + std::to_string(kept) + " kept once, " +
                               std::to_string(notKept) + " not kept; ";
    }

    // Runs the flow in a child process killed just before write point `point`.
    bool killedAt(const Flow& flow, const std::string& path, int point) {
        std::cout.flush();
        const pid_t child = ::fork();
        if (child < 0) return false;
        if (child == 0) {
            {
                GameRun doomed(path, vfs_, flow.scene);
                doomed.act(flow, How::Kill, point);
            }
            std::raise(SIGKILL);  // past the last point: once the run is over
            ::_exit(0);
        }
        int status = 0;
        if (::waitpid(child, &status, 0) != child) return false;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    void report() const {
        for (const auto& [flow, line] : summary_) std::cout << flow << ": " << line << '\n';
    }

    fs::path dir_;
    int files_ = 0;
    FaultyVfs vfs_;
    std::map<std::string, std::string> summary_;
};

}  // namespace

TEST_F(ProgressFaults, EveryWriteThatFailsKeepsTheChangeOnceOrNotAtAllWithTheBanner) {
    for (const Flow& flow : flows()) {
        for (How how : {How::StoreFails, How::Locked, How::IoError, How::DiskFull})
            everyPoint(flow, how);
    }
    report();
}

TEST_F(ProgressFaults, AKillBeforeAnyDiskWriteKeepsTheChangeOnceOrNotAtAll) {
    for (const Flow& flow : flows()) everyPoint(flow, How::Kill);
    report();
}
