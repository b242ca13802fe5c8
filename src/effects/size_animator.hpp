// A squash-and-stretch bounce for a building at work: the object grows 20 %
// taller while rising so its base stays put, a moment later 20 % wider, then
// settles back, and repeats. Owners switch it on and off through the enabled
// flag; a cycle under way always finishes.
#pragma once

#include "engine/component.hpp"
#include "engine/fields.hpp"

namespace game {

class SizeAnimator final : public engine::Component {
public:
    static void describe(engine::Fields<SizeAnimator>& f) {
        f.field("startingWidth", &SizeAnimator::startingWidth)
            .field("startingHeight", &SizeAnimator::startingHeight)
            .field("startingPosY", &SizeAnimator::startingPosY)
            .field("animationFlag", &SizeAnimator::animationFlag);
    }

    void start() override;
    void update() override;

private:
    engine::Routine captureBase();
    engine::Routine animateWidth();
    engine::Routine animateHeight();

    float startingWidth = 1;
    float startingHeight = 1;
    float startingPosY = 0;
    float xScaleRatio = 1.2f;
    float yScaleRatio = 1.2f;
    float animationSpeed = 3.5f;
    float animationSpeedBackward = 1;
    bool animationFlag = false;
};

}  // namespace game
