/*
 * Keeps a player's numbers and strings as rows of one SQLite table. Opening runs in a fixed order:
 * take the lock file, check the database, then set how it syncs, create the table if the file is
 * empty, and prepare three statements that live until closing. A damaged file is renamed and the
 * opening tried once more; other failures become a ProfileError. Single-value getters reset, bind
 * and step one shared select, while setters go through one upsert in write(). transaction() groups
 * such writes, and a flag that write() sets tells it to undo them all. Statements and flags are
 * shared without a mutex, so calls must not overlap.
 */
#include "platform/sqlite_profile_store.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/platform_log.hpp"

namespace platform {

namespace {

// The primary key on key is what the upsert's ON CONFLICT(key) relies on. SQLite column types are
// only preferences, so int_value can still hold text; intColumn() and readInt64() therefore check
// the stored type of each value.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS profile ("
    "key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT, is_string INTEGER)";

// Runs a statement with no parameters and no rows of interest.
bool exec(sqlite3* db, const char* sql, std::string& problem) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // SQLite allocates the message, so it is copied into `problem` before being freed. It can
        // stay null, and then the connection's own last error is used.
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
    // A query without rows also succeeds and leaves `out` as the caller passed it. openExisting()
    // relies on this: its empty string stays empty when sqlite_master lists nothing.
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

// Whether SQLite's answer means the file itself is broken, as opposed to
// being locked, unreadable for another reason, or not ours.
bool meansDamaged(int code) {
    // Extended result codes keep the primary code in their low byte. SQLITE_CORRUPT_VTAB is 267,
    // and 267 & 0xFF gives 11, SQLITE_CORRUPT, so the detailed variants count as damage too.
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Same masking as in meansDamaged(): SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xFF gives 5,
// SQLITE_BUSY.
bool meansBusy(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The columns of the profile table; empty when there is no such table.
bool profileColumns(sqlite3* db, std::vector<std::string>& columns, std::string& problem) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(profile)", -1, &stmt, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(db);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // Column 1 of a table_info row is the column's name; column 0 is its position.
        const unsigned char* name = sqlite3_column_text(stmt, 1);
        columns.emplace_back(name ? reinterpret_cast<const char*>(name) : "");
    }
    sqlite3_finalize(stmt);
    // The loop ends on the last row as well as on an error, and only SQLITE_DONE means the list is
    // complete. A partial list would make a good table look as if it lacked columns.
    if (rc != SQLITE_DONE) {
        problem = sqlite3_errmsg(db);
        return false;
    }
    return true;
}

// The columns this game reads and writes; a newer game may add others.
const std::vector<std::string> kColumns{"key", "int_value", "str_value", "is_string"};

// SQLITE_TRANSIENT makes SQLite copy the bytes at once, so `text` need not outlive the call. The
// length is passed explicitly, so a zero byte inside the text does not cut it short.
void bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    // The size is asked for after the text, because sqlite3_column_text may convert the value and
    // the byte count must be that of the converted form. A NULL column becomes an empty string.
    int bytes = sqlite3_column_bytes(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes))
                : std::string();
}

}  // namespace

SqliteProfileStore::SqliteProfileStore(std::string path, const PlatformLog& log, int busyTimeoutMs)
    : path_(std::move(path)), log_(log), busyTimeoutMs_(busyTimeoutMs) {
    // A failure to create the folder is not reported here: lockProfile() then cannot open its file
    // in that folder and throws with the system's reason.
    std::error_code ec;
    auto parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    lockProfile();
    // Asked before SQLite opens the path, since opening with the create flag may itself make the
    // file. Taken after the lock, so another copy of the game cannot create the profile in
    // between.
    bool existed = std::filesystem::exists(path_, ec);
    std::string problem;
    OpenResult result = openExisting(problem);
    if (result == OpenResult::Ok) return;
    // sqlite3_open_v2 can hand back a connection even when it fails, so it is closed here in every
    // failing case. It also has to be closed before setAside() renames the file under it.
    closeDatabase();
    // Thrown from here the destructor does not run: the lock goes with the store.
    struct Unlock {
        int fd;
        ~Unlock() {
            if (fd >= 0) ::close(fd);
        }
    } unlock{std::exchange(lockFd_, -1)};
    // With no earlier file there is nothing to preserve, so even a result of Damaged does not lead
    // to setAside().
    if (!existed) throw ProfileError("cannot create a profile at " + path_ + ": " + problem);
    if (result == OpenResult::Refused) {
        throw ProfileError("cannot use the profile " + path_ + ": " + problem +
                           "; it is left as it is");
    }
    setAside(problem);
    // The path is free now, so this creates a new database. There is no third attempt: whatever
    // goes wrong here is thrown.
    if (openExisting(problem) != OpenResult::Ok) {
        closeDatabase();
        throw ProfileError("cannot create a profile at " + path_ + ": " + problem);
    }
    // Success: the descriptor goes back to the store, and the guard, left with -1, closes nothing.
    lockFd_ = std::exchange(unlock.fd, -1);
}

