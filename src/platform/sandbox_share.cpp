/*
 * Copies a shared picture into a Farmstead folder under the pictures root and reports the outcome
 * in both the log and an on-screen notice. shareImage either reaches its end or leaves through
 * shareFailed, which is public and so can also report a failure met elsewhere. The notice outlives
 * the call: beginFrame moves its time on and drawOver paints it in the screen area last set.
 */
#include "platform/sandbox_share.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/atomic_file.hpp"
#include "platform/pictures_dir.hpp"
#include "platform/platform_log.hpp"

namespace platform {

namespace {

// ~/Pictures/... reads better on screen than /home/name/Pictures/...
std::string shortPath(const std::string& path) {
    const char* home = std::getenv("HOME");
    if (home && *home) {
        const std::string h = home;
        // The slash test keeps the match to whole folder names: with HOME at /home/me,
        // /home/me/a.png becomes ~/a.png, while /home/meg/a.png stays as it is.
        if (path.size() > h.size() && path.compare(0, h.size(), h) == 0 && path[h.size()] == '/') {
            return "~" + path.substr(h.size());
        }
    }
    return path;
}

}  // namespace

SandboxShare::SandboxShare(const PlatformLog& log, std::string picturesRoot)
    : log_(log), root_(std::move(picturesRoot)) {}

void SandboxShare::shareImage(const std::string& imagePath, const std::string& subject,
                              const std::string& title, const std::string& message) {
    ++shares_;
    lastShared_ = {imagePath, subject, title, message};
    // Cleared before the first step that can fail, so a failed share does not leave the previous
    // picture's path behind.
    lastSaved_.clear();
    const std::string root = root_.empty() ? picturesDir() : root_;
    if (root.empty()) {
        shareFailed("there is no pictures folder (no home folder is set)");
        return;
    }
    const std::filesystem::path folder = std::filesystem::path(root) / "Farmstead";
    // With an error code the call reports trouble without throwing, and a folder that already
    // exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        shareFailed("cannot make the folder " + shortPath(folder.string()) + ": " + ec.message());
        return;
    }
    const std::string target = freshPictureName(folder.string(), "farmstead");
    // Whole or not at all: a full disk or a kill leaves no half picture there.
    std::string problem;
    if (!copyFileAtomically(imagePath, target, problem)) {
        if (const auto at = problem.find(target); at != std::string::npos)
            problem.replace(at, target.size(), shortPath(target));
        shareFailed(problem);
        return;
    }
    lastSaved_ = target;
    // The log keeps the full path; only the notice gets the short one.
    log_.info("shared \"" + subject + "\" (\"" + message + "\"): picture saved to " + target);
    notice_.show(text("share.saved", "Picture saved to") + "\n" + shortPath(target), false);
}

void SandboxShare::shareFailed(const std::string& reason) {
    log_.warning("share failed: " + reason);
    notice_.show(text("share.failed", "Could not share the picture") + ":\n" + reason, true);
}

void SandboxShare::beginFrame(float unscaledDt, engine::Input&) {
    notice_.advance(unscaledDt);
}

void SandboxShare::drawOver(engine::DrawList& list) const {
    notice_.draw(list, area_);
}

}  // namespace platform
