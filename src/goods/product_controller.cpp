#include "goods/product_controller.hpp"

#include "engine/box_collider.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "goods/good_under_tap.hpp"
#include "goods/hunger_controller.hpp"
#include "goods/product_picture.hpp"
#include "shared/products.hpp"
#include "shared/scene_fault.hpp"

namespace game {

using engine::Routine;

void ProductController::awake() {
    needSoundSource(*this);
    resolveProductID();

    TapAction tap;
    // Every product sees the same tap; of the goods whose hit areas it lands
    // in, the nearest is tapped, and every product bearing that good's name
    // answers (same-named products all answer).
    tap.matches = [this](const engine::GameObject& target) {
        if (!target.compareTag("Product")) return false;
        const engine::GameObject* good = scene().state<GoodUnderTap>().chosen(*this, taps_.pointer);
        return good && good->name() == gameObject().name();
    };
    tap.clearGate = true;
    tap.reenableAfter = 0.5f;
    tap.act = [this](const engine::ObjectRef&) { onTapped(); };
    taps_.actions = {tap};
}

void ProductController::resolveProductID() {
    const ProductRow* row = products(*this).find(productID);
    if (!row) return;
    productName = row->name;
    requiredSpace = row->space;
    productPrice = row->price;
}

void ProductController::start() {
    canTap = true;
    endTime = time().timeSinceLevelLoad() + static_cast<float>(lifeTime - howManyFlash);
    if (auto* found = scene().findWithTag("Hunger")) storehouse = found->ref();
    // Nothing cancels this: a product still lying or flying then vanishes.
    destroy(gameObject(), static_cast<float>(lifeTime));
}

void ProductController::update() {
    if (canTap && !isCollected) taps_.tick(*this, canTap);
    // Started once: the flashing then runs until the good goes away.
    if (!isFlashing && time().timeSinceLevelLoad() >= endTime) startRoutine(flash());
}

bool ProductController::checkCollectionPossibility() {
    if (static_cast<float>(requiredSpace) <= levelState(scene()).storehouse.freeSpace) return true;
    if (storehouse) {
        if (auto* hunger = storehouse->getComponent<HungerController>())
            hunger->requestHungerArrow();
    }
    return false;
}

void ProductController::onTapped() {
    if (isCollected) return;
    if (checkCollectionPossibility()) {
        playSfx(*this, takeSfx);
        startRoutine(moveToHunger());
    } else {
        playSfx(*this, notPossibleSfx);
    }
}

Routine ProductController::moveToHunger() {
    // From here on the unit is in the storehouse, whatever becomes of the object.
    isCollected = true;
    canTap = false;
    // A good on its way is no tap target: taps along its path reach the goods
    // lying under it.
    for (const auto& c : gameObject().components()) {
        if (auto* box = dynamic_cast<engine::BoxCollider*>(c.get())) box->setEnabled(false);
    }
    levelState(scene()).storehouse.store({productID, requiredSpace, productPrice});
    if (auto* look = getComponent<ProductPicture>()) look->startFlight();

    engine::GameObject* target = scene().findWithTag("Hunger");
    const engine::ObjectRef targetRef = target ? target->ref() : engine::ObjectRef{};
    const engine::Vec3 from = transform().position();
    float t = 0;
    for (;;) {
        t += 2 * time().deltaTime();
        const engine::Vec3 to = targetRef ? targetRef->transform().position() : from;
        transform().setPosition(
            {engine::lerp(from.x, to.x, t), engine::lerp(from.y, to.y, t), -0.75f});
        co_await engine::nextFrame();
        if (t > 1) {
            destroy(gameObject());
            co_return;
        }
    }
}

Routine ProductController::flash() {
    if (isFlashing) co_return;
    isFlashing = true;
    // The good's picture: the product's own sprite or its picture child's.
    auto* renderer = gameObject().getComponentInChildren<engine::SpriteRenderer>();
    // Runs until the object goes away, which ends the routine.
    for (;;) {
        if (renderer) renderer->visible = false;
        co_await engine::waitSeconds(0.25f);
        if (renderer) renderer->visible = true;
        co_await engine::waitSeconds(0.25f);
    }
}

}  // namespace game
