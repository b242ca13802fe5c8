// A factory building on the field that turns stored goods into dearer goods.
// A tap takes its input units out of the storehouse, flies one input picture
// from the storehouse into the building, works for productionTime seconds
// while the building pulses and its bar fills, then puts its output product
// just below the building, to be tapped into the storehouse like any other.
// One job at a time; a refused tap plays the not-possible sound. Its kind
// (FactoryType, which every factory names) is a row of the factory kinds
// table (assets/factories.json), and what it takes, how many, what it makes
// and how long it works are that kind's row of the recipes table (assets/recipes.json). A scene may still
// name other products (inputProduct, outputProduct, by id or name), units
// (requiredItems) or seconds (productionTime) for one building.
#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/math.hpp"
#include "shared/goods_in_progress.hpp"
#include "shared/products.hpp"

namespace game {

class FactoryController final : public engine::Component, public GoodsInProgress {
public:
    static void describe(engine::Fields<FactoryController>& f) {
        f.field("FactoryType", &FactoryController::FactoryType)
            .field("requiredItems", &FactoryController::requiredItems)
            .field("isWorking", &FactoryController::isWorking)
            .field("productionTime", &FactoryController::productionTime)
            .field("inputProduct", &FactoryController::inputProduct)
            .field("outputProduct", &FactoryController::outputProduct)
            .field("inputItem", &FactoryController::inputItem)
            .field("outputItem", &FactoryController::outputItem)
            .field("inputPosition", &FactoryController::inputPosition)
            .field("outputPosition", &FactoryController::outputPosition)
            .field("factoryProgressBar", &FactoryController::factoryProgressBar)
            .field("fullProgressBarLength", &FactoryController::fullProgressBarLength)
            .field("clickSfx", &FactoryController::clickSfx)
            .field("notPossibleSfx", &FactoryController::notPossibleSfx);
    }

    static constexpr float kIdleBar = 0.001f;    // the bar's y scale while idle
    static constexpr int kMostItemsPerRun = 40;  // the storehouse's whole space
    static constexpr int kRecipeUnits = -1;      // requiredItems left to the recipe
    static constexpr float kRecipeSeconds = -1;  // productionTime left to the recipe

    std::string FactoryType;           // a kind of the factory kinds table; every factory names one
    engine::ObjectRef hunger;          // the storehouse, found by its tag "Hunger"
    ProductKey inputProduct;           // unset: the recipe's
    ProductKey outputProduct;          // unset: the recipe's; the output template's goods
                                       // become this product
    int requiredItems = kRecipeUnits;  // input units per run; unset: the recipe's
    bool isWorking = false;            // from the accepted tap until the output is out
    bool goodsUnderway() const override { return isWorking; }
    float productionTime = kRecipeSeconds;  // seconds of game time; unset: the recipe's
    engine::TemplateRef inputItem;          // the picture that flies in
    engine::TemplateRef outputItem;         // the product put out
    engine::Vec3 inputPosition;             // where the input flies from (the storehouse)
    engine::Vec3 outputPosition;            // the building's position + (0, -0.5, 0)
    engine::ObjectRef factoryProgressBar;   // its local y scale is its length
    float fullProgressBarLength = 0;
    engine::ClipRef clickSfx;  // unset: the kind's sound
    engine::ClipRef notPossibleSfx;

    void awake() override;
    // The tap on the building.
    void onMouseUpAsButton() override;

    // The products as read from the table when the scene woke.
    ProductId input() const { return input_; }
    ProductId output() const { return output_; }
    bool hasEnoughInputItems() const;
    void productCreate(const engine::TemplateRef& tmpl, engine::Vec3 p);

private:
    float speed_ = 1;  // faster factories (a farm upgrade) work quicker
    void checkScene() const;
    void takeRecipe();
    ProductId resolve(const ProductKey& named, ProductId byRecipe, const char* field) const;
    engine::Routine animateItem(engine::TemplateRef tmpl, engine::Vec3 from, engine::Vec3 to,
                                float speed);
    engine::Routine animateFactory(float seconds);
    engine::Routine setProgressBar(float seconds, int run);
    void setBar(float length);
    void playOneshotSFX(const engine::ClipRef& clip);

    int run_ = 0;  // counts accepted taps, so a bar routine knows its own run
    ProductId input_;
    ProductId output_;
};

}  // namespace game
