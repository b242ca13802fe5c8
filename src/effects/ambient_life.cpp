/*
 * Three groups of sprites are made as children of this object and then moved by hand in update().
 * start() places the clouds and flowers and sets the wait for the first bird. Each update() drifts
 * the clouds, sways the flowers and then either flies the bird or counts down to its next launch.
 * Every random choice draws on the one dice_, so adding or reordering a draw changes those that
 * follow.
 */
#include "effects/ambient_life.hpp"

#include <cmath>
#include <numbers>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"

namespace game {

namespace {
// From the foot of a swaying flower's stem to the middle of its picture.
constexpr float kStem = 0.3f;
}  // namespace

engine::GameObject& AmbientLife::makeSprite(const std::string& texture, engine::Vec3 at,
                                            engine::Vec3 scale) {
    engine::GameObject& o = engine().createObject(texture);
    o.transform().setParent(&transform());
    o.transform().setPosition(at);
    o.transform().setLocalScale(scale);
    o.addComponent<engine::SpriteRenderer>().material.texture = texture;
    return o;
}

// Half the visible width in world units: 1800 design pixels at 100 per unit give 9. The same 9
// stands in when the scale is zero, which would otherwise divide by zero.
float AmbientLife::halfWidth() const {
    const float ppu = physics().pixelsPerUnit();
    return ppu > 0 ? engine().visibleDesignSize().x * 0.5f / ppu : 9;
}

void AmbientLife::start() {
    dice_ = LookDice(gameObject().id());
    const float half = halfWidth();
    // Each cloud gets its own strip of the view, so they cannot all start in a bunch. With half =
    // 9 and two clouds the strips are -9..0 and 0..9, and a roll of 0.5 puts the first at -4.5.
    for (int i = 0; i < clouds; ++i) {
        const float x = -half + (2 * half) * (static_cast<float>(i) + dice_.range(0.1f, 0.9f)) /
                                    static_cast<float>(std::max(clouds, 1));
        const float s = dice_.range(4.5f, 6.5f);
        clouds_.push_back(
            makeSprite(cloudTexture, {x, dice_.range(-3.0f, 2.5f), cloudDepth}, {s, s * 0.5f, 1})
                .ref());
    }
    for (std::size_t i = 0; i < flowers.size(); ++i) {
        flowers_.push_back(makeSprite(i % 2 ? "sway_daisy" : "sway_tulip",
                                      {flowers[i].x, flowers[i].y + kStem, -0.06f},
                                      {0.62f, 0.62f, 1})
                               .ref());
    }
    // The first wait is 3 to 14 seconds by default, shorter than the 14 to 26 between later birds.
    nextBird_ = dice_.range(3, birdEvery.x);
}

void AmbientLife::launchBird() {
    const float half = halfWidth() + 1;
    const bool rightward = dice_.coin();
    const float y0 = dice_.range(0.5f, 3.2f);
    birdFrom_ = {rightward ? -half : half, y0, birdDepth};
    birdTo_ = {rightward ? half : -half, y0 + dice_.range(-1.2f, 1.2f), birdDepth};
    birdLength_ = dice_.range(5, 7);
    birdTime_ = 0;
    // One bird sprite serves every flight: it is made at the first launch, switched off on arrival
    // and switched on again here.
    if (!bird_) bird_ = makeSprite(birdTexture, birdFrom_, {0.7f, 0.7f, 1}).ref();
    bird_->setActive(true);
    // The picture faces left: mirror it for a flight to the right.
    bird_->transform().setLocalScale({rightward ? -0.7f : 0.7f, 0.7f, 1});
}

void AmbientLife::update() {
    const float dt = time().deltaTime();
    const float half = halfWidth();
    for (auto& cloud : clouds_) {
        if (!cloud) continue;
        engine::Vec3 p = cloud->transform().position();
        p.x += cloudSpeed * dt;
        const float w = cloud->transform().localScale().x * 0.5f;
        // Wraps once the trailing edge has left the view, to a place where the leading edge is
        // just outside the other side. With half = 9 and a scale of 5, a centre past 11.5 goes
        // back to -11.5.
        if (p.x - w > half) {
            p.x = -half - w;
            p.y = dice_.range(-3.0f, 2.5f);
        }
        cloud->transform().setPosition(p);
    }

    swayClock_ += dt;
    // flowers is read afresh each frame but flowers_ is filled only in start(), so the loop stops
    // at the shorter of the two.
    for (std::size_t i = 0; i < flowers_.size() && i < flowers.size(); ++i) {
        if (!flowers_[i]) continue;
        // Turned about the foot of its stem, so it sways from the ground.
        const float phase = static_cast<float>(i) * 1.7f;
        const float degrees =
            7.0f * std::sin(swayClock_ * 1.6f + phase) + 2.0f * std::sin(swayClock_ * 3.1f + phase);
        const float a = degrees * std::numbers::pi_v<float> / 180;
        engine::Transform& t = flowers_[i]->transform();
        // The picture's middle moves on a circle of radius kStem about the foot. A positive angle
        // leans left, hence the minus on x: at 9 degrees, the most the two sines can add up to, it
        // shifts by about 0.047.
        t.setPosition(
            {flowers[i].x - kStem * std::sin(a), flowers[i].y + kStem * std::cos(a), -0.06f});
        t.setLocalRotation({0, 0, degrees});
    }

    if (bird_ && bird_->activeSelf()) {
        birdTime_ += dt;
        const float u = birdTime_ / birdLength_;
        if (u >= 1) {
            bird_->setActive(false);
            nextBird_ = dice_.range(birdEvery.x, birdEvery.y);
            return;
        }
        flap_ += dt * 14;
        // A straight line between the two ends plus a bob of up to 0.25, nearly two full waves in
        // a flight.
        engine::Vec3 p{engine::lerp(birdFrom_.x, birdTo_.x, u),
                       engine::lerp(birdFrom_.y, birdTo_.y, u) + 0.25f * std::sin(u * 12), 0};
        p.z = birdFrom_.z;
        bird_->transform().setPosition(p);
        // Only y flaps, between 0.42 and 0.7; x keeps the sign that launchBird() set to mirror the
        // picture.
        engine::Vec3 s = bird_->transform().localScale();
        s.y = 0.7f * (0.8f + 0.2f * std::sin(flap_));
        bird_->transform().setLocalScale(s);
    } else {
        nextBird_ -= dt;
        if (nextBird_ <= 0) launchBird();
    }
}

}  // namespace game
