// The few seconds of text a share leaves on screen: where the picture went,
// or plainly why it could not be shared. Shared by the desktop and browser shares.
#pragma once

#include <string>

#include "engine/outside_service.hpp"

namespace engine {
struct DrawList;
}

namespace platform {

class ShareNotice {
public:
    static constexpr float kSeconds = 4;

    void show(std::string text, bool failed);
    // Counts the notice down in real time (a paused level still shows it).
    void advance(float unscaledDt);
    void draw(engine::DrawList& list, const engine::ScreenArea& area) const;
    const std::string& text() const { return text_; }

private:
    std::string text_;
    bool failed_ = false;
    float left_ = 0;
};

}  // namespace platform
