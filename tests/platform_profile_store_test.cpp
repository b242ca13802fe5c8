// The SQLite profile: survives reopening, sets aside only files SQLite calls
// damaged, waits out locks, refuses what it cannot read without touching it,
// stores any key verbatim and never answers from a stale copy.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "engine/log.hpp"
#include "platform/platform_log.hpp"
#include "platform/sqlite_profile_store.hpp"
#include "shared/player_profile.hpp"
#include "support/faulty_vfs.hpp"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own with the path of a profile inside it, and ways to
// look at that file without going through the store. While `log_` has no target its messages go to
// stderr; tests that count log lines point it at `engineLog_`.
class SqliteProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Names of parameterized tests contain slashes, which would turn into subfolders here. The
        // cast is needed because isalnum is undefined for negative char values.
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        dir_ =
            fs::temp_directory_path() / ("farm_profile_" + std::to_string(::getpid()) + "_" + name);
        // Clears what an earlier run that broke off may have left under the same name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string dbPath() const { return (dir_ / "profile.db").string(); }

    // Written in binary, so the file holds exactly these bytes.
    void writeFile(const std::string& bytes) const {
        std::ofstream out(dbPath(), std::ios::binary);
        out << bytes;
    }

    std::vector<fs::path> setAsideFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_)) {
            // rfind with position 0 matches only at the start of the name, so this is a plain
            // prefix test.
            if (e.path().filename().string().rfind("profile.db.corrupt-", 0) == 0) {
                out.push_back(e.path());
            }
        }
        return out;
    }

    // The whole file as it stands, for tests that demand it be left unchanged byte for byte.
    std::string bytes() const {
        std::ifstream in(dbPath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Runs SQL on the file through a connection of its own (another program).
    void sql(const std::string& statements) const {
        sqlite3* db = nullptr;
        // ASSERT_EQ leaves only this helper when the open fails, not the test that called it; the
        // test is still marked as failed.
        ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &message), SQLITE_OK)
            << (message ? message : "");
        sqlite3_free(message);
        sqlite3_close(db);
    }

    // The row of `key` as SQLite holds it, read by another program.
    std::string storedRow(const std::string& key) const {
        // Joins the row into one line through SQLite's quote(), so NULL, numbers and text stay
        // distinguishable: an integer -40 reads "-40 NULL 0". A key without a row gives an empty
        // string.
        sqlite3* db = nullptr;
        std::string row;
        if (sqlite3_open(dbPath().c_str(), &db) != SQLITE_OK) return "cannot open";
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT quote(int_value) || ' ' || quote(str_value) || ' ' || "
                           "is_string FROM profile WHERE key = ?1",
                           -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW)
            row = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return row;
    }

    // How many lines of the log name `text`.
    int logLinesWith(const std::string& text) const {
        int n = 0;
        // Adds the result of the comparison, so a line counts once however often it contains the
        // text.
        for (const auto& line : engineLog_.lines()) n += line.text.find(text) != std::string::npos;
        return n;
    }

    fs::path dir_;
    platform::PlatformLog log_;
    engine::Log engineLog_;
};

