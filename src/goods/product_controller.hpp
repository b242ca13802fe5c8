// One unit of goods lying on the field (an egg, milk, a factory's output, a
// caught bear). It lives for `lifeTime` seconds, blinks through the last
// `howManyFlash` of them, and when tapped goes into the storehouse if it fits:
// the stored item is made at once and the object flies to the storehouse.
#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "shared/collectible.hpp"
#include "shared/tap_pattern.hpp"

namespace game {

class ProductController final : public Collectible {
public:
    static void describe(engine::Fields<ProductController>& f) {
        f.field("productID", &ProductController::productID)
            .field("productName", &ProductController::productName)
            .field("requiredSpace", &ProductController::requiredSpace)
            .field("productPrice", &ProductController::productPrice)
            .field("lifeTime", &ProductController::lifeTime)
            .field("howManyFlash", &ProductController::howManyFlash)
            .field("endTime", &ProductController::endTime)
            .field("canTap", &ProductController::canTap)
            .field("isFlashing", &ProductController::isFlashing)
            .field("isCollected", &ProductController::isCollected)
            .field("takeSfx", &ProductController::takeSfx)
            .field("notPossibleSfx", &ProductController::notPossibleSfx);
    }

    ProductId productID = product::egg;  // a row of the products table
    std::string productName;
    int requiredSpace = 0;  // from the products table; 0 for an id it lacks
    int productPrice = 0;
    int lifeTime = 20;     // seconds from start to removal
    int howManyFlash = 5;  // seconds of blinking before removal
    float endTime = 0;     // game clock at which blinking begins
    bool canTap = true;
    bool isFlashing = false;
    // Set once the product has gone into the storehouse: from then on it
    // ignores taps, so one product makes exactly one stored item.
    bool isCollected = false;
    engine::ClipRef takeSfx;
    engine::ClipRef notPossibleSfx;
    engine::ObjectRef storehouse;  // the object tagged "Hunger"

    ProductId product() const override { return productID; }
    bool collected() const override { return isCollected; }

    void awake() override;
    void start() override;
    void update() override;

    // Fills name, space and price from the products table; an id it lacks
    // leaves them empty and 0.
    void resolveProductID();
    // True when the product fits the storehouse's free space; otherwise asks
    // the storehouse to show its hint.
    bool checkCollectionPossibility();

private:
    void onTapped();
    engine::Routine moveToHunger();
    engine::Routine flash();

    TapPattern taps_;
};

}  // namespace game
