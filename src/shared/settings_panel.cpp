/*
 * Draws the settings panel from the profile and the language in use, and answers the taps and the
 * Escape key that change them. Each frame update deals with Escape first, then passes a tap
 * through the tap pattern to tapped, which changes a setting or opens or closes the page. show
 * then redraws the parts from the stored values, so the panel keeps no copy of a setting that
 * could go stale. Parts are looked up by name on each use; only the page itself is held, from
 * awake on.
 */
#include "shared/settings_panel.hpp"

#include <functional>

#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/strings.hpp"
#include "engine/text_label.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "shared/language_setting.hpp"
#include "shared/scene_fault.hpp"
#include "shared/sound_settings.hpp"

namespace game {

namespace {
// Searches depth first, the root included, and returns the first match, so a name used twice below
// one root reaches only the earlier object.
engine::GameObject* findBelow(engine::GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (engine::Transform* child : root.transform().children()) {
        if (engine::GameObject* found = findBelow(child->gameObject(), name)) return found;
    }
    return nullptr;
}

void setText(engine::GameObject* object, const std::string& text) {
    // A missing object or label is passed over, so a scene may leave a part out. setLook treats a
    // missing sprite the same way.
    if (auto* label = object ? object->getComponent<engine::TextLabel>() : nullptr)
        label->text = text;
}

void setLook(engine::GameObject* object, const engine::Material& look) {
    if (auto* sprite = object ? object->getComponent<engine::SpriteRenderer>() : nullptr)
        sprite->material = look;
}
}  // namespace

engine::GameObject* SettingsPanel::part(const std::string& name) const {
    return page() ? findBelow(*page(), name) : nullptr;
}

void SettingsPanel::awake() {
    needSoundSource(*this);
    if (engine::GameObject* found = findBelow(gameObject(), kPage)) page_ = found->ref();
    // The opener lives outside the panel; the panel's own parts are answered
    // while it is open, and its dim takes every other tap.
    taps_.actions = {TapAction{.matches = [](const engine::GameObject&) { return true; },
                               .act =
                                   [this](const engine::ObjectRef& target) {
                                       if (target) tapped(*target.get());
                                   }}};
    show();
}

void SettingsPanel::tapped(const engine::GameObject& target) {
    const std::string& name = target.name();
    // While the panel is closed only the opener counts. The tap pattern matches every object, so
    // the choice of which taps matter is made here.
    if (!isOpen()) {
        if (name != openerName) return;
        playSfx(*this, tapSfx);
        open();
        return;
    }
    // Names are compared, so the page is searched for the tapped name and a tap on anything not
    // named there changes nothing.
    if (!page() || !findBelow(*page(), name)) return;
    if (name == kClose || name == kDim) {
        playSfx(*this, tapSfx);
        close();
    } else if (name == kMusic) {
        SoundSettings::setMusicOn(profile(), audio(), !SoundSettings::musicOn(profile()));
        playSfx(*this, tapSfx);
    } else if (name == kEffects) {
        // Heard only when effects come on.
        SoundSettings::setEffectsOn(profile(), audio(), !SoundSettings::effectsOn(profile()));
        playSfx(*this, tapSfx);
    } else if (name.starts_with(kLanguagePrefix)) {
        playSfx(*this, tapSfx);
        // What follows the prefix is the language code: "SettingsLang-de" gives "de".
        LanguageSetting::choose(engine(), name.substr(std::string(kLanguagePrefix).size()));
    }
    show();
}

void SettingsPanel::update() {
    // The frame is noted for holdsKeys before returning, and a tap released in the same frame is
    // not handled.
    if (isOpen() && input().keyUp(engine::Key::Escape)) {
        close();
        closedByKeyFrame_ = time().frameCount();
        return;
    }
    taps_.handleNow(*this, nullptr);
}

void SettingsPanel::onLanguageChanged() {
    show();
}

bool SettingsPanel::isOpen() const {
    return page() && page()->activeSelf();
}

void SettingsPanel::open() {
    if (!page()) return;
    page()->setActive(true);
    show();
}

void SettingsPanel::close() {
    if (page()) page()->setActive(false);
}

// Gives the same answer whichever of the two components updates first. If the page behind asks
// before the panel's update, the panel is still open; if it asks afterwards, the noted frame
// equals the current one. From the next frame on, a closed panel lets the keys through.
bool SettingsPanel::holdsKeys() const {
    return isOpen() || closedByKeyFrame_ == time().frameCount();
}

const SettingsPanel* SettingsPanel::of(const engine::Scene& scene) {
    for (const auto& object : scene.objects()) {
        if (auto* settings = object->getComponent<SettingsPanel>()) return settings;
    }
    return nullptr;
}

void SettingsPanel::show() {
    const bool music = SoundSettings::musicOn(profile());
    const bool effects = SoundSettings::effectsOn(profile());
    const std::string on = strings().text("settings.on"), off = strings().text("settings.off");
    setLook(part(kMusic), music ? onMat : offMat);
    setText(part(std::string(kMusic) + "Caption"), music ? on : off);
    setLook(part(kEffects), effects ? onMat : offMat);
    setText(part(std::string(kEffects) + "Caption"), effects ? on : off);
    setLook(part("MusicIcon"), music ? musicOnIcon : musicOffIcon);
    setLook(part("EffectsIcon"), effects ? effectsOnIcon : effectsOffIcon);
    for (const char* code : LanguageSetting::kLanguages) {
        // The code is joined to the prefix just as tapped takes it off, so these names and the
        // scene's must agree. A language's caption has a hyphen before "Caption", the switches'
        // captions have none.
        const std::string button = kLanguagePrefix + std::string(code);
        setLook(part(button), code == strings().language() ? chosenLanguageMat : languageMat);
        // Each language named in its own words, whatever the one in use.
        setText(part(button + "-Caption"), strings().textIn(code, "language.name"));
    }
}

}  // namespace game
