/*
 * Keeps the open panel in step with the clock and the video offer: each frame it works out the
 * wait for the menu's prize, rewrites the caption, fades or restores the button and spreads the
 * visible offers, then handles taps. The panel only reads the time of the last offer; the menu
 * writes it and gives the prize. The parts are checked at creation because refresh uses the prize
 * and shop parts without null checks.
 */
#include "menus/no_energy_panel.hpp"

#include <cstdio>
#include <vector>

#include "engine/box_collider.hpp"
#include "engine/game_object.hpp"
#include "engine/scene_manager.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/strings.hpp"
#include "engine/text_label.hpp"
#include "engine/transform.hpp"
#include "menus/menu_controller.hpp"
#include "shared/scene_fault.hpp"

namespace game {

void NoEnergyPanel::awake() {
    needSoundSource(*this);
    for (auto [part, field] :
         {std::pair{&prizeButton, "prizeButton"}, std::pair{&prizeCaption, "prizeCaption"},
          std::pair{&videoButton, "videoButton"}, std::pair{&shopButton, "shopButton"}}) {
        if (!*part) sceneFault(*this, field, "the panel needs this part");
    }
    if (!prizeCaption->getComponentInChildren<engine::TextLabel>())
        sceneFault(*this, "prizeCaption", "carries no text label");
    // The negated form refuses NaN along with zero and negative values; at 0 the offers would all
    // land on the same spot.
    if (!(spacing > 0)) sceneFault(*this, "spacing", "must be above 0");

    taps_.pointer = TapPointer::TouchThenMouse;
    taps_.pressFactor = 1.1f;
    // The prize waits in the menu: the way there. Before its hour the button
    // only says when.
    auto prize = [this](bool due) {
        // The wait is read when a tap is matched, not when the list is built, so the two prize
        // entries change over by themselves: with 1 second left only the refusing one matches, at
        // 0 only the one that leaves for the menu.
        return [this, due](const engine::GameObject& o) {
            return o.name() == "NoEnergyPrize" && (secondsToPrize() == 0) == due;
        };
    };
    auto leave = [this](const char* scene) {
        return [this, scene](const engine::ObjectRef&) { scenes().load(scene); };
    };
    taps_.actions = {
        {.matches = prize(true),
         .pressAnimation = true,
         .sound = menuTap,
         .waitBeforeAct = kLeaveDelay,
         .leadsAway = true,
         .act = leave("Menu")},
        {.matches = prize(false),
         .pressAnimation = true,
         .act = [this](const engine::ObjectRef&) { playOneshotSFX(*this, notPossibleSfx); }},
        {.matches = byName("NoEnergyShop"),
         .pressAnimation = true,
         .sound = menuTap,
         .waitBeforeAct = kLeaveDelay,
         .leadsAway = true,
         .act = leave("Shop")},
        {.matches = byName("NoEnergyClose"),
         .sound = menuTap,
         .act = [this](const engine::ObjectRef&) { gameObject().setActive(false); }},
    };
}

void NoEnergyPanel::onEnable() {
    refresh();
}

void NoEnergyPanel::update() {
    refresh();
    taps_.tick(*this, canTap_);
}

std::int64_t NoEnergyPanel::secondsToPrize() const {
    return MenuController::secondsToNextPrize(profile(), MenuController::menuTime(clock()));
}

// 2527 seconds give 42:07 and 3599 give 59:59; from 3600 on the hours come first and the minutes
// wrap at 60, so 3723 gives 1:02:03. Waits above an hour occur when the clock was set back before
// the last offer.
std::string NoEnergyPanel::waitText(std::int64_t seconds) {
    char text[32];
    const long long s = seconds;
    if (s >= 3600) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
    }
    return text;
}

// A missing button or collider counts as not shown, and refresh then closes the gap between the
// other offers.
bool NoEnergyPanel::videoShown() const {
    // The video button shows itself, and takes taps, only while a video is ready.
    const auto* box = videoButton ? videoButton->getComponent<engine::BoxCollider>() : nullptr;
    return box && box->enabled();
}

void NoEnergyPanel::refresh() {
    // Read once per pass, so the caption and the fading agree even if the hour ends meanwhile.
    const std::int64_t wait = secondsToPrize();
    const std::string n = std::to_string(MenuController::kPrizeEnergy);
    prizeCaption->getComponentInChildren<engine::TextLabel>()->text =
        wait == 0 ? strings().format("map.noEnergy.prizeWaiting", {{"n", n}})
                  : strings().format("map.noEnergy.prizeIn", {{"n", n}, {"time", waitText(wait)}});
    // Before its hour the prize looks out of reach; its caption stays clear.
    const float alpha = wait == 0 ? 1.0f : 0.45f;
    for (engine::Transform* child : prizeButton->transform().children()) {
        engine::GameObject& part = child->gameObject();
        if (part.name() == "Caption") continue;
        if (auto* sprite = part.getComponent<engine::SpriteRenderer>())
            sprite->material.color.a = alpha;
        if (auto* label = part.getComponent<engine::TextLabel>()) label->color.a = alpha;
    }

    std::vector<engine::GameObject*> shown{prizeButton.get()};
    if (videoShown()) shown.push_back(videoButton.get());
    shown.push_back(shopButton.get());
    // Three offers give a middle of 1 and, at spacing 3.4, x values of -3.4, 0 and 3.4; two give
    // 0.5 and so -1.7 and 1.7. Dividing as float keeps that half.
    const float middle = static_cast<float>(shown.size() - 1) / 2;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        engine::Transform& t = shown[i]->transform();
        engine::Vec3 p = t.localPosition();
        p.x = (static_cast<float>(i) - middle) * spacing;
        t.setLocalPosition(p);
    }
}

}  // namespace game
