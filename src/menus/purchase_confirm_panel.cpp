#include "menus/purchase_confirm_panel.hpp"

#include "engine/box_collider.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/store_service.hpp"
#include "engine/strings.hpp"
#include "engine/text_label.hpp"
#include "engine/transform.hpp"
#include "menus/iap_manager.hpp"

namespace game {

namespace {

// In front of every scene's objects (cameras stand at z -10 or -20) and of
// the "not saved" banner; the screen is 10 units high.
constexpr float kZ = -9.7f;
constexpr engine::Color kInk{0.27f, 0.16f, 0.06f, 1};
// The room a line of the card has.
constexpr engine::Vec2 kLineBox{8.8f, 0.55f};

// The tint goes over a plain white texture, so the given colour, alpha included, is what shows.
void paint(engine::GameObject& object, engine::Color color) {
    auto& sprite = object.addComponent<engine::SpriteRenderer>();
    sprite.material.texture = "white";
    sprite.material.color = color;
}

// A label showing the text of `key` (none: the code fills it in), in `box`.
engine::TextLabel& write(engine::GameObject& object, const char* key, float size,
                         engine::Color color, engine::Vec2 box) {
    auto& label = object.addComponent<engine::TextLabel>();
    label.key = key;
    label.refreshText();
    label.fontSize = size;
    label.box = box;
    label.color = color;
    return label;
}

}  // namespace

// Positions count from the root, and a smaller z is nearer the camera. Needs root_ set already.
engine::GameObject& PurchaseConfirmPanel::addPart(const char* name, engine::Vec3 position) {
    engine::GameObject& part = engine().createObject(name);
    part.transform().setParent(&root_->transform());
    part.transform().setLocalPosition(position);
    return part;
}

void PurchaseConfirmPanel::addButton(const char* name, const char* key, float x,
                                     engine::Color color) {
    constexpr engine::Vec3 kSize{2.5f, 0.95f, 0.2f};
    engine::GameObject& button = addPart(name, {x, -1.45f, -0.03f});
    button.addComponent<engine::BoxCollider>().size = kSize;
    write(button, key, 0.42f, {1, 1, 1, 1}, {kSize.x - 0.2f, kSize.y - 0.2f});
    engine::GameObject& face = engine().createObject("Face");
    face.transform().setParent(&button.transform());
    face.transform().setLocalPosition({0, 0, 0.01f});
    face.transform().setLocalScale({kSize.x, kSize.y, 1});
    paint(face, color);
}

void PurchaseConfirmPanel::awake() {
    engine::GameObject& root = engine().createObject("PurchasePanel");
    root.transform().setParent(&transform());
    root.transform().setLocalPosition({0, 0, kZ});
    root_ = root.ref();

    // A veil over the whole screen takes the taps meant for what lies behind.
    engine::GameObject& veil = addPart("StoreVeil", {0, 0, 0.02f});
    veil.transform().setLocalScale({60, 40, 1});
    paint(veil, {0, 0, 0, 0.6f});
    veil.addComponent<engine::BoxCollider>().size = {1, 1, 0.2f};

    engine::GameObject& border = addPart("StoreCardBorder", {0, 0.2f, 0.015f});
    border.transform().setLocalScale({9.5f, 6.1f, 1});
    paint(border, {0.55f, 0.33f, 0.12f, 1});
    engine::GameObject& card = addPart("StoreCard", {0, 0.2f, 0.01f});
    card.transform().setLocalScale({9.2f, 5.8f, 1});
    paint(card, {1, 0.96f, 0.86f, 1});

    write(addPart("StoreTitle", {0, 2.35f, 0}), "store.confirm", 0.42f, kInk, kLineBox);
    productName_ = addPart(kProductName, {0, 1.35f, 0}).ref();
    write(*productName_, "", 0.55f, kInk, {8.8f, 0.8f});
    write(addPart("StoreTestLine", {0, 0.25f, 0}), kTestLine, 0.4f, {0.1f, 0.45f, 0.15f, 1},
          kLineBox);
    write(addPart("StoreSandbox", {0, -0.3f, 0}), "store.sandbox", 0.3f, {0.45f, 0.35f, 0.25f, 1},
          kLineBox);

    addButton(kCancel, "common.cancel", -2.9f, {0.5f, 0.47f, 0.44f, 1});
    addButton(kDecline, "store.decline", 0, {0.78f, 0.3f, 0.22f, 1});
    addButton(kBuy, "common.buy", 2.9f, {0.2f, 0.6f, 0.25f, 1});
    root.setActive(false);
}

void PurchaseConfirmPanel::update() {
    engine::StoreService* store = engine().store();
    const engine::StoreProduct* product = store ? store->awaitingAnswer() : nullptr;
    if (!root_) return;
    if (!product) {
        if (root_->activeInHierarchy()) root_->setActive(false);
        return;
    }
    if (!root_->activeInHierarchy()) {
        root_->setActive(true);
        // A pack's name in the language of now, which may not be the one the
        // store was started in.
        const IAPManager* packs = IAPManager::live(scene());
        const char* key = packs ? packs->titleKey(product->id) : nullptr;
        productName_->getComponent<engine::TextLabel>()->text =
            key ? strings().text(key) : product->title.empty() ? product->id : product->title;
        // Only taps released from now on count: the one that asked is over.
        return;
    }
    const engine::FrameTaps& taps = engine().frameTaps();
    engine::GameObject* hit = taps.touchTarget() ? taps.touchTarget() : taps.mouseTarget();
    if (!hit) return;
    const std::string& name = hit->name();
    if (name == kBuy) {
        store->answerPurchase(engine::PurchaseAnswer::Buy);
    } else if (name == kCancel) {
        store->answerPurchase(engine::PurchaseAnswer::Cancel);
    } else if (name == kDecline) {
        store->answerPurchase(engine::PurchaseAnswer::Decline);
    } else {
        return;
    }
    root_->setActive(false);
}

}  // namespace game
