// The share button ("ShareButton"): takes a screenshot and, once the picture
// has been written, shares it with a line of text naming the game. When the
// picture cannot be written in time the player is told so. Taps are ignored
// for 2 seconds after each share.
#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "shared/tap_pattern.hpp"

namespace engine {
class ShareService;
class Log;
}  // namespace engine

namespace game {

class SharingSystem final : public engine::Component {
public:
    static void describe(engine::Fields<SharingSystem>& f) {
        f.field("gameTitle", &SharingSystem::gameTitle)
            .field("cameraSfx", &SharingSystem::cameraSfx)
            .field("canTap", &SharingSystem::canTap);
    }

    static constexpr const char* kShotFile = "gameshot.png";
    // Seconds of real time the screenshot may take before the share gives up.
    static constexpr float kCaptureTimeLimit = 5;

    std::string gameTitle = "Farmstead";
    engine::ClipRef cameraSfx;
    bool canTap = true;

    void awake() override;
    void update() override;

    // "I'm enjoying " + title + " !!"
    static std::string shareText(const std::string& title);
    // Hands a written picture and its text to the platform; a missing picture
    // is reported to the player instead of sharing the text alone.
    static void ShareImage(engine::ShareService& sharing, engine::Log& log,
                           const std::string& imageFileName, const std::string& subject,
                           const std::string& title, const std::string& message);

private:
    engine::Routine shareScreenshot();

    TapPattern taps_;
};

}  // namespace game