ProfileError ProfileError::inUse(const std::string& path) {
    ProfileError error("the profile " + path +
                       " is in use by another copy of Farmstead; close it and start the game "
                       "again. Nothing was changed");
    // The filled path is how a catcher tells this refusal from the others, whose heldProfile() is
    // empty.
    error.heldProfile_ = path;
    return error;
}

SqliteProfileStore::~SqliteProfileStore() {
    // The database closes before the lock is released; the other way round, a second copy could
    // open the profile while this connection was still live.
    closeDatabase();
    if (lockFd_ >= 0) ::close(lockFd_);
}

void SqliteProfileStore::lockProfile() {
    const std::string lockPath = path_ + ".lock";
    // Without the lock a second copy of the game could write the profile at
    // the same time: a lock that cannot be taken stops the game, whatever the reason.
    auto refuse = [&](const std::string& why) {
        std::string folder = std::filesystem::path(path_).parent_path().string();
        if (folder.empty()) folder = ".";
        throw ProfileError("cannot lock the profile in the folder " + folder + " (" + lockPath +
                           ": " + why +
                           "), so another copy of Farmstead could change it at the same time. "
                           "Nothing was changed; start the game with --data naming a folder "
                           "it can write to");
    };
    // The lock is the flock on this descriptor, not the presence of the file, so a lock file left
    // from an earlier run does no harm. O_CLOEXEC keeps a program started by the game from
    // inheriting the descriptor and holding the lock after the game ends.
    lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file the player may only read locks as well.
    if (lockFd_ < 0 && (errno == EACCES || errno == EROFS))
        lockFd_ = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (lockFd_ < 0) refuse(std::strerror(errno));
    struct stat info {};
    if (::fstat(lockFd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(lockFd_);
        lockFd_ = -1;
        refuse("it is not a file");
    }
    // LOCK_NB answers at once instead of waiting for the other holder to quit.
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return;
    // Saved before close(), which may overwrite errno.
    const int error = errno;
    ::close(lockFd_);
    lockFd_ = -1;
    // EWOULDBLOCK is the one answer that means somebody else holds the lock; other errors mean
    // that locking itself did not work.
    if (error == EWOULDBLOCK) {
        throw ProfileError::inUse(path_);
    }
    refuse(std::strerror(error));
}

SqliteProfileStore::OpenResult SqliteProfileStore::openExisting(std::string& problem) {
    problem.clear();
    // Anything SQLite answers that does not say the file is broken (a lock that
    // outlasts the timeout, a full disk, a foreign table) leaves the file alone.
    auto failed = [&](int code) {
        // A busy answer replaces any message already gathered, because the player can act on it.
        // Otherwise a more detailed text from the failing step is kept, and the generic text for
        // the code is used only when there is none.
        if (meansBusy(code)) {
            problem = std::string("it is in use by another program (") + sqlite3_errstr(code) +
                      "); close that program and start the game again";
        } else if (problem.empty()) {
            problem = sqlite3_errstr(code);
        }
        return meansDamaged(code) ? OpenResult::Damaged : OpenResult::Refused;
    };
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        problem = db_ ? sqlite3_errmsg(db_) : "cannot open";
        return failed(rc);
    }
    // Set before the first query, since that query may already meet another program's lock. SQLite
    // reads little or nothing of the file on opening, so damage usually shows only in the
    // integrity check below.
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    std::string integrity;
    if (!queryText(db_, "PRAGMA integrity_check", integrity, problem))
        return failed(sqlite3_errcode(db_));
    // A sound database answers with the single row "ok"; otherwise the first row describes the
    // first problem found, and that goes into the message.
    if (integrity != "ok") {
        problem = "integrity check: " + integrity;
        return OpenResult::Damaged;
    }
    std::vector<std::string> columns;
    if (!profileColumns(db_, columns, problem)) return failed(sqlite3_errcode(db_));
    // table_info gives no rows for a missing table. An entirely empty database is then accepted as
    // a new profile, while one holding any other table or index belongs to something else and is
    // refused.
    if (columns.empty()) {
        std::string others;
        if (!queryText(db_, "SELECT name FROM sqlite_master LIMIT 1", others, problem))
            return failed(sqlite3_errcode(db_));
        if (!others.empty()) {
            problem = "it holds no profile but other data (" + others + ")";
            return OpenResult::Refused;
        }
    } else {
        // Extra columns are accepted. The upsert names only these four, so updating a row leaves
        // what a newer game stored in the others.
        for (const auto& needed : kColumns) {
            if (std::find(columns.begin(), columns.end(), needed) == columns.end()) {
                problem = "its profile table has no column \"" + needed + "\"";
                return OpenResult::Refused;
            }
        }
    }
    // DELETE journal with EXTRA sync: a write that returned has reached the
    // disk, the folder included, so the deleted journal cannot come back after
    // a power cut and roll the last commit back.
    if (!exec(db_, "PRAGMA journal_mode=DELETE", problem)) return failed(sqlite3_errcode(db_));
    if (!exec(db_, "PRAGMA synchronous=EXTRA", problem)) return failed(sqlite3_errcode(db_));
    // The table is created only after all checks have passed, so a refused file gains nothing.
    if (columns.empty() && !exec(db_, kCreateTable, problem)) return failed(sqlite3_errcode(db_));
    // SQLite falls back to read-only access when the file cannot be written. The profile still
    // opens and can be read; only the warning is recorded, and noteWriteProblem() will not replace
    // it later.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        writeProblem_ = "Progress will not be saved: the profile " + path_ + " is read-only";
        log_.error(writeProblem_);
    }
    prepareStatements();
    return OpenResult::Ok;
}

