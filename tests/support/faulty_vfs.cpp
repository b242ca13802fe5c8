/*
 * Puts a layer between SQLite and the system's file access. Reads, locks and queries pass straight
 * through, while each write, truncate, sync and delete is first counted by the live FaultyVfs,
 * which may answer one of them with an error or kill the process. SQLite calls plain functions, so
 * these reach the object through a shared pointer, and only one may live at a time. A database has
 * to be opened after the object is made and closed before it goes.
 */
#include "support/faulty_vfs.hpp"

#include <sqlite3.h>

#include <cassert>
#include <csignal>
#include <cstring>
#include <filesystem>

namespace {

FaultyVfs* active = nullptr;
sqlite3_vfs* real = nullptr;
// SQLite keeps the pointer it is given at registration, so this must outlive the registration and
// cannot be a local.
sqlite3_vfs wrapper;

// A file of the layer: SQLite's handle followed by the system file's.
struct File {
    // This has to stay the first member, because SQLite knows the file only as an sqlite3_file and
    // the casts rely on the shared address.
    sqlite3_file base;
    sqlite3_file* inner;
    std::string name;
};

sqlite3_file* inner(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->inner;
}

int disk(sqlite3_file* f, const char* what) {
    return active->disk(std::string(what) + " " + reinterpret_cast<File*>(f)->name);
}

int fileClose(sqlite3_file* f) {
    File* file = reinterpret_cast<File*>(f);
    const int rc = file->inner->pMethods ? file->inner->pMethods->xClose(file->inner) : SQLITE_OK;
    sqlite3_free(file->inner);
    // SQLite owns the memory of the File, so the string made by placement new in vfsOpen is
    // destroyed by hand.
    file->name.~basic_string();
    return rc;
}
int fileRead(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
    return inner(f)->pMethods->xRead(inner(f), out, n, at);
}
int fileWrite(sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
    // The fault comes before the real write, so a failed step leaves the file unchanged. A plain
    // I/O error becomes the write's own code, and a full disk is passed on as it is.
    if (int rc = disk(f, "write")) return rc == SQLITE_IOERR ? SQLITE_IOERR_WRITE : rc;
    return inner(f)->pMethods->xWrite(inner(f), data, n, at);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (int rc = disk(f, "truncate")) return rc == SQLITE_IOERR ? SQLITE_IOERR_TRUNCATE : rc;
    return inner(f)->pMethods->xTruncate(inner(f), size);
}
int fileSync(sqlite3_file* f, int flags) {
    // A full disk shows in writes; a sync fails as an I/O error either way.
    if (disk(f, "sync")) return SQLITE_IOERR_FSYNC;
    return inner(f)->pMethods->xSync(inner(f), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return inner(f)->pMethods->xFileSize(inner(f), size);
}
int fileLock(sqlite3_file* f, int level) {
    return inner(f)->pMethods->xLock(inner(f), level);
}
int fileUnlock(sqlite3_file* f, int level) {
    return inner(f)->pMethods->xUnlock(inner(f), level);
}
int fileCheckLock(sqlite3_file* f, int* out) {
    return inner(f)->pMethods->xCheckReservedLock(inner(f), out);
}
int fileControl(sqlite3_file* f, int op, void* arg) {
    return inner(f)->pMethods->xFileControl(inner(f), op, arg);
}
int fileSectorSize(sqlite3_file* f) {
    return inner(f)->pMethods->xSectorSize(inner(f));
}
int fileDevice(sqlite3_file* f) {
    return inner(f)->pMethods->xDeviceCharacteristics(inner(f));
}

// Version 1: no shared memory and no memory mapping, which a profile in
// rollback-journal mode does not use.
const sqlite3_io_methods kMethods = {
    1,        fileClose,  fileRead,      fileWrite,   fileTruncate,   fileSync,   fileSize,
    fileLock, fileUnlock, fileCheckLock, fileControl, fileSectorSize, fileDevice, nullptr,
    nullptr,  nullptr,    nullptr,       nullptr,     nullptr,
};

int vfsOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    // SQLite closes a file after a failed open only if its methods are set, so they stay null
    // until everything has worked, and each failure below cleans up after itself.
    file->base.pMethods = nullptr;
    file->inner = static_cast<sqlite3_file*>(sqlite3_malloc(real->szOsFile));
    if (!file->inner) return SQLITE_NOMEM;
    // The zeros make the later test of pMethods meaningful even if the real open never sets it.
    std::memset(file->inner, 0, static_cast<std::size_t>(real->szOsFile));
    const int rc = real->xOpen(real, name, file->inner, flags, outFlags);
    if (rc != SQLITE_OK) {
        if (file->inner->pMethods) file->inner->pMethods->xClose(file->inner);
        sqlite3_free(file->inner);
        return rc;
    }
    // SQLite passes a null name for a temporary file.
    new (&file->name) std::string(name ? std::filesystem::path(name).filename().string() : "temp");
    file->base.pMethods = &kMethods;
    return SQLITE_OK;
}

int vfsDelete(sqlite3_vfs*, const char* name, int syncDir) {
    // Whatever the fault, SQLite sees a failed delete, and the file is still there.
    if (active->disk("delete " + std::filesystem::path(name).filename().string()))
        return SQLITE_IOERR_DELETE;
    active->noteDelete(syncDir != 0);
    return real->xDelete(real, name, syncDir);
}
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return real->xAccess(real, name, flags, out);
}
int vfsFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return real->xFullPathname(real, name, n, out);
}
int vfsRandomness(sqlite3_vfs*, int n, char* out) {
    return real->xRandomness(real, n, out);
}
int vfsSleep(sqlite3_vfs*, int microseconds) {
    return real->xSleep(real, microseconds);
}
int vfsCurrentTime(sqlite3_vfs*, double* out) {
    return real->xCurrentTime(real, out);
}
int vfsLastError(sqlite3_vfs*, int n, char* out) {
    return real->xGetLastError ? real->xGetLastError(real, n, out) : 0;
}

}  // namespace

