// What a farm animal shows of its state beyond its sprite sheets, so that a
// player can read it at phone size: the hunger bar's fill runs from green
// through yellow to red as fullness drains and its empty bar glows red while
// the animal starves, a thought bubble with grass floats
// over an animal that is looking for food, an alarm flashes over one about to
// die of hunger, and a starving animal greys, tips
// over and lets a little ghost rise. It only reads PetManager; it changes no
// behaviour.
#pragma once

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/material.hpp"
#include "engine/math.hpp"
#include "engine/sprite_renderer.hpp"

namespace game {

class PetManager;

class AnimalLook final : public engine::Component {
public:
    static void describe(engine::Fields<AnimalLook>& f) {
        f.field("barFill", &AnimalLook::barFill)
            .field("barBack", &AnimalLook::barBack)
            .field("starvingBack", &AnimalLook::starvingBack)
            .field("fullColor", &AnimalLook::fullColor)
            .field("halfColor", &AnimalLook::halfColor)
            .field("emptyColor", &AnimalLook::emptyColor)
            .field("bubble", &AnimalLook::bubble)
            .field("alarm", &AnimalLook::alarm)
            .field("ghost", &AnimalLook::ghost)
            .field("deathTint", &AnimalLook::deathTint);
    }

    engine::ComponentRef<engine::SpriteRenderer> barFill;  // tinted by fullness
    // The bar's back glows red while the animal starves (its bar is empty).
    engine::ComponentRef<engine::SpriteRenderer> barBack;
    engine::Material starvingBack{"bar_fill_red"};
    engine::Color fullColor{0.36f, 0.85f, 0.25f, 1};
    engine::Color halfColor{1.0f, 0.82f, 0.15f, 1};
    engine::Color emptyColor{0.93f, 0.22f, 0.16f, 1};
    engine::ObjectRef bubble;   // shown while the animal looks for food
    engine::ObjectRef alarm;    // flashes while the animal counts down to its death
    engine::TemplateRef ghost;  // rises from an animal that starved
    engine::Color deathTint{0.62f, 0.66f, 0.75f, 1};

    // The bar's colour for a fullness between 0 (empty) and 1 (full).
    engine::Color barColor(float fullness) const;

    void start() override;
    void update() override;

private:
    void showDying();
    void showAlarm();

    const PetManager* pet_ = nullptr;  // on the same object
    int shownFullness_ = -1000;        // the fullness the bar's colour shows
    float starving_ = 0;               // seconds the empty bar has glowed
    engine::Material backLook_;        // the bar's back as the scene made it
    float clock_ = 0;
    float alarmClock_ = 0;
    engine::Vec3 alarmScale_{1, 1, 1};  // the alarm's size as the scene made it
    float dying_ = -1;                  // seconds since the death began, or -1
};

}  // namespace game
