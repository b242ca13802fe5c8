// Sharing on a desktop: the picture is copied into the player's pictures
// folder, in a Farmstead folder under a new name each time, and a notice on
// screen says where it went (or, plainly, why it could not be shared).
#pragma once

#include <string>

#include "engine/share_service.hpp"
#include "platform/share_notice.hpp"

namespace platform {

class PlatformLog;

class SandboxShare final : public engine::ShareService {
public:
    static constexpr float kNoticeSeconds = ShareNotice::kSeconds;

    // An empty picturesRoot means picturesDir() at the time of each share.
    explicit SandboxShare(const PlatformLog& log, std::string picturesRoot = "");

    void setScreenArea(const engine::ScreenArea& area) override { area_ = area; }
    void beginFrame(float unscaledDt, engine::Input& input) override;
    void drawOver(engine::DrawList& list) const override;

    void shareImage(const std::string& imagePath, const std::string& subject,
                    const std::string& title, const std::string& message) override;
    void shareFailed(const std::string& reason) override;

    struct Shared {
        std::string image, subject, title, message;
    };
    // What the last share was asked to carry, and the file it wrote (empty
    // when it failed).
    const Shared& lastShared() const { return lastShared_; }
    const std::string& lastSaved() const { return lastSaved_; }
    const std::string& notice() const { return notice_.text(); }
    int shares() const { return shares_; }

private:
    const PlatformLog& log_;
    std::string root_;
    engine::ScreenArea area_;
    Shared lastShared_;
    std::string lastSaved_;
    ShareNotice notice_;
    int shares_ = 0;
};

}  // namespace platform
