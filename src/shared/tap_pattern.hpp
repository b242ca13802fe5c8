// How every interactive component reads a tap: there is no central input
// dispatcher, so each one looks at this frame's released tap itself and acts
// only when the nearest object hit is one of its own. The hit is found once per
// frame by the engine before any component runs (engine::FrameTaps), so every
// component sees the same target even when an earlier one moved things. What differs between
// components (the names or tags they answer, how taps are spaced, waits, press animation, sound) is
// data in a TapPattern.
//
// Use from a component:
//   awake():  taps.actions = { {.matches = byName("MenuBtn"), .clearGate = true, ...}, ... };
//   update(): taps.tick(*this, canTap);   // starts this frame's tap routine while canTap
// Components that never wait (pause page, rate button) call taps.handleNow(*this, gate)
// from their per-frame step instead.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/refs.hpp"
#include "engine/routine.hpp"

namespace engine {
class Input;
}

namespace game {

// Which pointer a component reads.
enum class TapPointer {
    TouchThenMouse,  // a lifted first finger, else a release of mouse button 0
    MouseOnly,       // only a release of mouse button 0 (a lifted finger also raises it)
};

// The screen point of a tap released this frame, or nothing.
std::optional<engine::Vec2> releasedTapPoint(const engine::Input& input, TapPointer pointer);

// The object owning the nearest enabled collider under this frame's released
// tap as the frame began, or null when there is no tap or the ray hit nothing.
engine::GameObject* findTapTarget(engine::Component& owner,
                                  TapPointer pointer = TapPointer::TouchThenMouse);

// The press animation: grows the button's x and y scale to pressFactor times
// its scale and back, at `speed` (parameter units per second, scaled time).
// When `gate` is given it is cleared at once and set again when the animation
// ends, however it ends: if something else changed the button's scale
// meanwhile the return phase is skipped, and if the button goes away the
// animation stops; both give the gate back too.
//
// A button pressed again while an earlier press still runs must not take the
// half-pressed size as its own: `rest`, shared by the presses of one button,
// holds the size it had before the first of them, and each press starts from
// and returns to that.
struct ButtonRest {
    engine::Vec3 scale;
    int running = 0;  // presses under way
};
engine::Routine animateButton(engine::ObjectRef button, float pressFactor, float speed,
                              bool* gate = nullptr, std::shared_ptr<ButtonRest> rest = nullptr);

// Dims the whole screen from clear to nearly dark over `seconds` of scaled
// time, in front of everything: the way out of a scene that is about to change.
// The dimming object goes with the scene.
engine::Routine fadeToNextScene(engine::Component& owner, float seconds);
inline constexpr const char* kSceneFadeName = "SceneFade";

// Sets `gate` again after `seconds` of scaled game time. The gate must live as
// long as the component that starts the routine (a member of it).
engine::Routine reactiveTap(bool& gate, float seconds);

// Makes `clip` the current clip of the owner's own sound source and starts it
// unless that source is already playing. A missing source is logged.
void playSfx(engine::Component& owner, const engine::ClipRef& clip);

// Plays `clip` once on the owner's sound source, overlapping whatever it plays,
// for answers that must never be swallowed by a sound already under way.
void playOneshotSFX(engine::Component& owner, const engine::ClipRef& clip);

// One entry of a component's dispatch list.
struct TapAction {
    // True for the targets this entry answers (see byName, byTag).
    std::function<bool(const engine::GameObject&)> matches;
    // Clear the component's gate when the tap is handled.
    bool clearGate = false;
    // Start reactiveTap with this wait; negative for none.
    float reenableAfter = -1;
    // Play the press animation on the target.
    bool pressAnimation = false;
    // The press animation clears the gate at its start and sets it at its end.
    bool animationHoldsGate = false;
    // Played through playSfx when the tap is handled; empty for none.
    engine::ClipRef sound;
    // Seconds of scaled game time between the tap and the action.
    float waitBeforeAct = 0;
    // The action loads another scene: the screen starts fading towards it at
    // the tap, so the wait reads as a transition.
    bool leadsAway = false;
    // The action; the target may be gone by the time a wait ends.
    std::function<void(const engine::ObjectRef& target)> act;
};

std::function<bool(const engine::GameObject&)> byName(std::string name);
std::function<bool(const engine::GameObject&)> byTag(std::string tag);

class TapPattern {
public:
    TapPointer pointer = TapPointer::TouchThenMouse;
    float pressFactor = 1.1f;
    float animationSpeed = 9;
    // Compared in order; the first match decides.
    std::vector<TapAction> actions;

    // Per-frame step: starts a new tap routine while `gate` is set. A tap
    // released this frame is handled inside this call.
    void tick(engine::Component& owner, bool& gate);

    // The tap routine: find the target, dispatch it, wait if the entry says
    // so, act. `owner` and `gate` must outlive the routine (the owner's
    // routines end with its object).
    engine::Routine touchManager(engine::Component& owner, bool& gate);

    // The same steps as a plain call for components that never wait; an entry
    // with a wait is a programming error here. `gate` may be null.
    void handleNow(engine::Component& owner, bool* gate);

    // The first entry that answers `target`, or null.
    const TapAction* match(const engine::GameObject& target) const;

private:
    // Everything an entry does in the frame of the tap, before any wait.
    void begin(engine::Component& owner, const TapAction& action, const engine::ObjectRef& target,
               bool* gate);
    // The rest size of each button this pattern presses, while a press runs.
    std::shared_ptr<ButtonRest> restOf(const engine::GameObject& button);
    std::map<std::uint64_t, std::shared_ptr<ButtonRest>> rests_;
};

}  // namespace game
