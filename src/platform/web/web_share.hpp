// Sharing in a browser: the share sheet with the picture file where the
// browser offers one (phones), else a download of the PNG; a notice on screen
// says it was downloaded, or plainly why it could not be shared.
#pragma once

#include <string>

#include "engine/share_service.hpp"
#include "platform/share_notice.hpp"

namespace platform {

class PlatformLog;

class WebShare final : public engine::ShareService {
public:
    explicit WebShare(const PlatformLog& log) : log_(log) {}

    void setScreenArea(const engine::ScreenArea& area) override { area_ = area; }
    // Hears how the share sheet or download went.
    void beginFrame(float unscaledDt, engine::Input& input) override;
    void drawOver(engine::DrawList& list) const override { notice_.draw(list, area_); }

    void shareImage(const std::string& imagePath, const std::string& subject,
                    const std::string& title, const std::string& message) override;
    void shareFailed(const std::string& reason) override;

private:
    const PlatformLog& log_;
    engine::ScreenArea area_;
    ShareNotice notice_;
    int shares_ = 0;
};

}  // namespace platform
