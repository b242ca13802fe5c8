// The player profile on disk: one SQLite file of integer and string values.
// A file that is not a sound profile is moved aside and a fresh one started,
// so a damaged profile never stops the game.
#pragma once

#include <string>

#include "engine/profile_store.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class PlatformLog;

class SqliteProfileStore final : public engine::ProfileStore {
public:
    // Opens or creates the profile at `path`. Throws std::runtime_error only when
    // even a fresh file cannot be created there.
    SqliteProfileStore(std::string path, const PlatformLog& log);
    ~SqliteProfileStore() override;
    SqliteProfileStore(const SqliteProfileStore&) = delete;
    SqliteProfileStore& operator=(const SqliteProfileStore&) = delete;

    int getInt(const std::string& key) const override;
    void setInt(const std::string& key, int value) override;
    std::string getString(const std::string& key) const override;
    void setString(const std::string& key, const std::string& value) override;
    bool hasKey(const std::string& key) const override;
    std::vector<engine::ProfileEntry> entries() const override;
    // In one transaction: all the entries reach the file or none does.
    void setAll(const std::vector<engine::ProfileEntry>& entries) override;

    const std::string& path() const { return path_; }
    // Where a damaged file was moved when this store opened; empty otherwise.
    const std::string& setAsidePath() const { return setAsidePath_; }

private:
    bool openExisting(std::string& problem);
    void openFresh();
    void prepareStatements();
    void closeDatabase();
    // False (reported) when the row could not be written.
    bool write(const std::string& key, int intValue, const std::string* text);
    void reportStepError(const std::string& what) const;

    std::string path_;
    std::string setAsidePath_;
    const PlatformLog& log_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* all_ = nullptr;
};

}  // namespace platform
