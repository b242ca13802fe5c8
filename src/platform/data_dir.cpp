/*
 * Picks the data folder, creates it with any missing parents and returns its path, or throws if
 * that fails.
 */
#include "platform/data_dir.hpp"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace platform {

namespace {

std::filesystem::path defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty variable counts as unset. With /data in it the result is /data/farmstead.
    if (xdg && *xdg) return std::filesystem::path(xdg) / "farmstead";
    const char* home = std::getenv("HOME");
    // Without a home folder the working folder is the only place left.
    if (!home || !*home) return std::filesystem::path(".farmstead");
    return std::filesystem::path(home) / ".local" / "share" / "farmstead";
}

}  // namespace

std::string resolveDataDir(const std::optional<std::string>& requested) {
    std::filesystem::path dir = requested ? std::filesystem::path(*requested) : defaultDataDir();
    std::error_code ec;
    // An existing folder is no error here. The error code form leaves the throwing to the code
    // below, whose message names the folder.
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        throw std::runtime_error("cannot create the data folder " + dir.string() +
                                 (ec ? ": " + ec.message() : ""));
    }
    return dir.string();
}

}  // namespace platform
