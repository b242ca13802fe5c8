#include "goods/product_picture.hpp"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "effects/look_dice.hpp"
#include "engine/box_collider.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "goods/hunger_controller.hpp"
#include "goods/product_controller.hpp"
#include "goods/resting_goods.hpp"
#include "goods/store_feedback.hpp"

namespace game {

using engine::Routine;
using engine::Vec3;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHopTime = 0.4f;
// Goods closer than this to one another read as a pile.
constexpr float kPileDistance = 0.6f;
static_assert(kPileDistance <= RestingGoods::kCell);

// Depth of a thing on the field by its height on screen, the same rule the
// animals walk by (lower is nearer), compared at the feet: a good's base lies
// about 0.3 below its centre, a chicken's feet 0.5 below its own.
float fieldDepth(float y) {
    return -0.1f + (y + 0.2f) / 100;
}

}  // namespace

void ProductPicture::awake() {
    if (!picture) return;
    baseScale_ = picture->transform().localScale();
    // Chosen at once, so the tap area is where the picture will lie from the
    // first frame on (the box ignores rotation).
    rest_ = layBeside ? chooseRestOffset() : Vec3{};
    if (layBeside)
        scene().state<RestingGoods>().rests(gameObject(), transform().position() + rest_);
    if (auto* box = getComponent<engine::BoxCollider>()) box->center = {rest_.x, rest_.y, 0};
}

void ProductPicture::start() {
    if (auto* found = scene().findWithTag("Hunger")) storehouse_ = found->ref();
    if (!picture) return;
    const Vec3 laid = transform().position();
    if (layBeside) {
        startRoutine(hopAside(laid));
    } else {
        placeAt(laid, baseScale_);
    }
}

Vec3 ProductPicture::chooseRestOffset() const {
    const Vec3 laid = transform().position();
    // Seeded by the spot, not the object: the side a good hops to then
    // depends only on the game's own course, whatever else the scene holds.
    LookDice dice(static_cast<std::uint64_t>(std::lround(laid.x * 977 + laid.y * 131 + 5000)));
    const float first = dice.coin() ? -1.0f : 1.0f;
    Vec3 best{first * besideDistance, -0.25f, 0};
    float bestRoom = -1;
    // Either side, a little lower or higher: the first spot on the field that
    // keeps clear of the goods already lying, else the roomiest.
    const Vec3 tries[] = {{first, -0.25f, 0}, {-first, -0.25f, 0},      {first, 0.35f, 0},
                          {-first, 0.35f, 0}, {first * 1.6f, -0.1f, 0}, {-first * 1.6f, -0.1f, 0}};
    RestingGoods& goods = scene().state<RestingGoods>();
    for (const Vec3& t : tries) {
        const Vec3 offset{t.x * besideDistance, t.y, 0};
        const Vec3 spot = laid + offset;
        if (std::fabs(spot.x) > kFieldHalfWidth) continue;
        const float room = goods.roomAt(engine(), gameObject(), spot, kPileDistance);
        if (room >= kPileDistance) return offset;
        if (room > bestRoom) {
            bestRoom = room;
            best = offset;
        }
    }
    return best;
}

engine::SpriteRenderer* ProductPicture::pictureRenderer() const {
    return picture ? picture->getComponent<engine::SpriteRenderer>() : nullptr;
}

void ProductPicture::placeAt(Vec3 world, Vec3 scale) {
    picture->transform().setPosition({world.x, world.y, fieldDepth(world.y)});
    picture->transform().setLocalScale(scale);
}

Routine ProductPicture::hopAside(Vec3 from) {
    hopping_ = true;
    float u = 0;
    while (u < 1 && !flying_) {
        u = std::min(1.0f, u + time().deltaTime() / kHopTime);
        const Vec3 rest = transform().position() + rest_;
        const Vec3 start = from + Vec3{0, 0.15f, 0};
        const float arc = 0.7f * std::sin(u * kPi);
        const Vec3 at{engine::lerp(start.x, rest.x, u), engine::lerp(start.y, rest.y, u) + arc, 0};
        // Stretched in the air, squashed on touching down, then settled.
        const float squash = u < 0.75f ? 0.12f * std::sin(u / 0.75f * kPi)
                                       : -0.28f * std::sin((u - 0.75f) / 0.25f * kPi);
        placeAt(at,
                {baseScale_.x * (1 - squash * 0.8f), baseScale_.y * (1 + squash), baseScale_.z});
        // Keep the bottom on the ground line while squashing.
        Vec3 p = picture->transform().position();
        p.y += baseScale_.y * squash * 0.5f;
        picture->transform().setPosition(p);
        if (u >= 1) break;
        co_await engine::nextFrame();
    }
    hopping_ = false;
}

