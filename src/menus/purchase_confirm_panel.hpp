// The game's own confirmation of a purchase, for a store without screens of
// its own (the sandbox store on the desktop and in the browser): the
// product's name, a plain line that this is a test purchase in which no money
// moves, and Buy, Cancel and Decline. It lies over every scene while the store
// waits for the player's answer and catches every tap meanwhile, so nothing
// behind it is pressed. Built in code by the purchase manager; survives loads.
#pragma once

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/refs.hpp"

namespace game {

class PurchaseConfirmPanel final : public engine::Component {
public:
    static void describe(engine::Fields<PurchaseConfirmPanel>&) {}

    static constexpr const char* kBuy = "StoreBuy";
    static constexpr const char* kCancel = "StoreCancel";
    static constexpr const char* kDecline = "StoreDecline";
    static constexpr const char* kProductName = "StoreProductName";
    static constexpr const char* kTestLine = "store.testLine";  // its key

    // Builds the panel's objects under its own, hidden.
    void awake() override;
    // Shows the panel while a purchase waits and hands the store the tapped answer.
    void update() override;

private:
    engine::GameObject& addPart(const char* name, engine::Vec3 position);
    void addButton(const char* name, const char* key, float x, engine::Color color);

    engine::ObjectRef root_;
    engine::ObjectRef productName_;
};

}  // namespace game
