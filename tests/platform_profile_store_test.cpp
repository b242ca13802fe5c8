// The SQLite profile: survives reopening, sets damaged files aside, stores any
// key verbatim and never answers from a stale copy.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/platform_log.hpp"
#include "platform/sqlite_profile_store.hpp"

namespace {

namespace fs = std::filesystem;

class SqliteProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        dir_ =
            fs::temp_directory_path() / ("farm_profile_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string dbPath() const { return (dir_ / "profile.db").string(); }

    void writeFile(const std::string& bytes) const {
        std::ofstream out(dbPath(), std::ios::binary);
        out << bytes;
    }

    std::vector<fs::path> setAsideFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_)) {
            if (e.path().filename().string().rfind("profile.db.corrupt-", 0) == 0) {
                out.push_back(e.path());
            }
        }
        return out;
    }

    fs::path dir_;
    platform::PlatformLog log_;
};

TEST_F(SqliteProfileTest, ValuesSurviveReopening) {
    {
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
    store.setInt("k", 5);
    EXPECT_EQ(store.getInt("k"), 5);
    EXPECT_EQ(store.getString("k"), "");
    store.setString("k", "again");
    EXPECT_EQ(store.getInt("k"), 0);
    EXPECT_EQ(store.getString("k"), "again");
}

TEST_F(SqliteProfileTest, KeysAndValuesWithSqlCharactersAreStoredVerbatim) {
    const std::vector<std::string> keys{
        "O'Brien",     "\"quoted\"", "x'); DROP TABLE profile; --", "50%_off", "semi;colon",
        "line\nbreak", "über★",      std::string("nul\0byte", 8),   ""};
    {
        platform::SqliteProfileStore store(dbPath(), log_);
        for (std::size_t i = 0; i < keys.size(); ++i) {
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
    platform::SqliteProfileStore reader(dbPath(), log_);
    EXPECT_EQ(reader.getInt("Energy"), 0);
    {
        platform::SqliteProfileStore writer(dbPath(), log_);
        writer.setInt("Energy", 9);
    }
    EXPECT_EQ(reader.getInt("Energy"), 9);
    EXPECT_EQ(reader.entries().size(), 1u);
}

struct DamagedCase {
    const char* name;
    void (*make)(const std::string& path);
};

void writeGarbage(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < 4096; ++i) out.put(static_cast<char>((i * 37 + 11) & 0xFF));
}

void writeForeignDatabase(const std::string& path) {
    // A valid database that is not a profile: someone else's table.
    platform::PlatformLog quiet;
    {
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
        bytes.replace(at, 7, "hiscore");
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void writeTruncatedDatabase(const std::string& path) {
    platform::PlatformLog quiet;
    {
        platform::SqliteProfileStore store(path, quiet);
        for (int i = 0; i < 400; ++i)
            store.setString("key" + std::to_string(i), std::string(200, 'v'));
    }
    fs::resize_file(path, fs::file_size(path) / 2 + 100);
}

class DamagedProfileTest : public SqliteProfileTest,
                           public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedProfileTest, IsSetAsideWithAMessageAndAFreshProfileStarts) {
    GetParam().make(dbPath());
    auto before = fs::file_size(dbPath());

    ::testing::internal::CaptureStderr();
    platform::SqliteProfileStore store(dbPath(), log_);
    std::string err = ::testing::internal::GetCapturedStderr();

    auto aside = setAsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(store.setAsidePath(), aside[0].string());
    EXPECT_EQ(fs::file_size(aside[0]), before);  // moved, not rewritten
    EXPECT_NE(err.find(dbPath()), std::string::npos) << err;
    EXPECT_NE(err.find(aside[0].string()), std::string::npos) << err;

    EXPECT_TRUE(store.entries().empty());
    store.setInt("Energy", 3);
    EXPECT_EQ(store.getInt("Energy"), 3);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedProfileTest,
                         ::testing::Values(DamagedCase{"Garbage", writeGarbage},
                                           DamagedCase{"ForeignTable", writeForeignDatabase},
                                           DamagedCase{"Truncated", writeTruncatedDatabase}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SqliteProfileTest, AnEmptyFileIsAFreshProfileNotADamagedOne) {
    writeFile("");
    platform::SqliteProfileStore store(dbPath(), log_);
    EXPECT_TRUE(store.setAsidePath().empty());
    EXPECT_TRUE(setAsideFiles().empty());
    store.setInt("Energy", 1);
    EXPECT_EQ(store.getInt("Energy"), 1);
}

}  // namespace