// Another program holding the profile's write lock: a second copy of the
// game, a backup tool, an open sqlite3 shell.
class LockHolder {
public:
    // BEGIN EXCLUSIVE takes the lock at once instead of at the first write, so the file is locked
    // as soon as the constructor returns.
    explicit LockHolder(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    ~LockHolder() { release(); }
    // Can be called more than once: the pointer is cleared after closing, so the destructor does
    // nothing if a test has already let go of the lock.
    void release() {
        if (!db_) return;
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

TEST_F(SqliteProfileTest, ValuesSurviveReopening) {
    {
        // The inner scope closes the store before the file is opened again. That makes the later
        // reads come from disk, and a second store on the same path would be refused while this
        // one is open.
        platform::SqliteProfileStore store(dbPath(), log_);
        store.setInt("Energy", 7);
        store.setInt("Money", -3);
        store.setString("LastPrize", "1766400000");
        store.setInt("Energy", 6);  // overwrites
    }
    platform::SqliteProfileStore store(dbPath(), log_);
    EXPECT_TRUE(store.setAsidePath().empty());
    EXPECT_EQ(store.getInt("Energy"), 6);
    EXPECT_EQ(store.getInt("Money"), -3);
    EXPECT_EQ(store.getString("LastPrize"), "1766400000");
    EXPECT_FALSE(store.hasKey("Missing"));
    EXPECT_EQ(store.getInt("Missing"), 0);
    EXPECT_EQ(store.getString("Missing"), "");

    // Entries come back sorted by key, not in the order they were written, which is why LastPrize
    // stands between Energy and Money.
    auto entries = store.entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "Energy");
    EXPECT_EQ(entries[1].key, "LastPrize");
    EXPECT_TRUE(entries[1].isString);
    EXPECT_EQ(entries[2].key, "Money");
    EXPECT_EQ(entries[2].intValue, -3);
}

TEST_F(SqliteProfileTest, AKeyHoldsTheKindLastWritten) {
    platform::SqliteProfileStore store(dbPath(), log_);
    store.setString("k", "text");
    // Writing one kind drops the other: the text is gone after setInt, and the number after the
    // next setString. Asking for the kind that is not held gives 0 or an empty string.
    store.setInt("k", 5);
    EXPECT_EQ(store.getInt("k"), 5);
    EXPECT_EQ(store.getString("k"), "");
    store.setString("k", "again");
    EXPECT_EQ(store.getInt("k"), 0);
    EXPECT_EQ(store.getString("k"), "again");
}

TEST_F(SqliteProfileTest, KeysAndValuesWithSqlCharactersAreStoredVerbatim) {
    // The key with a nul byte needs its length spelled out, 3 + 1 + 4 = 8, or it would end at
    // "nul". The empty string at the end is a key like the others.
    const std::vector<std::string> keys{
        "O'Brien",     "\"quoted\"", "x'); DROP TABLE profile; --", "50%_off", "semi;colon",
        "line\nbreak", "über★",      std::string("nul\0byte", 8),   ""};
    {
        platform::SqliteProfileStore store(dbPath(), log_);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // The index in the value tells the keys apart, so two keys that fell together in the
            // table would show up as a wrong value.
            store.setString(keys[i], keys[i] + "|" + std::to_string(i));
        }
    }
    platform::SqliteProfileStore store(dbPath(), log_);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_TRUE(store.hasKey(keys[i]));
        EXPECT_EQ(store.getString(keys[i]), keys[i] + "|" + std::to_string(i));
    }
    EXPECT_EQ(store.entries().size(), keys.size());
    EXPECT_FALSE(store.hasKey("O''Brien"));  // no escaping leaked into the stored key
}

TEST_F(SqliteProfileTest, ReadsSeeWritesMadeThroughAnotherConnection) {
    // The store stays open while the other connection writes, so it may neither keep the file
    // locked between calls nor answer the second read from the 0 it found first.
    platform::SqliteProfileStore reader(dbPath(), log_);
    EXPECT_EQ(reader.getInt("Energy"), 0);
    sql("INSERT INTO profile (key, int_value, str_value, is_string) VALUES ('Energy', 9, NULL, 0)");
    EXPECT_EQ(reader.getInt("Energy"), 9);
    EXPECT_EQ(reader.entries().size(), 1u);
}

// One way of spoiling a profile file. The name becomes part of the test's name, so it may hold
// only letters, digits and underscores; `make` writes the file at the given path.
struct DamagedCase {
    const char* name;
    void (*make)(const std::string& path);
};

// Fills 4096 bytes with a fixed pattern, starting 11, 48, 85, so each run sees the same file. It
// does not begin with the header SQLite looks for, so it is not taken for a database.
void writeGarbage(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < 4096; ++i) out.put(static_cast<char>((i * 37 + 11) & 0xFF));
}

