/*
 * start() makes all the pieces at once, each with its own fall speed, spin and flutter phase, and
 * update() moves them until elapsed_ reaches lifetime. After that the list is empty and update()
 * has nothing left to do.
 */
#include "effects/confetti_burst.hpp"

#include <cmath>

#include "effects/look_dice.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"

namespace game {

namespace {
const engine::Color kColours[] = {{0.98f, 0.33f, 0.33f, 1}, {1.0f, 0.78f, 0.2f, 1},
                                  {0.35f, 0.78f, 0.35f, 1}, {0.3f, 0.62f, 0.98f, 1},
                                  {0.85f, 0.45f, 0.95f, 1}, {1.0f, 0.55f, 0.2f, 1}};
}

void ConfettiBurst::start() {
    LookDice dice(gameObject().id() + 17);
    const engine::Vec3 at = transform().position();
    for (int i = 0; i < count; ++i) {
        engine::GameObject& piece = engine().createObject("Confetti");
        piece.transform().setParent(&transform());
        auto& sprite = piece.addComponent<engine::SpriteRenderer>();
        sprite.material.texture = texture;
        // Colours go round in turn, so the seventh piece has the first one's colour again.
        sprite.material.color = kColours[i % std::size(kColours)];
        const float x = dice.range(-width / 2, width / 2);
        // Staggered above the edge, so they arrive as a shower, not a wall.
        const float y = top + dice.range(0, 3.5f);
        // x and depth are relative to the object, but y is a world height, so moving the object up
        // or down does not move the shower.
        piece.transform().setPosition({at.x + x, y, at.z - dice.range(0, 0.05f)});
        const float size = dice.range(0.12f, 0.2f);
        piece.transform().setLocalScale({size, size * dice.range(0.45f, 0.7f), 1});
        // At the default lifetime the slowest piece falls 2.2 * 4 = 8.8 units, so one that starts
        // 3.5 above top is still near y = 0.3 when it is removed.
        pieces_.push_back({piece.ref(),
                           {dice.range(-0.6f, 0.6f), -dice.range(2.2f, 3.4f), 0},
                           dice.range(-400.0f, 400.0f),
                           dice.range(0, 6.28f)});
    }
}

void ConfettiBurst::update() {
    const float dt = time().deltaTime();
    elapsed_ += dt;
    if (elapsed_ >= lifetime) {
        for (Piece& p : pieces_) {
            if (p.object) destroy(*p.object);
        }
        pieces_.clear();
        return;
    }
    for (Piece& p : pieces_) {
        if (!p.object) continue;
        engine::Transform& t = p.object->transform();
        engine::Vec3 pos = t.position();
        p.phase += dt * 5;
        // The sine swings the sideways speed by up to 0.8 either way, about every 1.26 seconds, on
        // top of the piece's steady drift.
        pos.x += (p.velocity.x + 0.8f * std::sin(p.phase)) * dt;
        pos.y += p.velocity.y * dt;
        t.setPosition(pos);
        engine::Vec3 r = t.localRotation();
        r.z += p.spin * dt;
        // Turning over: the piece narrows and widens as it tumbles.
        r.x = 60 * std::sin(p.phase * 0.7f);
        t.setLocalRotation(r);
    }
}

}  // namespace game
