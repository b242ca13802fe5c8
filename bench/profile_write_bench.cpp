// What keeping a write through a power cut costs: a grant (the count and its
// record in one transaction) through the profile store, which syncs the
// folder after each commit, against the same transaction on a connection
// that syncs only the files, as the store did before. Rounds alternate so
// both see the same disk; prints the milliseconds of each and their ratio.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench_support.hpp"
#include "platform/platform_log.hpp"
#include "platform/sqlite_profile_store.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 40;

// The store's grant as plain SQL, on a connection with FULL sync.
class FilesOnly {
public:
    explicit FilesOnly(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        exec("PRAGMA journal_mode=DELETE");
        exec("PRAGMA synchronous=FULL");
        exec(
            "CREATE TABLE IF NOT EXISTS profile (key TEXT PRIMARY KEY, int_value INTEGER, "
            "str_value TEXT, is_string INTEGER)");
    }
    ~FilesOnly() { sqlite3_close(db_); }
    void grant(int n) {
        exec("BEGIN IMMEDIATE");
        exec("INSERT INTO profile VALUES ('PlayerEnergy', " + std::to_string(n) +
             ", NULL, 0) ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value");
        exec("INSERT INTO profile VALUES ('grantedPurchase.b-" + std::to_string(n) +
             "', 1, NULL, 0)");
        exec("COMMIT");
    }

private:
    void exec(const std::string& sql) { sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
    sqlite3* db_ = nullptr;
};

void BM_ProfileWrite(benchmark::State& state) {
    const fs::path dir =
        fs::temp_directory_path() / ("farm-bench-profile-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    platform::PlatformLog log;
    std::vector<double> synced, filesOnly;
    {
        platform::SqliteProfileStore store((dir / "store.db").string(), log);
        FilesOnly before((dir / "before.db").string());
        for (auto _ : state) {
            for (int i = 0; i < kRounds; ++i) {
                synced.push_back(bench::secondsOf([&] {
                    store.grantOnce("grantedPurchase.b-" + std::to_string(i), "PlayerEnergy", 20);
                }));
                filesOnly.push_back(bench::secondsOf([&] { before.grant(i); }));
            }
        }
    }
    fs::remove_all(dir);
    state.counters["ms_grant_folder_synced"] = bench::median(synced) * 1000;
    state.counters["ms_grant_files_only"] = bench::median(filesOnly) * 1000;
    state.counters["ratio_folder_synced_to_files_only"] =
        bench::median(synced) / bench::median(filesOnly);
}

}  // namespace

BENCHMARK(BM_ProfileWrite)->Iterations(1)->Unit(benchmark::kMillisecond);