void ProductPicture::update() {
    if (!picture || flying_) return;
    // No component is ever taken off a living object: the renderers found
    // once stay the pictures' while their objects live, and finding them
    // again each frame was most of a lying good's frame.
    if (!shownRenderer_) shownRenderer_ = pictureRenderer();
    engine::SpriteRenderer* s = nullptr;
    if (shadow.object()) {
        if (!shadowRenderer_) shadowRenderer_ = shadow.get();
        s = shadowRenderer_;
    }
    // A good lying still, its picture and shadow untouched since they were
    // last placed, would be placed exactly where they are: only the shadow's
    // showing follows the picture's.
    engine::Transform* shadowAt = s ? &s->gameObject().transform() : nullptr;
    const bool placed = !hopping_ && placedAt_[0] == transform().changes() &&
                        placedAt_[1] == picture->transform().changes() &&
                        placedAt_[2] == (shadowAt ? shadowAt->changes() : 0);
    if (!placed) {
        if (!hopping_) placeAt(transform().position() + rest_, baseScale_);
        if (shadowAt) {
            const Vec3 rest = transform().position() + rest_;
            shadowAt->setPosition({picture->transform().position().x, rest.y - baseScale_.y * 0.5f,
                                   fieldDepth(rest.y) + 0.001f});
            shadowAt->localToWorld();
        }
        // After reading every world value the counts stand for.
        transform().localToWorld();
        picture->transform().localToWorld();
        placedAt_ = {transform().changes(), picture->transform().changes(),
                     shadowAt ? shadowAt->changes() : 0};
    }
    if (s) s->visible = shownRenderer_ && shownRenderer_->visible;
}

void ProductPicture::startFlight() {
    if (flying_ || !picture) return;
    flying_ = true;
    if (auto* hunger = storehouse_ ? storehouse_->getComponent<HungerController>() : nullptr) {
        unit_ = hunger->holdSlotPicture();
        holdsSlot_ = true;
    }
    if (auto* s = shadow.get()) s->visible = false;
    startRoutine(fly());
}

Routine ProductPicture::fly() {
    const Vec3 from = picture->transform().position();
    const Vec3 fromScale = picture->transform().localScale();
    float s = 0;
    for (;;) {
        // The same pace as the product's own flight: about half a second.
        s += 2 * time().deltaTime();
        const float u = engine::clamp01(s);
        Vec3 to = storehouse_ ? storehouse_->transform().position() : from;
        float endSize = fromScale.y * 0.6f;
        if (auto* hunger = storehouse_ ? storehouse_->getComponent<HungerController>() : nullptr) {
            if (engine::GameObject* slot = hunger->slotObject(hunger->slotOf(unit_))) {
                to = slot->transform().position();
                endSize = slot->transform().lossyScale().y;
            }
        }
        // Eased along the line, lifted on a parabola, growing a little at the
        // start and shrinking into the slot at the end.
        const float along = u * u * (3 - 2 * u);
        const float lift = flightHeight * 4 * u * (1 - u);
        const float size = u < 0.2f ? fromScale.y * (1 + 0.25f * u / 0.2f)
                                    : engine::lerp(fromScale.y * 1.25f, endSize, (u - 0.2f) / 0.8f);
        const float k = fromScale.y != 0 ? size / fromScale.y : 1;
        picture->transform().setPosition({engine::lerp(from.x, to.x, along),
                                          engine::lerp(from.y, to.y, along) + lift, kFlightDepth});
        picture->transform().setLocalScale({fromScale.x * k, fromScale.y * k, fromScale.z});
        if (s >= 1) break;
        co_await engine::nextFrame();
    }
    picture->setActive(false);
    if (holdsSlot_) {
        holdsSlot_ = false;
        auto* hunger = storehouse_ ? storehouse_->getComponent<HungerController>() : nullptr;
        const int slot = hunger ? hunger->slotOf(unit_) : -1;
        // A unit a factory took on the way lands as nothing: no "+1", no coin.
        const bool stillStored = hunger && hunger->releaseSlotPicture(unit_);
        auto* feedback = storehouse_ ? storehouse_->getComponent<StoreFeedback>() : nullptr;
        auto* product = getComponent<ProductController>();
        if (stillStored && feedback && product) feedback->landed(product->productID, slot);
    }
}

void ProductPicture::onDestroy() {
    // Gone on the way (its lifetime ran out): the slot shows the stored item.
    if (!holdsSlot_) return;
    holdsSlot_ = false;
    if (auto* hunger = storehouse_ ? storehouse_->getComponent<HungerController>() : nullptr)
        hunger->releaseSlotPicture(unit_);
}

}  // namespace game
