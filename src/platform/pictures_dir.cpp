/*
 * Finds the pictures folder by trying the environment, then the desktop's config file, then a
 * default under the home folder, and builds unused file names stamped with the time. Each lookup
 * reports failure as an empty string, which sends picturesDir on to its next choice. Nothing is
 * created on disk here.
 */
#include "platform/pictures_dir.hpp"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace platform {

namespace {

// An unset variable and an empty one look the same to callers.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// The XDG_PICTURES_DIR line of user-dirs.dirs: XDG_PICTURES_DIR="$HOME/Pictures".
std::string fromUserDirs(const std::string& home) {
    std::string config = env("XDG_CONFIG_HOME");
    if (config.empty()) config = home + "/.config";
    std::ifstream in(config + "/user-dirs.dirs");
    const std::string key = "XDG_PICTURES_DIR=\"";
    for (std::string line; std::getline(in, line);) {
        // The key must open the line, so commented-out settings are passed over.
        if (line.rfind(key, 0) != 0) continue;
        auto end = line.find('"', key.size());
        if (end == std::string::npos) return "";
        std::string value = line.substr(key.size(), end - key.size());
        // With home /home/player, "$HOME/Art" becomes /home/player/Art.
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        // Only an absolute folder: anything else is not a place we may write to.
        return value.empty() || value[0] != '/' ? "" : value;
    }
    return "";
}

}  // namespace

std::string picturesDir() {
    std::string dir = env("XDG_PICTURES_DIR");
    if (!dir.empty()) return dir;
    const std::string home = env("HOME");
    if (home.empty()) return "";
    dir = fromUserDirs(home);
    return dir.empty() ? home + "/Pictures" : dir;
}

std::string freshPictureName(const std::string& folder, const std::string& prefix) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = folder + "/" + prefix + "-" + stamp;
    std::string path = base + ".png";
    // Counting starts at 2 because the plain name stands for the first picture of that second.
    for (int n = 2; std::filesystem::exists(path); ++n) {
        path = base + "-" + std::to_string(n) + ".png";
    }
    return path;
}

}  // namespace platform
