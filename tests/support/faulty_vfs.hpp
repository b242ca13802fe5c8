// A SQLite file layer in front of the system's that counts every call that
// changes what is on disk (a write, a truncation, a sync, a deletion) and
// can make one of them fail as an I/O error or a full disk would, or kill the
// process just before it, as a kill -9 or a power cut at that moment would.
// While one lives it is SQLite's default, so every store opened then uses it.
#pragma once

#include <string>
#include <vector>

class FaultyVfs {
public:
    enum class Fault { None, IoError, DiskFull, KillBefore };

    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    // Disk writes (and synced deletions) are counted from now on; `point`
    // (from 1) gets the fault.
    void arm(Fault fault, int point);
    int points() const { return points_; }
    // What each counted call was: "write profile.db-journal" and the like.
    const std::vector<std::string>& pointNames() const { return names_; }
    // Deletions that asked for their folder to be synced too.
    int folderSyncedDeletes() const { return folderSyncedDeletes_; }
    static const char* name(Fault fault);

    // Called by the file layer: counts a disk change; nonzero is the SQLite
    // error code the call must return instead of going ahead.
    int disk(const std::string& what);
    void noteDelete(bool syncsFolder) { folderSyncedDeletes_ += syncsFolder; }

private:
    Fault fault_ = Fault::None;
    int point_ = 0;
    int points_ = 0;
    int folderSyncedDeletes_ = 0;
    std::vector<std::string> names_;
};
