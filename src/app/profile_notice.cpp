#include "app/profile_notice.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/profile_store.hpp"
#include "engine/sprite_renderer.hpp"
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
        banner.transform().setLocalPosition({-0.4f, -4.05f, -9.5f});
        auto& label = banner.addComponent<engine::TextLabel>();
        label.setTypeName("TextLabel");
        label.font = "DejaVuSans-Bold";
        label.fontSize = 0.32f;
        label.color = {1, 0.92f, 0.35f, 1};
        // A dark band behind the text keeps it readable over any scene.
        engine::GameObject& band = engine.createObject("Band");
        band.transform().setParent(&banner.transform());
        band.transform().setLocalPosition({0, 0, 0.05f});
        auto& sprite = band.addComponent<engine::SpriteRenderer>();
        sprite.setTypeName("SpriteRenderer");
        sprite.material.texture = "white";
        sprite.material.color = {0.12f, 0.07f, 0.03f, 0.85f};
        banner_ = banner.ref();
    }
    // The store says "<what>: <why>": what it means for the player in their
    // language, why (the file and the system's reason) as the system put it.
    const std::size_t colon = problem.find(": ");
    const std::string why = colon == std::string::npos ? problem : problem.substr(colon + 2);
    const std::string text = engine.strings().text("profile.notSaved") + ":\n" + wrap(why, 46);
    const auto lines = static_cast<float>(1 + std::count(text.begin(), text.end(), '\n'));
    if (auto* label = banner_->getComponent<engine::TextLabel>()) {
        label->text = text;
        label->box = {9.4f, lines * 0.4f + 0.1f};
    }
    for (engine::Transform* child : banner_->transform().children()) {
        child->setLocalScale({9.6f, lines * 0.4f + 0.25f, 1});
    }
}

}  // namespace app