void SqliteProfileStore::setAside(const std::string& problem) {
    auto now = std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count();
    // Never over an earlier set-aside file: renaming onto it would replace it.
    const std::string base = path_ + ".corrupt-" + std::to_string(now);
    std::string aside = base;
    std::error_code ec;
    // Both names must be free, as the journal is moved along with the database. For "p.db" at
    // second 1700000000 the tries are "p.db.corrupt-1700000000", then the same with "-2", then
    // "-3".
    for (int n = 2;
         std::filesystem::exists(aside, ec) || std::filesystem::exists(aside + "-journal", ec);
         ++n) {
        aside = base + "-" + std::to_string(n);
    }
    const std::string damaged = "the profile " + path_ + " is damaged (" + problem + ")";
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        throw ProfileError(damaged + " and could not be moved aside to " + aside + " (" +
                           ec.message() +
                           "); it is left as it is: move it away to start a fresh profile");
    }
    // A journal left beside the damaged file belongs to it, not to the fresh one.
    const std::string journal = path_ + "-journal";
    if (std::filesystem::exists(journal, ec)) {
        std::filesystem::rename(journal, aside + "-journal", ec);
        if (ec) {
            // A second error code, so that `ec` still holds the reason the journal could not be
            // moved. The database goes back to its old name because SQLite finds a journal by the
            // database's name, and the pair must stay together.
            std::error_code back;
            std::filesystem::rename(aside, path_, back);
            throw ProfileError(damaged + " and its journal could not be moved aside to " + aside +
                               "-journal (" + ec.message() +
                               "); it is left as it is: move both away to start a fresh profile");
        }
    }
    // Set only once both moves are done, so a path here means the old file really lies there.
    setAsidePath_ = aside;
    const std::string message = damaged + "; moved it to " + aside + " and started a fresh profile";
    // Both the log and the terminal: a player losing progress must be able to see why.
    log_.error(message);
    std::cerr << "farmstead: " << message << '\n';
}

