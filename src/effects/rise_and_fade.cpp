/*
 * start() records the resting position, scale and colours, and update() derives each frame's look
 * from those and the elapsed time. Nothing is built on the previous frame's result, so the motion
 * doesn't drift with the frame rate. The object is destroyed in the frame that reaches the
 * lifetime.
 */
#include "effects/rise_and_fade.hpp"

#include "engine/game_object.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/text_label.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"

namespace game {

void RiseAndFade::start() {
    from_ = transform().position();
    scale_ = transform().localScale();
    if (auto* label = getComponent<engine::TextLabel>()) {
        text_ = label->color;
        outline_ = label->outline;
    }
    if (auto* sprite = getComponent<engine::SpriteRenderer>()) sprite_ = sprite->material.color;
}

void RiseAndFade::update() {
    elapsed_ += time().deltaTime();
    const float u = engine::clamp01(elapsed_ / lifetime);
    // Eases out: quick at first, then hanging while it fades.
    const float lift = 1 - (1 - u) * (1 - u);
    const float side = sway * std::sin(u * 9.0f);
    transform().setPosition({from_.x + side, from_.y + rise * lift, from_.z});
    // Grows from 0.6 to about 1.1 times the resting scale in the first 15 % of the life, then
    // eases to 1.0.
    const float pop = u < 0.15f ? 0.6f + 0.5f * (u / 0.15f) : 1.1f - 0.1f * u;
    transform().setLocalScale({scale_.x * pop, scale_.y * pop, scale_.z});
    // Opaque until 55 % of the life, then linear to zero: u = 0.775 gives 0.5.
    const float fade = u < 0.55f ? 1 : 1 - (u - 0.55f) / 0.45f;
    if (auto* label = getComponent<engine::TextLabel>()) {
        label->color.a = text_.a * fade;
        label->outline.a = outline_.a * fade;
    }
    if (auto* sprite = getComponent<engine::SpriteRenderer>()) {
        sprite->material.color.a = sprite_.a * fade;
    }
    if (elapsed_ >= lifetime) destroy(gameObject());
}

}  // namespace game
