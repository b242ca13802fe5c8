// The settings panel, on the main menu and on a level's pause page: music and
// effects each on or off, and the language, each kept in the profile the
// moment it is tapped. A tap on the scene's opener (`openerName`) shows the
// panel; its close button or Escape hides it. Its parts are found by name
// below its object: "SettingsPage" (what shows while open), "SettingsMusic"
// and "SettingsEffects" (switches, with their "MusicIcon" and "EffectsIcon" and
// "...Caption" labels saying on or off), "SettingsLang-<code>" (one per
// language, "...-Caption" naming it in its own words), "SettingsClose" and
// "Dim" around it (a tap there closes it too).
// It acts at once, without waits or press animations: on a paused level
// scaled time stands still.
#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/material.hpp"
#include "shared/tap_pattern.hpp"

namespace engine {
class Scene;
}

namespace game {

class SettingsPanel final : public engine::Component {
public:
    static void describe(engine::Fields<SettingsPanel>& f) {
        f.field("openerName", &SettingsPanel::openerName)
            .field("tapSfx", &SettingsPanel::tapSfx)
            .field("onMat", &SettingsPanel::onMat)
            .field("offMat", &SettingsPanel::offMat)
            .field("musicOnIcon", &SettingsPanel::musicOnIcon)
            .field("musicOffIcon", &SettingsPanel::musicOffIcon)
            .field("effectsOnIcon", &SettingsPanel::effectsOnIcon)
            .field("effectsOffIcon", &SettingsPanel::effectsOffIcon)
            .field("languageMat", &SettingsPanel::languageMat)
            .field("chosenLanguageMat", &SettingsPanel::chosenLanguageMat);
    }

    static constexpr const char* kPage = "SettingsPage";
    static constexpr const char* kMusic = "SettingsMusic";
    static constexpr const char* kEffects = "SettingsEffects";
    static constexpr const char* kClose = "SettingsClose";
    static constexpr const char* kDim =
        "Dim";  // the screen around the panel: a tap there closes it
    static constexpr const char* kLanguagePrefix = "SettingsLang-";

    std::string openerName = "BtnSettings";
    engine::ClipRef tapSfx;
    engine::Material onMat, offMat;  // a switch's look, on and off
    engine::Material musicOnIcon, musicOffIcon, effectsOnIcon, effectsOffIcon;
    engine::Material languageMat, chosenLanguageMat;

    void awake() override;
    void update() override;
    void onLanguageChanged() override;

    bool isOpen() const;
    void open();
    void close();
    // Open, or closed by a key this frame: the page behind leaves this
    // frame's keys alone (Escape closes the panel, not the pause page).
    bool holdsKeys() const;
    // The scene's panel, if it has one.
    static const SettingsPanel* of(const engine::Scene& scene);

private:
    engine::GameObject* part(const std::string& name) const;
    engine::GameObject* page() const { return page_.get(); }
    void show();
    void tapped(const engine::GameObject& target);
    TapPattern taps_;
    engine::ObjectRef page_;
    std::uint64_t closedByKeyFrame_ = 0;
};

}  // namespace game
