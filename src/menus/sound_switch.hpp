// The menu's sound switch: one tap turns music and effects off, the next on
// again. The choice is kept in the profile ("soundEnabled") for later runs.
#pragma once

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/material.hpp"
#include "shared/tap_pattern.hpp"

namespace game {

class SoundSwitch final : public engine::Component {
public:
    static void describe(engine::Fields<SoundSwitch>& f) {
        f.field("onMat", &SoundSwitch::onMat)
            .field("offMat", &SoundSwitch::offMat)
            .field("tapSfx", &SoundSwitch::tapSfx)
            .field("canTap", &SoundSwitch::canTap);
    }

    engine::Material onMat, offMat;  // the button's look with sound on and off
    engine::ClipRef tapSfx;
    bool canTap = true;

    // Applies the stored choice and shows it.
    void start() override;
    void update() override;

private:
    void show(bool on);
    TapPattern taps;
};

}  // namespace game