void SqliteProfileStore::prepareStatements() {
    const char* select = "SELECT int_value, str_value, is_string FROM profile WHERE key = ?1";
    const char* upsert =
        "INSERT INTO profile (key, int_value, str_value, is_string) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, "
        "str_value = excluded.str_value, is_string = excluded.is_string";
    const char* all = "SELECT key, int_value, str_value, is_string FROM profile ORDER BY key";
    // Prepared once and reused for each call. Their column orders differ: select_ gives the
    // number, text and type flag at 0, 1 and 2, while all_ has the key first and the others at 1,
    // 2 and 3.
    for (auto [sql, stmt] : {std::pair{select, &select_}, {upsert, &upsert_}, {all, &all_}}) {
        if (sqlite3_prepare_v2(db_, sql, -1, stmt, nullptr) != SQLITE_OK) {
            throw ProfileError("cannot use the profile " + path_ + ": " + sqlite3_errmsg(db_));
        }
    }
}

void SqliteProfileStore::closeDatabase() {
    // Statements go first, because sqlite3_close refuses to close a connection that still has
    // some. Finalizing null does nothing, so this also works on a half-opened store and when
    // called twice, and the nulled pointers let openExisting() start again.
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

int SqliteProfileStore::intColumn(sqlite3_stmt* stmt, int column, const std::string& key) const {
    std::string wrong;
    // The type is read before columnText(), whose conversion would make a later type query
    // unreliable.
    if (sqlite3_column_type(stmt, column) == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(stmt, column);
        // The column can hold 64 bits. 2147483647 passes, while 3000000000 is reported and read as
        // 0; the stored row is not changed.
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            return static_cast<int>(value);
        wrong = std::to_string(value) + " does not fit a 32-bit integer";
    } else {
        wrong = "\"" + columnText(stmt, column) + "\" is not a whole number";
    }
    reportOnce(key, wrong);
    return 0;
}

void SqliteProfileStore::reportBadValue(const std::string& key, const std::string& why) const {
    log_.warning("profile " + path_ + ": the value of \"" + key + "\", " + why +
                 "; it is kept as it is, never written over, and this session plays on with 0");
}

void SqliteProfileStore::noteWriteProblem() {
    // The first cause stays: later writes fail for the same reason, and a
    // write that succeeds later does not bring back the ones lost before it.
    if (writeProblem_.empty()) {
        writeProblem_ = "Progress is not being saved: cannot write the profile " + path_ + " (" +
                        sqlite3_errmsg(db_) + ")";
    }
}

bool SqliteProfileStore::write(const std::string& key, std::int64_t intValue,
                               const std::string* text) {
    // One failed write loses the whole transaction (SQLite may already have
    // rolled it back by itself): a later write in it would otherwise be
    // stored on its own, as a grant's record without the grant.
    if (inTransaction_ && transactionFailed_) return false;
    // A stepped statement must be reset before it accepts new bindings, and a reset alone keeps
    // the old ones, hence the separate clear.
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    bindText(upsert_, 1, key);
    // A text row stores 0 as its number and a number row stores NULL as its text, so changing a
    // key's kind leaves no stale value behind. is_string decides which column counts.
    sqlite3_bind_int64(upsert_, 2, text ? 0 : intValue);
    if (text) {
        bindText(upsert_, 3, *text);
    } else {
        sqlite3_bind_null(upsert_, 3);
    }
    sqlite3_bind_int(upsert_, 4, text ? 1 : 0);
    const bool ok = sqlite3_step(upsert_) == SQLITE_DONE;
    if (!ok) {
        // Both reports read the connection's last error, so they come before any further SQLite
        // call can replace it.
        noteWriteProblem();
        reportStepError("writing \"" + key + "\"");
        // Setters return nothing, so this flag is how transaction() learns that a write inside
        // `change` failed.
        if (inTransaction_) transactionFailed_ = true;
    }
    sqlite3_reset(upsert_);
    return ok;
}

int SqliteProfileStore::getInt(const std::string& key) const {
    if (auto held = heldNumber(key)) return static_cast<int>(*held);
    sqlite3_reset(select_);
    bindText(select_, 1, key);
    // Stays 0 without a report when the key is absent; text, a fraction or a number too wide for
    // int also gives 0, but is reported.
    int value = 0;
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_int(select_, 2) == 0) {
            value = intColumn(select_, 0, key);
        } else {
            reportOnce(key, "\"" + columnText(select_, 1) + "\" is text, not a whole number");
        }
    } else if (rc != SQLITE_DONE) {
        reportStepError("a read");
    }
    // The select has stopped on its row, and resetting it ends the read and releases SQLite's
    // shared lock. Without this, an idle game would keep other connections from committing.
    sqlite3_reset(select_);
    return value;
}

