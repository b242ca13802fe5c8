/*
 * Puts a file in place by writing a temporary neighbour, syncing it and renaming it over the
 * target. Each write first clears temporary files of dead processes, which it recognises by the
 * process id in their names. Copying reads the whole source into memory and then takes the same
 * path, so a failed read never touches the target. Failures come back as false with a text made
 * from errno.
 */
#include "platform/atomic_file.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace platform {

namespace {

std::string reason(const std::string& what, const std::string& path) {
    return "cannot write " + path + ": " + what;
}

// Writes all of `data` to `fd`, going on after partial writes.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // A signal interrupted the call before it wrote anything, so the same bytes are tried
            // again.
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Removes what earlier writes of `path` left behind when their process died
// part way ("<name>.partial-<pid>" of a process that is gone). A write under
// way in another running copy keeps its file.
void removeLeftovers(const std::string& path) {
    const std::filesystem::path target(path);
    const std::string prefix = target.filename().string() + ".partial-";
    std::filesystem::path folder = target.parent_path();
    // A bare name such as "a.png" has no parent path, and the iterator needs a folder to open.
    if (folder.empty()) folder = ".";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        // Only a pure number after the prefix counts: "a.png.partial-12" goes on,
        // "a.png.partial-12x" is left alone.
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const long pid = std::strtol(digits.c_str(), nullptr, 10);
        if (pid <= 0 || pid == ::getpid()) continue;
        // Signal 0 delivers nothing and only asks whether the process exists. Only ESRCH means it
        // is gone; EPERM, for one, means it runs under another user.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code removed;
        std::filesystem::remove(it->path(), removed);
    }
}

}  // namespace

bool writeFileAtomically(const std::string& path, const void* data, std::size_t size,
                         std::string& problem) {
    removeLeftovers(path);
    // Beside the final file, so the rename stays on one file system.
    const std::string temporary = path + ".partial-" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = reason(std::strerror(errno), path);
        return false;
    }
    // The sync must come before the rename, or after a crash the final name could stand for bytes
    // that never reached the disk.
    bool ok = writeAll(fd, static_cast<const char*>(data), size) && ::fsync(fd) == 0;
    const int error = errno;
    // close() stands first so that it runs even after a failed write.
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    // `ok` is still true here only if the rename failed, and errno is then its own.
    problem = reason(std::strerror(ok ? errno : error), path);
    std::remove(temporary.c_str());
    return false;
}

bool copyFileAtomically(const std::string& from, const std::string& to, std::string& problem) {
    const int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    std::vector<char> bytes;
    bool ok = fd >= 0;
    char buffer[1 << 16];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) bytes.insert(bytes.end(), buffer, buffer + n);
    }
    // Saved now because close() may change errno.
    const int error = errno;
    if (fd >= 0) ::close(fd);
    if (!ok) {
        problem = "cannot read " + from + ": " + std::strerror(error);
        return false;
    }
    return writeFileAtomically(to, bytes.data(), bytes.size(), problem);
}

}  // namespace platform