void writeForeignDatabase(const std::string& path) {
    // A valid database that is not a profile: someone else's table.
    platform::PlatformLog quiet;
    {
        // The store has to be closed before the file is read below, so that its bytes are complete
        // and a later store can take the profile's lock.
        platform::SqliteProfileStore store(path, quiet);
        store.setInt("x", 1);
    }
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Rename the table in place (same length keeps the file consistent).
    for (std::size_t at; (at = bytes.find("profile")) != std::string::npos;) {
        // Both words have 7 letters, so nothing after them moves. The loop ends because the new
        // word does not contain the old one.
        bytes.replace(at, 7, "hiscore");
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void writeTruncatedDatabase(const std::string& path) {
    platform::PlatformLog quiet;
    {
        // 400 values of 200 characters make about 80,000 bytes, enough to spread the table over
        // many pages.
        platform::SqliteProfileStore store(path, quiet);
        for (int i = 0; i < 400; ++i)
            store.setString("key" + std::to_string(i), std::string(200, 'v'));
    }
    // Keeps the start of the file, so it still looks like a database, but loses the later pages.
    // The extra 100 bytes make the cut fall inside a page instead of between two.
    fs::resize_file(path, fs::file_size(path) / 2 + 100);
}

class DamagedProfileTest : public SqliteProfileTest,
                           public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedProfileTest, IsSetAsideWithAMessageAndAFreshProfileStarts) {
    GetParam().make(dbPath());
    // Taken before the store opens, because opening moves the file away from this path.
    auto before = fs::file_size(dbPath());

    ::testing::internal::CaptureStderr();
    // `log_` has no target here, so the message about the damaged file goes to stderr, where the
    // capture picks it up.
    platform::SqliteProfileStore store(dbPath(), log_);
    std::string err = ::testing::internal::GetCapturedStderr();

    auto aside = setAsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(store.setAsidePath(), aside[0].string());
    EXPECT_EQ(fs::file_size(aside[0]), before);  // moved, not rewritten
    EXPECT_NE(err.find(dbPath()), std::string::npos) << err;
    EXPECT_NE(err.find(aside[0].string()), std::string::npos) << err;

    // The store that reported the damage is itself the fresh profile: empty, and usable at once.
    EXPECT_TRUE(store.entries().empty());
    store.setInt("Energy", 3);
    EXPECT_EQ(store.getInt("Energy"), 3);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedProfileTest,
                         ::testing::Values(DamagedCase{"Garbage", writeGarbage},
                                           DamagedCase{"Truncated", writeTruncatedDatabase}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SqliteProfileTest, AnEmptyFileIsAFreshProfileNotADamagedOne) {
    // SQLite takes a file of zero bytes for a new, empty database, so there is nothing to set
    // aside.
    writeFile("");
    platform::SqliteProfileStore store(dbPath(), log_);
    EXPECT_TRUE(store.setAsidePath().empty());
    EXPECT_TRUE(setAsideFiles().empty());
    store.setInt("Energy", 1);
    EXPECT_EQ(store.getInt("Energy"), 1);
}

// Writes a real profile and then rebuilds its table with just `key` and `value`. The PlayerMoney
// row with 40 is carried over, but the columns int_value, str_value and is_string are gone, so the
// file is sound SQLite with a table of the right name that the store cannot read.
void addColumnWithoutDefault(const std::string& path) {
    platform::PlatformLog quiet;
    {
        platform::SqliteProfileStore store(path, quiet);
        store.setInt("PlayerMoney", 40);
    }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // A table rebuilt without one of our columns, as a different program might.
    sqlite3_exec(db,
                 "CREATE TABLE p2 (key TEXT PRIMARY KEY, value INTEGER);"
                 "INSERT INTO p2 SELECT key, int_value FROM profile;"
                 "DROP TABLE profile; ALTER TABLE p2 RENAME TO profile;",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Files that are sound databases but not a profile this game can read: refused
// with a message naming the file, and left byte for byte as they were.
class UnreadableProfileTest : public SqliteProfileTest,
                              public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(UnreadableProfileTest, IsRefusedAndLeftAsItIs) {
    GetParam().make(dbPath());
    // Read before the store is tried, so that any write it made on the way to refusing would show
    // in the comparison below.
    const std::string before = bytes();
    try {
        platform::SqliteProfileStore store(dbPath(), log_);
        FAIL() << "opened a profile it cannot read";
    } catch (const platform::ProfileError& e) {
        EXPECT_NE(std::string(e.what()).find(dbPath()), std::string::npos) << e.what();
        // The message for a damaged file speaks of a fresh profile; here none is started, so the
        // word must not appear.
        EXPECT_EQ(std::string(e.what()).find("fresh"), std::string::npos) << e.what();
    }
    EXPECT_EQ(bytes(), before);
    EXPECT_TRUE(setAsideFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableProfileTest,
                         ::testing::Values(DamagedCase{"ForeignTable", writeForeignDatabase},
                                           DamagedCase{"MissingColumn", addColumnWithoutDefault}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SqliteProfileTest, ANewerProfileWithAnExtraColumnIsReadAndWritten) {
    {
        platform::SqliteProfileStore store(dbPath(), log_);
        store.setInt("PlayerMoney", 1234);
        store.setString("gameMode", "CAREER");
    }
    // The default matters: the store does not know this column and leaves it out when it writes,
    // and SQLite fills it in.
    sql("ALTER TABLE profile ADD COLUMN updated_at INTEGER DEFAULT 0");
    platform::SqliteProfileStore store(dbPath(), log_);
    EXPECT_TRUE(store.setAsidePath().empty());
    EXPECT_TRUE(setAsideFiles().empty());
    EXPECT_EQ(store.getInt("PlayerMoney"), 1234);
    EXPECT_EQ(store.getString("gameMode"), "CAREER");
    store.setInt("PlayerMoney", 1300);
    EXPECT_EQ(store.getInt("PlayerMoney"), 1300);
    EXPECT_TRUE(store.writeProblem().empty()) << store.writeProblem();
}

TEST_F(SqliteProfileTest, ALockHeldForAMomentIsWaitedOut) {
    {
        platform::SqliteProfileStore store(dbPath(), log_);
        store.setInt("PlayerMoney", 777);
    }
    // The lock is taken here, before the thread starts, so the store below is sure to meet it.
    LockHolder other(dbPath());
    std::thread releaser([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        other.release();
    });
    // The last argument limits how long the store waits for a lock. 10,000 milliseconds is far
    // beyond the 150 the lock is held, so a slow machine does not fail the test.
    platform::SqliteProfileStore store(dbPath(), log_, 10'000);
    // The thread uses `other` by reference, so it has to end before that object goes out of scope.
    releaser.join();
    EXPECT_TRUE(setAsideFiles().empty());
    EXPECT_EQ(store.getInt("PlayerMoney"), 777);
}

TEST_F(SqliteProfileTest, ALockThatStaysIsReportedAndTheProfileKept) {
    {
        platform::SqliteProfileStore store(dbPath(), log_);
        store.setInt("PlayerMoney", 777);
    }
    {
        LockHolder other(dbPath());
        try {
            // A short wait is enough, as this lock is not released until the scope ends.
            platform::SqliteProfileStore store(dbPath(), log_, 50);
            FAIL() << "opened a locked profile";
        } catch (const platform::ProfileError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(dbPath()), std::string::npos) << message;
            EXPECT_NE(message.find("in use by another program"), std::string::npos) << message;
        }
        // A locked file is not a damaged one, so it must not be moved aside.
        EXPECT_TRUE(setAsideFiles().empty());
    }
    // The holder is gone by now, so the same file opens and still has its money.
    platform::SqliteProfileStore store(dbPath(), log_);
    EXPECT_EQ(store.getInt("PlayerMoney"), 777);
}

TEST_F(SqliteProfileTest, AWriteLockedOutIsReportedWithThePath) {
    // Opened before the lock is taken, so opening succeeds and only the write below runs into the
    // lock. setInt itself reports nothing here; the failure is found through writeProblem().
    platform::SqliteProfileStore store(dbPath(), log_, 50);
    LockHolder other(dbPath());
    store.setInt("PlayerMoney", 5);
    EXPECT_NE(store.writeProblem().find(dbPath()), std::string::npos) << store.writeProblem();
}

TEST_F(SqliteProfileTest, ADamagedFileThatCannotBeMovedAsideIsKeptAndNoFreshOneStarts) {
    // A name so long that the set-aside name exceeds the file system's limit:
    // the rename fails even for root.
    const std::string path = (dir_ / (std::string(245, 'p') + ".db")).string();
    // The name has 245 + 3 = 248 characters. Adding ".corrupt-" makes 257, over the usual limit of
    // 255, while ".lock" makes 253 and still fits, so it is the moving aside that fails and not
    // the taking of the lock.
    writeGarbage(path);
    std::string before;
    {
        std::ifstream in(path, std::ios::binary);
        before.assign(std::istreambuf_iterator<char>(in), {});
    }
    try {
        platform::SqliteProfileStore store(path, log_);
        FAIL() << "started over a damaged profile it could not move";
    } catch (const platform::ProfileError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("could not be moved aside"), std::string::npos) << message;
        EXPECT_EQ(message.find("started a fresh"), std::string::npos) << message;
    }
    // Nothing may have been written over the damaged file, since it is the only copy left.
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
}

TEST_F(SqliteProfileTest, ASecondDamagedFileNeverReplacesTheFirstSetAside) {
    writeGarbage(dbPath());
    { platform::SqliteProfileStore store(dbPath(), log_); }
    // The first store left a fresh profile at this path; it is overwritten with garbage, so the
    // next one finds damage again. The two files are set aside within moments of each other and
    // still need different names.
    writeGarbage(dbPath());
    ::testing::internal::CaptureStderr();
    { platform::SqliteProfileStore store(dbPath(), log_); }
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(setAsideFiles().size(), 2u);
}

TEST_F(SqliteProfileTest, WritesThatCannotReachTheDiskAreReportedWithThePath) {
    platform::SqliteProfileStore store(dbPath(), log_);
    // A first write that succeeds shows that the problem reported later comes from the blocked
    // journal and was not there from the start.
    store.setInt("PlayerMoney", 1);
    EXPECT_TRUE(store.writeProblem().empty());
    // The journal cannot be created: a folder stands in its place.
    fs::create_directory(dbPath() + "-journal");
    // SQLite has to create the journal beside the file before it changes a page, so this write
    // cannot go through.
    store.setInt("PlayerMoney", 2);
    const std::string problem = store.writeProblem();
    EXPECT_NE(problem.find(dbPath()), std::string::npos) << problem;
    EXPECT_NE(problem.find("not being saved"), std::string::npos) << problem;
}

TEST_F(SqliteProfileTest, AReadOnlyProfileIsReportedWhenOpened) {
    {
        platform::SqliteProfileStore store(dbPath(), log_);
        store.setInt("PlayerMoney", 9);
    }
    fs::permissions(dbPath(), fs::perms::owner_read | fs::perms::group_read);
    // Root may write regardless of the permissions, so the read-only state cannot be set up and
    // the test is skipped.
    if (::access(dbPath().c_str(), W_OK) == 0) GTEST_SKIP() << "root writes read-only files";
    // Opening succeeds and reading works. The problem is already set at this point, before any
    // write has been tried, so the player can be told early.
    platform::SqliteProfileStore store(dbPath(), log_);
    EXPECT_EQ(store.getInt("PlayerMoney"), 9);
    EXPECT_NE(store.writeProblem().find(dbPath()), std::string::npos);
    EXPECT_NE(store.writeProblem().find("read-only"), std::string::npos);
}

struct StoredValueCase {
    const char* name;
    const char* sqlValue;        // what another program put in the row
    const char* isString = "0";  // 1: a row of text under an integer key
};

// Runs once for each odd value in the list below, each time on a new profile.
class StoredValueTest : public SqliteProfileTest,
                        public ::testing::WithParamInterface<StoredValueCase> {};

// A value this game cannot have written reads as 0 and is reported once,
// naming the key, instead of being cut to 32 bits or silently read as 0; and
// it stays as it is: a win paid meanwhile counts for the session only and
// never replaces it.
TEST_P(StoredValueTest, OutOfRangeOrWrongTypeReadsAsZeroReportedOnceAndIsNeverWrittenOver) {
    { platform::SqliteProfileStore store(dbPath(), log_); }
    const std::string value = GetParam().sqlValue;
    // Fills the columns by position, in the order key, int_value, str_value, is_string, and puts
    // the same value into both value columns. A change to the table's columns has to be followed
    // here.
    sql("INSERT INTO profile VALUES ('PlayerMoney', " + value + ", " + value + ", " +
        GetParam().isString + ")");
    // Taken from the table and not from the SQL text, because SQLite may convert a value to suit
    // its column when storing it. This is what must still be there at the end.
    const std::string stored = storedRow("PlayerMoney");
    log_.setTarget(&engineLog_);
    {
        platform::SqliteProfileStore store(dbPath(), log_);
        // Reading twice, listing the entries, counting and the profile's own reads all meet the
        // same bad value, and together they may log only one line.
        EXPECT_EQ(store.getInt("PlayerMoney"), 0);
        EXPECT_EQ(store.getInt("PlayerMoney"), 0);
        EXPECT_EQ(store.entries().at(0).intValue, 0);
        EXPECT_EQ(store.count("PlayerMoney"), 0);
        game::PlayerProfile profile(store);
        EXPECT_TRUE(profile.addMoney(200));
        EXPECT_EQ(profile.playerMoney(), 200) << "the session plays on from 0";
        EXPECT_EQ(logLinesWith("\"PlayerMoney\""), 1);
    }
    EXPECT_EQ(storedRow("PlayerMoney"), stored);
    // `engineLog_` is declared after `log_` and so is destroyed first; without this `log_` would
    // be left pointing at a log that no longer exists.
    log_.setTarget(nullptr);
}

// The first three are just outside 32 bits or far from it: 2147483648 is one above the largest
// int, -2147483649 one below the smallest, and 4294967301 is 2^32 + 5, which would turn into a
// believable 5 if it were cut to 32 bits.
INSTANTIATE_TEST_SUITE_P(Values, StoredValueTest,
                         ::testing::Values(StoredValueCase{"Above32Bits", "2147483648"},
                                           StoredValueCase{"Wide", "4294967301"},
                                           StoredValueCase{"Below32Bits", "-2147483649"},
                                           StoredValueCase{"Text", "'lots'"},
                                           StoredValueCase{"NumberAsText", "'1000'", "1"},
                                           StoredValueCase{"MoneyWithAFraction", "1000.9"},
                                           StoredValueCase{"Fraction", "1.5"},
                                           StoredValueCase{"Null", "NULL"},
                                           StoredValueCase{"TextRow", "'lots'", "1"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SqliteProfileTest, TheEdgesOf32BitsReadBackExactly) {
    {
        platform::SqliteProfileStore store(dbPath(), log_);
        // The largest and smallest int are still valid values, so the range check has to include
        // both ends.
        store.setInt("a", std::numeric_limits<int>::max());
        store.setInt("b", std::numeric_limits<int>::min());
    }
    platform::SqliteProfileStore store(dbPath(), log_);
    EXPECT_EQ(store.getInt("a"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.getInt("b"), std::numeric_limits<int>::min());
}

TEST_F(SqliteProfileTest, NegativeCountsReadAsZeroAndAreReportedOnceByKey) {
    {
        platform::SqliteProfileStore store(dbPath(), log_);
        // The store itself takes negative numbers without complaint; it is PlayerProfile that
        // reads a count below zero as 0.
        store.setInt("PlayerMoney", -40);
        store.setInt("userLevelAdvance", -1);
        store.setInt("PlayerEnergy", -2);
    }
    log_.setTarget(&engineLog_);
    platform::SqliteProfileStore store(dbPath(), log_);
    game::PlayerProfile profile(store);
    // The second pass reads the same keys again, to show that the report is not repeated.
    for (int read = 0; read < 2; ++read) {
        EXPECT_EQ(profile.playerMoney(), 0);
        EXPECT_EQ(profile.userLevelAdvance(), 0);
        EXPECT_EQ(profile.playerEnergy(), 0);
    }
    for (const char* key : {"\"PlayerMoney\"", "\"userLevelAdvance\"", "\"PlayerEnergy\""})
        EXPECT_EQ(logLinesWith(key), 1) << key;
    // The addition starts from the 0 that was read, not from -40, so the session has 300. The
    // store answers with that number while the row on disk keeps its -40.
    profile.addMoney(300);
    EXPECT_EQ(store.getInt("PlayerMoney"), 300);
    EXPECT_EQ(storedRow("PlayerMoney"), "-40 NULL 0") << "written over";
    log_.setTarget(nullptr);
}

}  // namespace

TEST_F(SqliteProfileTest, ACombinedWriteKeepsAllItsKeysOrNone) {
    // What a purchase stores: the new energy count, and a record that this purchase has been paid
    // out. One without the other would either lose the grant or allow it twice.
    const std::vector<engine::ProfileEntry> grant = {
        {.key = "PlayerEnergy", .intValue = 27},
        {.key = "grantedPurchase.sandbox-1", .intValue = 1},
    };
    {
        // The short lock wait of 50 lets the blocked writes below give up quickly instead of
        // holding up the test.
        platform::SqliteProfileStore store(dbPath(), log_, 50);
        EXPECT_TRUE(store.setAll(grant));
        EXPECT_EQ(store.writeProblem(), "");
        // Another program holds the file: neither the grant nor its record
        // lands, the caller hears so and the player sees the banner.
        LockHolder other(dbPath());
        EXPECT_FALSE(store.setAll({{.key = "PlayerEnergy", .intValue = 47},
                                   {.key = "grantedPurchase.sandbox-2", .intValue = 1}}));
        EXPECT_NE(store.writeProblem().find(dbPath()), std::string::npos);
        // No value means that nothing was stored, so a caller must not treat the count as changed.
        EXPECT_EQ(store.addToCount("PlayerEnergy", 20), std::nullopt);
        EXPECT_EQ(store.grantOnce("grantedPurchase.sandbox-3", "PlayerEnergy", 20),
                  engine::ProfileStore::Grant::NotStored);
    }
    // The lock and the first store are both gone here. Energy must be 27 from the first write: 47
    // would mean half of the refused one had landed.
    platform::SqliteProfileStore store(dbPath(), log_);
    EXPECT_EQ(store.getInt("PlayerEnergy"), 27);
    EXPECT_TRUE(store.hasKey("grantedPurchase.sandbox-1"));
    EXPECT_FALSE(store.hasKey("grantedPurchase.sandbox-2"));
}

// Two copies of the game on one profile: the second is told the profile is in
// use and changes nothing, neither the file nor anything beside it.
TEST_F(SqliteProfileTest, ASecondStoreOnTheSameProfileIsRefusedAndChangesNothing) {
    // This store stays open to the end of the test, which is what keeps the profile taken.
    platform::SqliteProfileStore first(dbPath(), log_);
    first.setInt("PlayerEnergy", 12);
    const std::string before = bytes();
    // Lists the folder by name. The order of a directory_iterator is not specified, so the names
    // are sorted to make two listings comparable.
    const auto files = [this] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> filesBefore = files();
    try {
        platform::SqliteProfileStore second(dbPath(), log_);
        FAIL() << "a second store opened the profile";
    } catch (const platform::ProfileError& e) {
        EXPECT_NE(std::string(e.what()).find("in use by another copy"), std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find(dbPath()), std::string::npos) << e.what();
    }
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(files(), filesBefore);
    // The refused attempt must not have disturbed the store that was there first.
    EXPECT_EQ(first.getInt("PlayerEnergy"), 12);
}

// Counts change in one read-modify-write inside the store, so a value
// another copy wrote in between is added to, never overwritten.
TEST_F(SqliteProfileTest, CountsChangeAtomicallyOnWhatIsStoredNow) {
    platform::SqliteProfileStore store(dbPath(), log_);
    store.setInt("PlayerEnergy", 1);
    // Changes the count from 1 to 21 behind the store's back. Adding 20 must then give 41; a store
    // working from the 1 it wrote would give 21.
    sql("UPDATE profile SET int_value = 21 WHERE key = 'PlayerEnergy'");
    EXPECT_EQ(store.addToCount("PlayerEnergy", 20), 41);
    int left = -1;
    // Spending exactly what is there is allowed and leaves 0. The next spend of 1 is turned down
    // and the count stays at 0 instead of going negative.
    EXPECT_EQ(store.spendIfEnough("PlayerEnergy", 41, &left), engine::ProfileStore::Spend::Spent);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(store.spendIfEnough("PlayerEnergy", 1, &left),
              engine::ProfileStore::Spend::NotEnough);
    EXPECT_EQ(store.getInt("PlayerEnergy"), 0);
    // An absent count starts from 0, so this reaches the largest int. Adding 1 more stays there,
    // where plain int arithmetic would overflow.
    EXPECT_EQ(store.addToCount("PlayerMoney", std::numeric_limits<int>::max()),
              std::numeric_limits<int>::max());
    EXPECT_EQ(store.addToCount("PlayerMoney", 1), std::numeric_limits<int>::max());

    int value = 0;
    // Energy is 0 here, so the first grant makes it 20. The second finds the record "granted.x"
    // and adds nothing, so the value is 20 and not 40.
    EXPECT_EQ(store.grantOnce("granted.x", "PlayerEnergy", 20, &value),
              engine::ProfileStore::Grant::Granted);
    EXPECT_EQ(store.grantOnce("granted.x", "PlayerEnergy", 20, &value),
              engine::ProfileStore::Grant::AlreadyGranted);
    EXPECT_EQ(value, 20);
}

// Times in seconds outgrow 32 bits in 2038; a value written in 32 bits reads as it is.
TEST_F(SqliteProfileTest, WideIntegersReadBackExactlyAndOldOnesAsTheyAre) {
    // Above 2,147,483,647, the largest value 32 bits can hold, so it comes back intact only if no
    // step on the way narrows it.
    const std::int64_t after2038 = 2'200'000'000;
    {
        platform::SqliteProfileStore store(dbPath(), log_);
        store.setInt64("lastPlayTime", after2038);
        store.setInt("old", 1'700'000'000);
    }
    platform::SqliteProfileStore store(dbPath(), log_);
    EXPECT_EQ(store.getInt64("lastPlayTime"), after2038);
    EXPECT_EQ(store.getInt64("old"), 1'700'000'000);
    EXPECT_EQ(store.getInt64("absent"), 0);
}

// Without its lock the profile could be written by two copies of the game at
// once: a lock file that cannot be opened, or is no file, stops the game with
// a message naming the folder and the way out, and creates nothing.
TEST_F(SqliteProfileTest, ALockThatCannotBeTakenStopsTheGame) {
    // `plant` puts something at the path of the lock file that the store cannot use as its lock.
    struct Case {
        const char* what;
        std::function<void(const std::string& lock)> plant;
    };
    const Case cases[] = {
        {"a link into a missing folder",
         [this](const std::string& lock) { fs::create_symlink(dir_ / "gone" / "lock", lock); }},
        {"a folder in its place", [](const std::string& lock) { fs::create_directory(lock); }},
        {"a pipe in its place",
         [](const std::string& lock) { ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string lock = dbPath() + ".lock";
        // Clears the path for the next obstacle. remove_all takes away a folder, a pipe or the
        // link itself, and does not follow a link.
        fs::remove_all(lock);
        c.plant(lock);
        try {
            platform::SqliteProfileStore store(dbPath(), log_);
            ADD_FAILURE() << "the game started without the lock";
        } catch (const platform::ProfileError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("folder " + dir_.string()), std::string::npos) << message;
            EXPECT_NE(message.find("--data"), std::string::npos) << message;
        }
        // The lock comes before the database: if it cannot be taken, not even an empty profile may
        // be created.
        EXPECT_FALSE(fs::exists(dbPath()));
        fs::remove_all(lock);
    }
}

// Each combined write under an I/O error or a full disk at every disk write
// it makes: kept whole, as its caller is told, or not at all (SQLite rolls a
// transaction back by itself after such an error: nothing written after it
// may land on its own).
TEST_F(SqliteProfileTest, ACombinedWriteHitByADiskFaultKeepsAllOrNothing) {
    // `change` makes one combined write and returns whether the store said it was kept. `whole` is
    // the complete profile after success, in key order, because it is compared entry by entry with
    // entries().
    struct Case {
        const char* what;
        std::function<bool(engine::ProfileStore&)> change;
        std::vector<engine::ProfileEntry> whole;  // what it stores
    };
    const Case cases[] = {
        {"a grant and its record",
         [](engine::ProfileStore& p) {
             // The profile starts with 7 energy, so a grant of 20 makes 27.
             return p.grantOnce("grantedPurchase.x", "PlayerEnergy", 20) ==
                    engine::ProfileStore::Grant::Granted;
         },
         {{.key = "PlayerEnergy", .intValue = 27}, {.key = "grantedPurchase.x", .intValue = 1}}},
        {"two values",
         [](engine::ProfileStore& p) {
             return p.setAll({{.key = "PlayerMoney", .intValue = 5},
                              {.key = "queue", .isString = true, .stringValue = "a b"}});
         },
         {{.key = "PlayerEnergy", .intValue = 7},
          {.key = "PlayerMoney", .intValue = 5},
          {.key = "queue", .isString = true, .stringValue = "a b"}}},
        {"a spend",
         [](engine::ProfileStore& p) {
             // 7 - 3 = 4.
             return p.spendIfEnough("PlayerEnergy", 3) == engine::ProfileStore::Spend::Spent;
         },
         {{.key = "PlayerEnergy", .intValue = 4}}},
    };
    const std::vector<engine::ProfileEntry> before{{.key = "PlayerEnergy", .intValue = 7}};
    auto same = [](const std::vector<engine::ProfileEntry>& a,
                   const std::vector<engine::ProfileEntry>& b) {
        // With both ends given, std::equal also compares the lengths, so a profile with a key too
        // many or too few is not the same.
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
            return x.key == y.key && x.isString == y.isString && x.intValue == y.intValue &&
                   x.stringValue == y.stringValue;
        });
    };
    // Declared outside the loops, so it outlives each store that is opened below.
    FaultyVfs vfs;
    for (const Case& c : cases) {
        for (FaultyVfs::Fault fault : {FaultyVfs::Fault::IoError, FaultyVfs::Fault::DiskFull}) {
            int points = 0;
            // The number of fault points is not known beforehand. The first round always runs and
            // reads it, and the later rounds cover the rest: with 5 points the loop runs for 1 to
            // 5.
            for (int point = 1; point == 1 || point <= points; ++point) {
                SCOPED_TRACE(std::string(c.what) + ", " + FaultyVfs::name(fault) + " at point " +
                             std::to_string(point));
                // Each round starts without a profile, so a key stored in the round before cannot
                // pass for the result of this one.
                fs::remove(dbPath());
                bool told = false;
                {
                    platform::SqliteProfileStore store(dbPath(), log_);
                    store.setInt("PlayerEnergy", 7);
                    // Armed only after the starting value is stored, so the fault hits the write
                    // under test and not its preparation.
                    vfs.arm(fault, point);
                    told = c.change(store);
                    if (point == 1) points = vfs.points();
                    // Switched off again before the store closes and the file is opened anew, so
                    // that neither meets a fault.
                    vfs.arm(FaultyVfs::Fault::None, 0);
                    if (!told) {
                        EXPECT_NE(store.writeProblem(), "");
                    }
                }
                // A new store reads what really reached the disk. Whatever the first one reported
                // has to agree with it: the whole change if it said kept, the old 7 alone if not.
                platform::SqliteProfileStore reopened(dbPath(), log_);
                EXPECT_TRUE(same(reopened.entries(), told ? c.whole : before))
                    << (told ? "reported kept" : "reported not kept") << " but holds "
                    << reopened.entries().size() << " keys, PlayerEnergy "
                    << reopened.getInt("PlayerEnergy");
            }
        }
    }
}

// A commit deletes its journal; after a power cut the deletion must hold, or
// the journal comes back and rolls the commit back: the folder is synced too.
TEST_F(SqliteProfileTest, ACommitSyncsTheFolderOnceItsJournalIsDeleted) {
    FaultyVfs vfs;
    platform::SqliteProfileStore store(dbPath(), log_);
    // Arms no fault; it comes after the store has opened, so the count below is about the two
    // writes that follow.
    vfs.arm(FaultyVfs::Fault::None, 0);
    store.setInt("PlayerMoney", 1);
    EXPECT_TRUE(store.grantOnce("granted.x", "PlayerEnergy", 20) ==
                engine::ProfileStore::Grant::Granted);
    // One for setInt and one for grantOnce. The grant writes two keys, but in a single transaction
    // with a single journal, so the total is 2 and not 3.
    EXPECT_EQ(vfs.folderSyncedDeletes(), 2);
}
