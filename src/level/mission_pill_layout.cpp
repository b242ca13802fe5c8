/*
 * Computes the pill's width from the kinds of its missions and places everything else from that:
 * the pill itself, its back, the pause button, the slots and the start panel's pictures. All of it
 * happens once, in awake(), with the missions and pictures taken from the scene's MissionPills.
 * Slots beyond the number of missions are switched off.
 */
#include "level/mission_pill_layout.hpp"

#include <algorithm>
#include <string>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/text_label.hpp"
#include "engine/transform.hpp"
#include "shared/mission_kinds.hpp"
#include "shared/mission_pills.hpp"

namespace game {

namespace {

// Searches direct children only and gives the first match, or null.
engine::GameObject* childNamed(engine::GameObject& parent, const std::string& name) {
    for (engine::Transform* t : parent.transform().children()) {
        if (t->gameObject().name() == name) return &t->gameObject();
    }
    return nullptr;
}

// Does nothing on null, so callers can pass a reference that is unset or a child that was not
// found.
void setX(engine::GameObject* o, float x) {
    if (!o) return;
    engine::Vec3 p = o->transform().localPosition();
    p.x = x;
    o->transform().setLocalPosition(p);
}

// Where a slot's count, slash and target stand from its picture.
struct Labels {
    float current, slash, target;
};
constexpr Labels kLabels{1.2794f, 1.5374f, 1.7955f};
constexpr Labels kMoneyLabels{1.8479f, 2.106f, 2.364f};

}  // namespace

void MissionPillLayout::awake() {
    const MissionPills* level = missionPillsOf(scene());
    if (!level || level->levelMissions().empty()) return;
    const std::vector<MissionConfig>& missions = level->levelMissions();
    const std::size_t count = missions.size();
    const MissionKindTable& kinds = missionKinds(engine());
    auto isMoney = [&](std::size_t i) {
        // Slots beyond the missions borrow the last mission's kind, which keeps the index valid;
        // the list is known not to be empty here.
        const MissionKindRow* kind = kinds.find(missions[std::min(i, count - 1)].missionType);
        return kind && kind->counts == MissionKindRow::Counts::Money;
    };

    // Width of the body without its ends. Two ordinary missions give 2 * 2.1082 - 0.24 = 3.9764,
    // which puts the pill's centre at 8.4 - 0.36 - 1.9882 = 6.0518.
    float inner = -kSlotOverlap;
    for (std::size_t i = 0; i < count; ++i) inner += isMoney(i) ? kMoneySlot : kSlot;
    const float pillX = kRightEdge - 2 * kCapHalf - inner / 2;
    setX(&gameObject(), pillX);
    if (engine::GameObject* body = backMiddle.get()) {
        engine::Vec3 s = body->transform().localScale();
        s.x = inner;
        body->transform().setLocalScale(s);
    }
    setX(backLeft.get(), -inner / 2 - kCapHalf);
    setX(backRight.get(), inner / 2 + kCapHalf);
    if (engine::GameObject* pause = pauseButton.get()) {
        const float pillLeft = pillX - inner / 2 - 2 * kCapHalf;
        const float half = 0.5f * pause->transform().localScale().x;
        // The smaller x wins: the usual place, or further left if the pill's left end, the gap and
        // half the button need it.
        setX(pause, std::min(kPauseRight, pillLeft - kPauseGap - half));
    }

    float x = -inner / 2 + kIconInset;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        engine::GameObject* slot = slots[i].get();
        if (!slot) continue;
        setX(slot, x);
        slot->setActive(i < count);
        const Labels& at = isMoney(i) ? kMoneyLabels : kLabels;
        setX(childNamed(*slot, "Current"), at.current);
        setX(childNamed(*slot, "Slash"), at.slash);
        engine::GameObject* target = childNamed(*slot, "Target");
        setX(target, at.target);
        if (i < count) {
            if (auto* picture = slot->getComponent<engine::SpriteRenderer>())
                picture->material = level->pictureOf(missions[i]);
            if (auto* label = target ? target->getComponent<engine::TextLabel>() : nullptr)
                label->text = std::to_string(missions[i].requiredAmount);
        }
        // Advances by this slot's own width, so a money mission pushes the following ones further
        // right.
        x += isMoney(i) ? kMoneySlot : kSlot;
    }

    for (std::size_t i = 0; i < startSlots.size(); ++i) {
        engine::GameObject* slot = startSlots[i].get();
        if (!slot) continue;
        slot->setActive(i < count);
        if (i >= count) continue;
        // Centres the row on 0: two pictures stand at -0.9 and 0.9, three at -1.8, 0 and 1.8.
        setX(slot, (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * kStartStep);
        if (auto* picture = slot->getComponent<engine::SpriteRenderer>())
            picture->material = level->pictureOf(missions[i]);
    }
}

}  // namespace game
