#include "shared/tap_pattern.hpp"

#include <cassert>
#include <cmath>
#include <utility>

#include "engine/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"

namespace game {

using engine::GameObject;
using engine::ObjectRef;
using engine::Routine;
using engine::Vec3;

std::optional<engine::Vec2> releasedTapPoint(const engine::Input& input, TapPointer pointer) {
    if (pointer == TapPointer::TouchThenMouse && input.touchCount() > 0 &&
        input.touches().front().phase == engine::TouchPhase::Ended) {
        return input.touches().front().position;
    }
    if (input.mouseButtonUp(0)) {
        const Vec3 mouse = input.mousePosition();
        return engine::Vec2{mouse.x, mouse.y};
    }
    return std::nullopt;
}

GameObject* findTapTarget(engine::Component& owner, TapPointer pointer) {
    const engine::Input& input = owner.input();
    const engine::FrameTaps& taps = owner.engine().frameTaps();
    if (pointer == TapPointer::TouchThenMouse && input.touchCount() > 0 &&
        input.touches().front().phase == engine::TouchPhase::Ended) {
        return taps.touchTarget();
    }
    return input.mouseButtonUp(0) ? taps.mouseTarget() : nullptr;
}

Routine animateButton(ObjectRef button, float pressFactor, float speed, bool* gate) {
    // Whatever ends the animation gives the gate back: the button going away,
    // a skipped return or the return's end.
    auto release = [gate] {
        if (gate) *gate = true;
    };
    if (!button) co_return;
    if (gate) *gate = false;
    const Vec3 start = button->transform().localScale();
    const Vec3 destination = start * pressFactor;
    engine::Time& time = button->engine().time();

    auto apply = [&](float x, float y) {
        Vec3 s = button->transform().localScale();
        s.x = x;
        s.y = y;
        button->transform().setLocalScale(s);
    };
    // Grown to the destination when pressing out (factor above 1), shrunk to
    // it when pressing in; sizes, so a mirrored button (negative x) works too.
    auto reached = [&] {
        const float x = std::fabs(button->transform().localScale().x);
        const float d = std::fabs(destination.x);
        return pressFactor >= 1 ? x >= d : x <= d;
    };

    float t = 0;
    do {
        if (!button) {
            release();
            co_return;
        }
        t += time.deltaTime() * speed;
        apply(engine::smoothStep(start.x, destination.x, t),
              engine::smoothStep(start.y, destination.y, t));
        co_await engine::nextFrame();
    } while (t <= 1);

    // Something else changed the button meanwhile: leave it where it is.
    if (!button || !reached()) {
        release();
        co_return;
    }
    float r = 0;
    while (r <= 1) {
        if (!button) break;
        r += time.deltaTime() * speed;
        apply(engine::smoothStep(destination.x, start.x, r),
              engine::smoothStep(destination.y, start.y, r));
        co_await engine::nextFrame();
    }
    release();
}

Routine reactiveTap(bool& gate, float seconds) {
    co_await engine::waitSeconds(seconds);
    gate = true;
}

void playSfx(engine::Component& owner, const engine::ClipRef& clip) {
    auto* source = owner.getComponent<engine::AudioSource>();
    if (!source) {
        owner.log().warning("\"" + owner.gameObject().name() + "\" has no sound source to play \"" +
                            clip.name + "\"");
        return;
    }
    source->clip = clip;
    if (!source->isPlaying()) source->play();
}

void playOneshotSFX(engine::Component& owner, const engine::ClipRef& clip) {
    auto* source = owner.getComponent<engine::AudioSource>();
    if (!source) {
        owner.log().warning("\"" + owner.gameObject().name() + "\" has no sound source to play \"" +
                            clip.name + "\"");
        return;
    }
    source->playOneShot(clip);
}

std::function<bool(const GameObject&)> byName(std::string name) {
    return [name = std::move(name)](const GameObject& o) { return o.name() == name; };
}

std::function<bool(const GameObject&)> byTag(std::string tag) {
    return [tag = std::move(tag)](const GameObject& o) { return o.compareTag(tag); };
}

void TapPattern::tick(engine::Component& owner, bool& gate) {
    if (gate) owner.startRoutine(touchManager(owner, gate));
}

const TapAction* TapPattern::match(const GameObject& target) const {
    for (const TapAction& action : actions) {
        if (action.matches && action.matches(target)) return &action;
    }
    return nullptr;
}

void TapPattern::begin(engine::Component& owner, const TapAction& action, const ObjectRef& target,
                       bool* gate) const {
    if (action.clearGate && gate) *gate = false;
    if (action.pressAnimation) {
        owner.startRoutine(animateButton(target, pressFactor, animationSpeed,
                                         action.animationHoldsGate ? gate : nullptr));
    }
    if (action.reenableAfter >= 0 && gate) {
        owner.startRoutine(reactiveTap(*gate, action.reenableAfter));
    }
    if (action.sound) playSfx(owner, action.sound);
}

Routine TapPattern::touchManager(engine::Component& owner, bool& gate) {
    GameObject* hit = findTapTarget(owner, pointer);
    if (!hit) co_return;
    const TapAction* found = match(*hit);
    if (!found) co_return;
    // A copy: the list may change while this routine waits.
    const TapAction action = *found;
    const ObjectRef target = hit->ref();
    begin(owner, action, target, &gate);
    if (action.waitBeforeAct > 0) co_await engine::waitSeconds(action.waitBeforeAct);
    if (action.act) action.act(target);
}

void TapPattern::handleNow(engine::Component& owner, bool* gate) {
    if (gate && !*gate) return;
    GameObject* hit = findTapTarget(owner, pointer);
    if (!hit) return;
    const TapAction* found = match(*hit);
    if (!found) return;
    assert(found->waitBeforeAct <= 0 && "a plain tap handler cannot wait");
    const TapAction action = *found;
    const ObjectRef target = hit->ref();
    begin(owner, action, target, gate);
    if (action.act) action.act(target);
}

}  // namespace game
