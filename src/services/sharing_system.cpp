/*
 * Turns a tap on the share button into a screenshot given to the engine's share service. awake
 * sets up the tap and update polls it; the tap starts shareScreenshot, a routine that waits across
 * frames for the picture, and ShareImage then checks the file before passing it on. A failure at
 * either stage is logged and also reported through shareFailed.
 */
#include "services/sharing_system.hpp"

#include <filesystem>

#include "engine/device.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/share_service.hpp"
#include "engine/time.hpp"
#include "shared/scene_fault.hpp"

namespace game {

void SharingSystem::awake() {
    needSoundSource(*this);
    TapAction tap;
    tap.matches = byName("ShareButton");
    tap.clearGate = true;
    tap.reenableAfter = 2;
    tap.sound = cameraSfx;
    tap.act = [this](const engine::ObjectRef&) { startRoutine(shareScreenshot()); };
    taps_.actions = {tap};
}

void SharingSystem::update() {
    taps_.tick(*this, canTap);
}

std::string SharingSystem::shareText(const std::string& title) {
    return "I'm enjoying " + title + " !!";
}

engine::Routine SharingSystem::shareScreenshot() {
    engine::Device& device = engine().device();
    device.captureScreenshot(kShotFile);
    // Real time: the picture is written whether or not the game is paused.
    float waited = 0;
    // Each pass gives up one frame, so the game runs on while the capture is pending. A capture
    // that is already settled skips the wait.
    while (device.captureState(kShotFile) == engine::CaptureState::Pending &&
           waited < kCaptureTimeLimit) {
        co_await engine::nextFrame();
        waited += time().unscaledDeltaTime();
    }
    // Read again because the loop has two ways out: Pending here means the time limit ran out, and
    // a state other than Saved means the capture failed.
    const engine::CaptureState state = device.captureState(kShotFile);
    if (state != engine::CaptureState::Saved) {
        const std::string why = state == engine::CaptureState::Pending
                                    ? "the screenshot was not written in time"
                                    : "the screenshot could not be written";
        log().error("Share failed: " + why + ".");
        engine().sharing().shareFailed(why);
        co_return;
    }
    log().info("Save Completed!!");
    ShareImage(engine().sharing(), log(), device.persistentDataPath() + "/" + kShotFile, gameTitle,
               gameTitle, shareText(gameTitle));
}

void SharingSystem::ShareImage(engine::ShareService& sharing, engine::Log& log,
                               const std::string& imageFileName, const std::string& subject,
                               const std::string& title, const std::string& message) {
    std::error_code ec;
    // With the error code the check does not throw; a path that cannot be examined counts as
    // missing, as does a directory.
    const bool exists = std::filesystem::is_regular_file(imageFileName, ec);
    log.info(std::string("File exist : ") + (exists ? "True" : "False"));
    if (!exists) {
        log.error("Share failed: the screenshot " + imageFileName + " is missing.");
        sharing.shareFailed("the screenshot is missing");
        return;
    }
    sharing.shareImage(imageFileName, subject, title, message);
}

}  // namespace game
