#include "app/profile_notice.hpp"

#include <algorithm>

#include "engine/ad_network.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/physics.hpp"
#include "engine/profile_store.hpp"
#include "engine/scene.hpp"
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
        auto& label = banner.addComponent<engine::TextLabel>();
        label.setTypeName("TextLabel");
        label.font = "Comfortaa-Bold";  // the game's own, as every other line
        label.fontSize = kFontSize;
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
    const std::string text =
        engine.strings().text("profile.notSaved") + ":\n" + wrap(why, kLineLength);
    const auto lines = static_cast<float>(1 + std::count(text.begin(), text.end(), '\n'));
    const float height = lines * kLineHeight + kPadding;
    if (auto* label = banner_->getComponent<engine::TextLabel>()) {
        label->text = text;
        label->box = {kWidth - 0.2f, lines * kLineHeight + 0.1f};
    }
    for (engine::Transform* child : banner_->transform().children()) {
        child->setLocalScale({kWidth, height, 1});
    }
    // On the bottom edge of the screen, whatever its shape, above an advert
    // banner; what the scenes let the player tap rises clear of it.
    const float ppu = engine.physics().pixelsPerUnit();
    if (ppu <= 0) return;
    const engine::GameObject* camera = engine.scene().findWithTag("MainCamera");
    const engine::Vec3 eye = camera ? camera->transform().position() : engine::Vec3{0, 0, 0};
    const float bottom = eye.y - engine.visibleDesignSize().y * 0.5f / ppu +
                         engine.adNetwork().bannerHeightAtBottom() / ppu;
    banner_->transform().setLocalPosition({eye.x, bottom + height * 0.5f, -9.5f});
    engine.setBottomNoticeHeight(height * ppu);
}

}  // namespace app