FaultyVfs::FaultyVfs() {
    assert(!active);
    active = this;
    // Asks for the current default, so it must come before the layer takes that place.
    real = sqlite3_vfs_find(nullptr);
    wrapper = sqlite3_vfs{};
    wrapper.iVersion = 1;
    wrapper.szOsFile = static_cast<int>(sizeof(File));
    wrapper.mxPathname = real->mxPathname;
    wrapper.zName = "farm-faulty";
    wrapper.xOpen = vfsOpen;
    wrapper.xDelete = vfsDelete;
    wrapper.xAccess = vfsAccess;
    wrapper.xFullPathname = vfsFullPathname;
    wrapper.xRandomness = vfsRandomness;
    wrapper.xSleep = vfsSleep;
    wrapper.xCurrentTime = vfsCurrentTime;
    wrapper.xGetLastError = vfsLastError;
    // The 1 makes the layer the default, so code that opens a database without naming a VFS goes
    // through it.
    sqlite3_vfs_register(&wrapper, 1);
}

FaultyVfs::~FaultyVfs() {
    sqlite3_vfs_unregister(&wrapper);
    // Registering the system's VFS again makes it the default once more.
    sqlite3_vfs_register(real, 1);
    active = nullptr;
}

// Points count from 1. With 0 no step matches, which leaves a run that only counts and names its
// steps.
void FaultyVfs::arm(Fault fault, int point) {
    fault_ = fault;
    point_ = point;
    points_ = 0;
    folderSyncedDeletes_ = 0;
    names_.clear();
}

// After arm(DiskFull, 3) the first two steps return SQLITE_OK, the third SQLITE_FULL and the
// fourth SQLITE_OK again. The step is named before the comparison, so the faulty one is in the
// list too.
int FaultyVfs::disk(const std::string& what) {
    ++points_;
    names_.push_back(what);
    if (points_ != point_) return SQLITE_OK;
    switch (fault_) {
        case Fault::None:
            return SQLITE_OK;
        case Fault::IoError:
            return SQLITE_IOERR;
        case Fault::DiskFull:
            return SQLITE_FULL;
        case Fault::KillBefore:
            // SIGKILL cannot be caught, so the process ends before the step reaches the disk.
            std::raise(SIGKILL);
            return SQLITE_OK;
    }
    return SQLITE_OK;
}

const char* FaultyVfs::name(Fault fault) {
    switch (fault) {
        case Fault::None:
            return "no fault";
        case Fault::IoError:
            return "an I/O error";
        case Fault::DiskFull:
            return "a full disk";
        case Fault::KillBefore:
            return "kill -9";
    }
    return "";
}
