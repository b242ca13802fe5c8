// The player profile on disk: one SQLite file of integer and string values.
// A store holds a lock on the profile (beside it, "<file>.lock") for as long
// as it is open, so a second copy of the game on the same profile is refused
// before it reads or writes anything.
// Only a file SQLite itself reports as damaged (or as no database) is moved
// aside for a fresh one; a profile in use by another program, or one this
// game cannot read, is refused and left as it is. Nothing here deletes a
// profile.
#pragma once

#include <stdexcept>
#include <string>

#include "engine/profile_store.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class PlatformLog;

// The profile cannot be used and was left untouched; the message names the
// file and says what the player can do.
class ProfileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // Another copy of the game holds the profile at `path`: the refusal a
    // player meets most, told on screen in their own language (the others
    // name what the system answered).
    static ProfileError inUse(const std::string& path);
    // The profile another copy holds; empty for every other refusal.
    const std::string& heldProfile() const { return heldProfile_; }

private:
    std::string heldProfile_;
};

class SqliteProfileStore final : public engine::ProfileStore {
public:
    // How long a lock held by another program is waited out, on opening and on
    // every read and write.
    static constexpr int kDefaultBusyTimeoutMs = 2000;

    // Opens or creates the profile at `path`. Throws ProfileError when another
    // store (another copy of the game) has it open, when the file
    // is locked for longer than the busy timeout, belongs to something else,
    // lacks the columns this game needs, or cannot be created or set aside.
    SqliteProfileStore(std::string path, const PlatformLog& log,
                       int busyTimeoutMs = kDefaultBusyTimeoutMs);
    ~SqliteProfileStore() override;
    SqliteProfileStore(const SqliteProfileStore&) = delete;
    SqliteProfileStore& operator=(const SqliteProfileStore&) = delete;

    int getInt(const std::string& key) const override;
    void setInt(const std::string& key, int value) override;
    std::string getString(const std::string& key) const override;
    void setString(const std::string& key, const std::string& value) override;
    bool hasKey(const std::string& key) const override;
    std::vector<engine::ProfileEntry> entries() const override;
    std::int64_t getInt64(const std::string& key) const override;
    void setInt64(const std::string& key, std::int64_t value) override;
    // One SQLite transaction, taken with the write lock before `change` reads.
    bool transaction(const std::function<bool()>& change) override;
    std::string writeProblem() const override { return writeProblem_; }

    const std::string& path() const { return path_; }
    // Where a damaged file was moved when this store opened; empty otherwise.
    const std::string& setAsidePath() const { return setAsidePath_; }

private:
    enum class OpenResult { Ok, Damaged, Refused };
    void lockProfile();
    OpenResult openExisting(std::string& problem);
    void setAside(const std::string& problem);
    void prepareStatements();
    void closeDatabase();
    // False (reported) when the row could not be written.
    bool write(const std::string& key, std::int64_t intValue, const std::string* text);
    void noteWriteProblem();
    void reportStepError(const std::string& what) const;
    void reportBadValue(const std::string& key, const std::string& why) const override;
    // Reads an integer column, reporting a value of the wrong type or width once.
    int intColumn(sqlite3_stmt* stmt, int column, const std::string& key) const;
    // The row of `key` read as a whole number: false when absent or no number.
    bool readInt64(const std::string& key, std::int64_t& value) const;

    std::string path_;
    std::string setAsidePath_;
    std::string writeProblem_;
    const PlatformLog& log_;
    int busyTimeoutMs_;
    int lockFd_ = -1;
    bool inTransaction_ = false;
    bool transactionFailed_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* all_ = nullptr;
};

}  // namespace platform
