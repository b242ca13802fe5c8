#include "platform/sqlite_profile_store.hpp"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <system_error>

#include "platform/platform_log.hpp"

namespace platform {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS profile ("
    "key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT, is_string INTEGER)";

// Runs a statement with no parameters and no rows of interest.
bool exec(sqlite3* db, const char* sql, std::string& problem) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        problem = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        return false;
    }
    return true;
}

// Reads the first column of the first row of a query as text.
bool queryText(sqlite3* db, const char* sql, std::string& out, std::string& problem) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(db);
        return false;
    }
    int rc = sqlite3_step(stmt);
    bool ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
    } else if (!ok) {
        problem = sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    return ok;
}

// The profile table must have exactly our columns; anything else is not ours.
bool schemaMatches(sqlite3* db, bool& hasTable, std::string& problem) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(profile)", -1, &stmt, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(db);
        return false;
    }
    std::string columns;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(stmt, 1);
        columns += std::string(name ? reinterpret_cast<const char*>(name) : "") + ",";
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        problem = sqlite3_errmsg(db);
        return false;
    }
    hasTable = !columns.empty();
    if (hasTable && columns != "key,int_value,str_value,is_string,") {
        problem = "unexpected profile columns " + columns;
        return false;
    }
    return true;
}

void bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    int bytes = sqlite3_column_bytes(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes))
                : std::string();
}

}  // namespace

SqliteProfileStore::SqliteProfileStore(std::string path, const PlatformLog& log)
    : path_(std::move(path)), log_(log) {
    std::error_code ec;
    auto parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    bool existed = std::filesystem::exists(path_, ec);
    std::string problem;
    if (openExisting(problem)) return;

    closeDatabase();
    if (!existed) throw std::runtime_error("cannot create a profile at " + path_ + ": " + problem);
    auto now = std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count();
    setAsidePath_ = path_ + ".corrupt-" + std::to_string(now);
    std::filesystem::rename(path_, setAsidePath_, ec);
    std::string message = "profile " + path_ + " is unreadable (" + problem + "); ";
    if (ec) {
        message += "could not move it aside to " + setAsidePath_ + " (" + ec.message() +
                   "), removing it; starting a fresh profile";
        setAsidePath_.clear();
        std::filesystem::remove(path_, ec);
    } else {
        message += "moved it to " + setAsidePath_ + " and started a fresh profile";
    }
    // Both the log and the terminal: a player losing progress must be able to see why.
    log_.error(message);
    std::cerr << "farmstead: " << message << '\n';
    // Journal files belong to the damaged database, not to the fresh one.
    std::filesystem::remove(path_ + "-journal", ec);
    openFresh();
}

SqliteProfileStore::~SqliteProfileStore() {
    closeDatabase();
}

bool SqliteProfileStore::openExisting(std::string& problem) {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        problem = db_ ? sqlite3_errmsg(db_) : "cannot open";
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    std::string integrity;
    if (!queryText(db_, "PRAGMA integrity_check", integrity, problem)) return false;
    if (integrity != "ok") {
        problem = "integrity check: " + integrity;
        return false;
    }
    bool hasTable = false;
    if (!schemaMatches(db_, hasTable, problem)) return false;
    if (!hasTable) {
        std::string others;
        if (!queryText(db_, "SELECT name FROM sqlite_master LIMIT 1", others, problem))
            return false;
        if (!others.empty()) {
            problem = "no profile table but other content (" + others + ")";
            return false;
        }
    }
    // DELETE journal with FULL sync: a write that returned has reached the disk.
    if (!exec(db_, "PRAGMA journal_mode=DELETE", problem)) return false;
    if (!exec(db_, "PRAGMA synchronous=FULL", problem)) return false;
    if (!exec(db_, kCreateTable, problem)) return false;
    prepareStatements();
    return true;
}

void SqliteProfileStore::openFresh() {
    std::string problem;
    if (!openExisting(problem)) {
        closeDatabase();
        throw std::runtime_error("cannot create a profile at " + path_ + ": " + problem);
    }
}

