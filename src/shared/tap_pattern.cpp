/*
 * Finds what a released tap hit, picks the first action that matches it, and runs the action's
 * sound, button animation, screen fade and callback. tick suits actions that wait: it starts
 * touchManager as a routine, which holds the callback back for the action's delay. handleNow runs
 * the callback within the same call. Both go through begin for the side effects. The gate is a
 * flag owned by the caller: while it is false taps are ignored, and begin and the routines it
 * starts close and reopen it.
 */
#include "shared/tap_pattern.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "engine/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"

namespace game {

using engine::GameObject;
using engine::ObjectRef;
using engine::Routine;
using engine::Vec3;

// Only the first touch is looked at, and only in the frame it ends; otherwise the left mouse
// button's release decides. findTapTarget uses the same order, so the point and the target come
// from the same pointer.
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

// Scales the button to pressFactor times its resting size and back again, each way taking about 1
// / speed seconds. gate may be null, and if not it must outlive the routine, as it is written at
// the end.
Routine animateButton(ObjectRef button, float pressFactor, float speed, bool* gate,
                      std::shared_ptr<ButtonRest> rest) {
    // Whatever ends the animation gives the gate back: the button going away,
    // a skipped return or the return's end.
    auto release = [gate] {
        if (gate) *gate = true;
    };
    if (!button) co_return;
    if (gate) *gate = false;
    // Counted down however the routine ends, dropped with its object too.
    struct Running {
        std::shared_ptr<ButtonRest> rest;
        ~Running() {
            if (rest) --rest->running;
        }
    } running{rest};
    // Presses can overlap, so only the first one measures the resting scale. A second press that
    // measured a button already shrunk from 1 to 0.95 would return it to 0.95, and quick tapping
    // would leave it smaller and smaller.
    if (rest && rest->running++ == 0) rest->scale = button->transform().localScale();
    const Vec3 start = rest ? rest->scale : button->transform().localScale();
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
    // The button is tested again after each wait, since it can be destroyed between frames. The
    // last pass runs with t beyond 1: at speed 4 and 0.1 seconds a frame, t goes 0.4, 0.8, 1.2 and
    // the loop ends. The test after it can therefore expect the full pressed size.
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

Routine fadeToNextScene(engine::Component& owner, float seconds) {
    GameObject& veil = owner.engine().createObject(kSceneFadeName);
    auto& sprite = veil.addComponent<engine::SpriteRenderer>();
    sprite.material.texture = "white";
    sprite.material.color = {0.06f, 0.04f, 0.02f, 0};
    const GameObject* camera = owner.scene().findWithTag("MainCamera");
    const Vec3 at = camera ? camera->transform().position() : Vec3{};
    // Wider and taller than any screen the game fills, just in front of the camera.
    veil.transform().setPosition({at.x, at.y, at.z + 1});
    veil.transform().setLocalScale({60, 40, 1});
    const ObjectRef ref = veil.ref();
    engine::Time& time = owner.engine().time();
    float t = 0;
    while (ref && t < 1) {
        // With no duration the whole step is taken in one frame, which also avoids dividing by
        // zero. Otherwise t grows by the frame's share and stops at 1.
        t = std::min(1.0f, t + (seconds > 0 ? time.deltaTime() / seconds : 1.0f));
        // Quick at first, so the tap is answered at once.
        const float eased = 1 - (1 - t) * (1 - t);
        // The veil stops at 0.8 and stays there when the routine ends. Halfway, at t = 0.5, eased
        // is 0.75 and the alpha already 0.6.
        ref->getComponent<engine::SpriteRenderer>()->material.color.a = 0.8f * eased;
        co_await engine::nextFrame();
    }
}

// gate is held by reference across the wait, so the flag must still exist when the seconds are
// over.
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
    // A source that is already playing gets the new clip but no second play() call; playOneshotSFX
    // makes its call either way.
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
    // Most frames bring no tap on one of the owner's objects: the routine
    // would end at its first step, so it is not made at all.
    if (!gate) return;
    const GameObject* hit = findTapTarget(owner, pointer);
    if (hit && match(*hit)) owner.startRoutine(touchManager(owner, gate));
}

// The first match wins, so a narrow action has to stand before a broad one. An action without a
// matches function is skipped. The pointer leads into the list and is good only until the list
// changes.
const TapAction* TapPattern::match(const GameObject& target) const {
    for (const TapAction& action : actions) {
        if (action.matches && action.matches(target)) return &action;
    }
    return nullptr;
}

std::shared_ptr<ButtonRest> TapPattern::restOf(const GameObject& button) {
    // Entries with no animation running are dropped first, so the next press measures the button's
    // scale afresh. A running animation shares ownership of its entry, which keeps the entry alive
    // for as long as the routine needs it.
    std::erase_if(rests_, [](const auto& entry) { return entry.second->running == 0; });
    auto& rest = rests_[button.id()];
    if (!rest) rest = std::make_shared<ButtonRest>();
    return rest;
}

void TapPattern::begin(engine::Component& owner, const TapAction& action, const ObjectRef& target,
                       bool* gate) {
    if (action.clearGate && gate) *gate = false;
    if (action.pressAnimation && target) {
        owner.startRoutine(animateButton(target, pressFactor, animationSpeed,
                                         action.animationHoldsGate ? gate : nullptr,
                                         restOf(*target)));
    }
    // Zero still starts the routine that reopens the gate; a negative value leaves that to the
    // animation or to the caller.
    if (action.reenableAfter >= 0 && gate) {
        owner.startRoutine(reactiveTap(*gate, action.reenableAfter));
    }
    if (action.sound) playSfx(owner, action.sound);
    // The fade lasts as long as the wait before act, so the screen is about fully dimmed when act
    // changes the scene.
    if (action.leadsAway) owner.startRoutine(fadeToNextScene(owner, action.waitBeforeAct));
}

Routine TapPattern::touchManager(engine::Component& owner, bool& gate) {
    // The target and action are looked up again here, because tick passes on only the owner and
    // the gate.
    GameObject* hit = findTapTarget(owner, pointer);
    if (!hit) co_return;
    const TapAction* found = match(*hit);
    if (!found) co_return;
    // A copy: the list may change while this routine waits.
    const TapAction action = *found;
    const ObjectRef target = hit->ref();
    begin(owner, action, target, &gate);
    if (action.waitBeforeAct > 0) co_await engine::waitSeconds(action.waitBeforeAct);
    // The target is passed as a reference object because the tapped object may be gone after the
    // wait; act has to test it before use.
    if (action.act) action.act(target);
}

// For callers that act within their own update. A null gate means taps are always accepted, and
// begin then skips the steps that would close or reopen one.
void TapPattern::handleNow(engine::Component& owner, bool* gate) {
    if (gate && !*gate) return;
    GameObject* hit = findTapTarget(owner, pointer);
    if (!hit) return;
    const TapAction* found = match(*hit);
    if (!found) return;
    assert(found->waitBeforeAct <= 0 && "a plain tap handler cannot wait");
    // Copied although nothing waits here, since act may change the action list while it is
    // running.
    const TapAction action = *found;
    const ObjectRef target = hit->ref();
    begin(owner, action, target, gate);
    if (action.act) action.act(target);
}

}  // namespace game
