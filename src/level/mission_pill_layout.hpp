// Lays the missions pill ("MissionsPill") out for the level's missions as the
// level is built: its right end stays at the screen's right margin, each
// mission takes a slot (a money mission a wider one, for four digits) with its
// picture and target, the slots a level lacks hide, and a wide pill pushes the
// pause button left, clear of its rounded end. The start panel's mission
// pictures stand in a row centred under its title. A scene without a level
// controller (the art gallery) keeps the pill as drawn.
//
// It runs in awake(), before the pill's ScreenAnchor and the pause button's
// take the places they keep to the screen's edge: it comes first on the pill,
// and the level base builds the pause button after the pill.
#pragma once

#include <vector>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/refs.hpp"

namespace game {

class MissionPillLayout final : public engine::Component {
public:
    static void describe(engine::Fields<MissionPillLayout>& f) {
        f.field("backLeft", &MissionPillLayout::backLeft)
            .field("backMiddle", &MissionPillLayout::backMiddle)
            .field("backRight", &MissionPillLayout::backRight)
            .field("slots", &MissionPillLayout::slots)
            .field("startSlots", &MissionPillLayout::startSlots)
            .field("pauseButton", &MissionPillLayout::pauseButton);
    }

    // World units of the pill at its design size (the 1280 x 720 screen).
    static constexpr float kRightEdge = 8.4f;  // where the pill's right end stands
    // Half a rounded end's width. The ends abut the body exactly: the pill's
    // rim is see-through, so a sliver drawn twice would show as a light line.
    static constexpr float kCapHalf = 0.18f;
    static constexpr float kSlot = 2.1082f;       // one mission's room
    static constexpr float kMoneySlot = 2.9307f;  // a money mission's: four digits
    // What the slots leave of the body: a count reaches its slot's end, the last
    // one only as far as the rounded end, where the body starts to curve.
    static constexpr float kSlotOverlap = 0.24f;
    static constexpr float kIconInset = 0.255f;  // the first picture from the body's left end
    static constexpr float kStartStep = 1.8f;    // between the start panel's pictures
    static constexpr float kPauseRight = 0.9f;   // the pause button's place beside a short pill
    static constexpr float kPauseGap = 0.15f;    // its room from a long pill's left end

    engine::ObjectRef backLeft, backMiddle, backRight;  // the pill's back: two ends and a body
    std::vector<engine::ObjectRef> slots;       // "Mission-1" ..., each with Current, Slash, Target
    std::vector<engine::ObjectRef> startSlots;  // the start panel's "StartMission-1" ...
    engine::ObjectRef pauseButton;

    void awake() override;
};

}  // namespace game
