// The demo scene's button: a tap on it waits a second of game time, then grows
// the button a little and counts the tap on a label. Key P pauses and resumes
// game time, which freezes the waits.
#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/text_label.hpp"

namespace game {

class DemoTapCounter final : public engine::Component {
public:
    static void describe(engine::Fields<DemoTapCounter>& f) {
        f.field("buttonName", &DemoTapCounter::buttonName)
            .field("label", &DemoTapCounter::label)
            .field("growFactor", &DemoTapCounter::growFactor)
            .field("delay", &DemoTapCounter::delay)
            .field("tapCount", &DemoTapCounter::tapCount);
    }

    std::string buttonName = "DemoButton";
    engine::ComponentRef<engine::TextLabel> label;
    float growFactor = 1.1f;
    float delay = 1;
    int tapCount = 0;

    void update() override;

private:
    engine::Routine countTap(engine::ObjectRef button);
};

}  // namespace game
