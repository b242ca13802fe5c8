#include "app/profile_notice.hpp"

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/profile_store.hpp"
#include "engine/text_label.hpp"

namespace app {

namespace {

// Long paths run off a phone screen; break the message after the path's
// folders so it reads as lines.
std::string wrap(const std::string& text, std::size_t width) {
    std::string out;
    std::size_t lineStart = 0;
    for (char c : text) {
        out += c;
        const bool breakable = c == ' ' || c == '/';
        if (breakable && out.size() - lineStart >= width) {
            out += '\n';
            lineStart = out.size();
        }
    }
    return out;
}

}  // namespace

void ProfileNotice::update(engine::Engine& engine) {
    const std::string problem = engine.profile().writeProblem();
    if (problem.empty()) return;
    if (!banner_) {
        engine::GameObject& banner = engine.createObject(kObjectName);
        banner.setSurvivesLoad(true);
        // Low on the screen and in front of everything the scenes draw.
        banner.transform().setLocalPosition({0, -4.1f, -9.5f});
        auto& label = banner.addComponent<engine::TextLabel>();
        label.setTypeName("TextLabel");
        label.font = "DejaVuSans-Bold";
        label.fontSize = 0.32f;
        label.color = {1, 0.92f, 0.35f, 1};
        label.outline = {0.25f, 0.05f, 0.02f, 1};
        banner_ = banner.ref();
    }
    if (auto* label = banner_->getComponent<engine::TextLabel>()) {
        label->text = wrap(problem, 60);
    }
}

}  // namespace app
