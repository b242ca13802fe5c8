/*
 * Prizes wait in a queue, each stamped with the frame of its request, until update() finds the
 * matching counter in a later frame. It then starts one fly() routine per prize, so several icons
 * can be in the air together. Each routine owns a temporary icon, steers it to the counter frame
 * by frame, removes it, and only then bumps the counter and plays the sound.
 */
#include "effects/reward_moment.hpp"

#include <cmath>

#include "effects/scale_bump.hpp"
#include "engine/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/math.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"

namespace game {

namespace {

const char* counterName(RewardKind kind) {
    return kind == RewardKind::Energy ? "EnergyUI" : "MoneyUI";
}

const char* iconTexture(RewardKind kind) {
    return kind == RewardKind::Energy ? "energy" : "coin";
}

// In front of every panel of the menus.
constexpr float kFlightDepth = -8;

}  // namespace

void RewardMoment::request(engine::Scene& scene, RewardKind kind) {
    if (engine::GameObject* holder = scene.findWithTag(kTag)) {
        if (auto* moment = holder->getComponent<RewardMoment>())
            moment->pending_.push_back({kind, moment->time().frameCount()});
    }
}

void RewardMoment::awake() {
    engine().dontDestroyOnLoad(gameObject());
}

void RewardMoment::update() {
    if (pending_.empty()) return;
    // Requests that can't play yet are gathered in their old order and become the new queue, so a
    // prize whose counter is absent is kept rather than dropped.
    std::vector<Request> waiting;
    for (const Request& request : pending_) {
        // A grant may reload the scene at the end of its frame: play in the next.
        engine::GameObject* counter =
            request.frame < time().frameCount() ? scene().find(counterName(request.kind)) : nullptr;
        if (!counter) {
            waiting.push_back(request);
            continue;
        }
        // Into the counter's own icon where it has one.
        engine::GameObject* target = counter;
        // Only direct children are looked at; with none named "Icon" the counter itself is the
        // target.
        for (engine::Transform* child : counter->transform().children())
            if (child->gameObject().name() == "Icon") target = &child->gameObject();
        startRoutine(fly(request.kind, target->ref()));
    }
    pending_ = std::move(waiting);
}

engine::Routine RewardMoment::fly(RewardKind kind, engine::ObjectRef counter) {
    engine::GameObject& icon = engine().createObject(kIconName);
    auto& sprite = icon.addComponent<engine::SpriteRenderer>();
    sprite.material.texture = iconTexture(kind);
    // Either object may be destroyed while the routine is suspended, so both are held as refs and
    // tested again before each step.
    const engine::ObjectRef iconRef = icon.ref();
    const engine::Vec3 from{0, 0, kFlightDepth};
    float t = 0;
    while (t < 1 && iconRef && counter) {
        // Unscaled time keeps the icon moving when game time is slowed or stopped. The clamp makes
        // the last pass run at exactly t = 1, on the target.
        t = std::min(1.0f, t + time().unscaledDeltaTime() / flightSeconds);
        engine::Vec3 to = counter->transform().position();
        to.z = kFlightDepth;
        // Out of the middle in a swell, then an eased arc into the counter.
        const float along = t * t * (3 - 2 * t);
        const float lift = 1.2f * std::sin(t * 3.14159f);
        // Both branches meet at 1.6 when t = 0.25 (1.2 + 1.6 * 0.25), so the size doesn't jump; it
        // then shrinks to 0.6 on arrival.
        const float size =
            t < 0.25f ? 1.2f + 1.6f * t : engine::lerp(1.6f, 0.6f, (t - 0.25f) / 0.75f);
        iconRef->transform().setPosition(
            {engine::lerp(from.x, to.x, along), engine::lerp(from.y, to.y, along) + lift, to.z});
        iconRef->transform().setLocalScale({size, size, 1});
        co_await engine::nextFrame();
    }
    // The icon goes first, so it is also cleaned up when the counter vanished in mid-flight and
    // the bump and sound are skipped.
    if (iconRef) engine().destroy(*iconRef);
    if (!counter) co_return;
    ScaleBump::bump(*counter, 1.3f, 0.3f);
    if (auto* source = getComponent<engine::AudioSource>(); source && prizeSfx)
        source->playOneShot(prizeSfx);
}

}  // namespace game