void SqliteProfileStore::setInt(const std::string& key, int value) {
    // When this answers true the call ends before write(), and the row on disk stays as it is.
    if (holdsNumber(key, value)) return;
    write(key, value, nullptr);
}

std::string SqliteProfileStore::getString(const std::string& key) const {
    if (auto held = heldText(key)) return *held;
    sqlite3_reset(select_);
    bindText(select_, 1, key);
    std::string value;
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        // A key holding a number gives an empty string without a report, unlike getInt(), which
        // reports a key holding text.
        if (sqlite3_column_int(select_, 2) != 0) value = columnText(select_, 1);
    } else if (rc != SQLITE_DONE) {
        reportStepError("a read");
    }
    sqlite3_reset(select_);
    return value;
}

void SqliteProfileStore::setString(const std::string& key, const std::string& value) {
    if (holdsText(key, value)) return;
    write(key, 0, &value);
}

// True for a row of either kind, even one whose value cannot be read as a number. A failed read is
// logged and answers false.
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
            // A number that cannot be used is still listed, with 0 as its value, so the key does
            // not vanish from the list.
            entry.intValue = intColumn(all_, 1, entry.key);
        }
        out.push_back(std::move(entry));
    }
    // After an error the rows read so far are still returned; the log is the only sign that the
    // list is short.
    if (rc != SQLITE_DONE) reportStepError("listing the keys");
    sqlite3_reset(all_);
    return out;
}

bool SqliteProfileStore::readInt64(const std::string& key, std::int64_t& value) const {
    sqlite3_reset(select_);
    bindText(select_, 1, key);
    const int rc = sqlite3_step(select_);
    // `value` is written only when the row exists, is marked as a number and is stored as an
    // integer. There is no range check, since SQLite integers are at most 64 bits wide.
    const bool found = rc == SQLITE_ROW && sqlite3_column_int(select_, 2) == 0 &&
                       sqlite3_column_type(select_, 0) == SQLITE_INTEGER;
    if (found) value = sqlite3_column_int64(select_, 0);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) reportStepError("a read");
    sqlite3_reset(select_);
    return found;
}

std::int64_t SqliteProfileStore::getInt64(const std::string& key) const {
    if (auto held = heldNumber(key)) return *held;
    std::int64_t value = 0;
    // Anything but a whole number is reported as getInt() reports it.
    if (!readInt64(key, value)) return getInt(key);
    return value;
}

void SqliteProfileStore::setInt64(const std::string& key, std::int64_t value) {
    if (holdsNumber(key, value)) return;
    write(key, value, nullptr);
}

bool SqliteProfileStore::transaction(const std::function<bool()>& change) {
    // Inside another transaction this change is a part of it.
    if (inTransaction_) return change();
    std::string problem;
    // IMMEDIATE takes the write lock now, waiting up to the busy timeout. A plain BEGIN would take
    // it at the first write, which could then fail after `change` had already acted on what it
    // read.
    if (!exec(db_, "BEGIN IMMEDIATE", problem)) {
        noteWriteProblem();
        log_.error("profile " + path_ + ": cannot start a write: " + problem);
        return false;
    }
    inTransaction_ = true;
    // Cleared here because the flag keeps its value after a failed transaction.
    transactionFailed_ = false;
    bool ok = false;
    try {
        ok = change();
    } catch (...) {
        // An exception also undoes the writes, then travels on to the caller. The flag must drop
        // first, or later writes would be treated as part of a transaction that is gone.
        inTransaction_ = false;
        exec(db_, "ROLLBACK", problem);
        throw;
    }
    inTransaction_ = false;
    // `change` may return true without knowing that one of its writes failed, so the flag is
    // checked as well. A plain false from `change` is a normal way to cancel and is not logged.
    if (!ok || transactionFailed_) {
        exec(db_, "ROLLBACK", problem);
        if (transactionFailed_) log_.error("profile " + path_ + ": a combined write was undone");
        return false;
    }
    if (!exec(db_, "COMMIT", problem)) {
        noteWriteProblem();
        // A failed COMMIT, for instance on a busy file, can leave the transaction open; rolling
        // back ends it, so that the next BEGIN is accepted.
        exec(db_, "ROLLBACK", problem);
        log_.error("profile " + path_ + ": a combined write was undone: " + problem);
        return false;
    }
    return true;
}

}  // namespace platform