void SqliteProfileStore::prepareStatements() {
    const char* select = "SELECT int_value, str_value, is_string FROM profile WHERE key = ?1";
    const char* upsert =
        "INSERT INTO profile (key, int_value, str_value, is_string) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, "
        "str_value = excluded.str_value, is_string = excluded.is_string";
    const char* all = "SELECT key, int_value, str_value, is_string FROM profile ORDER BY key";
    for (auto [sql, stmt] : {std::pair{select, &select_}, {upsert, &upsert_}, {all, &all_}}) {
        if (sqlite3_prepare_v2(db_, sql, -1, stmt, nullptr) != SQLITE_OK) {
            throw std::runtime_error("profile " + path_ + ": " + sqlite3_errmsg(db_));
        }
    }
}

void SqliteProfileStore::closeDatabase() {
    for (sqlite3_stmt** stmt : {&select_, &upsert_, &all_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void SqliteProfileStore::reportStepError(const std::string& what) const {
    log_.error("profile " + path_ + ": " + what + " failed: " + sqlite3_errmsg(db_));
}

bool SqliteProfileStore::write(const std::string& key, int intValue, const std::string* text) {
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    bindText(upsert_, 1, key);
    sqlite3_bind_int(upsert_, 2, text ? 0 : intValue);
    if (text) {
        bindText(upsert_, 3, *text);
    } else {
        sqlite3_bind_null(upsert_, 3);
    }
    sqlite3_bind_int(upsert_, 4, text ? 1 : 0);
    const bool ok = sqlite3_step(upsert_) == SQLITE_DONE;
    if (!ok) reportStepError("writing \"" + key + "\"");
    sqlite3_reset(upsert_);
    return ok;
}

int SqliteProfileStore::getInt(const std::string& key) const {
    sqlite3_reset(select_);
    bindText(select_, 1, key);
    int value = 0;
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_int(select_, 2) == 0) value = sqlite3_column_int(select_, 0);
    } else if (rc != SQLITE_DONE) {
        reportStepError("a read");
    }
    sqlite3_reset(select_);
    return value;
}

void SqliteProfileStore::setInt(const std::string& key, int value) {
    write(key, value, nullptr);
}

std::string SqliteProfileStore::getString(const std::string& key) const {
    sqlite3_reset(select_);
    bindText(select_, 1, key);
    std::string value;
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_int(select_, 2) != 0) value = columnText(select_, 1);
    } else if (rc != SQLITE_DONE) {
        reportStepError("a read");
    }
    sqlite3_reset(select_);
    return value;
}

void SqliteProfileStore::setString(const std::string& key, const std::string& value) {
    write(key, 0, &value);
}

bool SqliteProfileStore::hasKey(const std::string& key) const {
    sqlite3_reset(select_);
    bindText(select_, 1, key);
    int rc = sqlite3_step(select_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) reportStepError("a read");
    sqlite3_reset(select_);
    return rc == SQLITE_ROW;
}

std::vector<engine::ProfileEntry> SqliteProfileStore::entries() const {
    std::vector<engine::ProfileEntry> out;
    sqlite3_reset(all_);
    int rc;
    while ((rc = sqlite3_step(all_)) == SQLITE_ROW) {
        engine::ProfileEntry entry;
        entry.key = columnText(all_, 0);
        entry.isString = sqlite3_column_int(all_, 3) != 0;
        if (entry.isString) {
            entry.stringValue = columnText(all_, 2);
        } else {
            entry.intValue = sqlite3_column_int(all_, 1);
        }
        out.push_back(std::move(entry));
    }
    if (rc != SQLITE_DONE) reportStepError("listing the keys");
    sqlite3_reset(all_);
    return out;
}

void SqliteProfileStore::setAll(const std::vector<engine::ProfileEntry>& entries) {
    std::string problem;
    if (!exec(db_, "BEGIN IMMEDIATE", problem)) {
        log_.error("profile " + path_ + ": cannot start a write: " + problem);
        return;
    }
    bool ok = true;
    for (const engine::ProfileEntry& e : entries) {
        ok = write(e.key, e.intValue, e.isString ? &e.stringValue : nullptr) && ok;
    }
    if (!ok) {
        exec(db_, "ROLLBACK", problem);
        log_.error("profile " + path_ + ": a combined write was undone");
        return;
    }
    if (!exec(db_, "COMMIT", problem)) {
        exec(db_, "ROLLBACK", problem);
        log_.error("profile " + path_ + ": a combined write was undone: " + problem);
    }
}

}  // namespace platform
