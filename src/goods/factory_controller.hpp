// A factory building on the field that turns stored goods into dearer goods.
// A tap takes its input units out of the storehouse, flies one input picture
// from the storehouse into the building, works for productionTime seconds
// while the building pulses and its bar fills, then puts its output product
// just below the building, to be tapped into the storehouse like any other.
// One job at a time; a refused tap plays the not-possible sound. What it takes
// and makes are rows of the products table, named in the scene by id or name
// (inputProduct, outputProduct) or, left out, the ones its kind is named for.
#pragma once

#include <array>
#include <cstdint>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/math.hpp"
#include "shared/goods_in_progress.hpp"
#include "shared/products.hpp"

namespace game {

// The kinds of factory, each named for what it takes and makes by default.
enum class Factories : std::int32_t {
    EggToBread = 0,
    BreadToCake = 1,
    AnimalToMeat = 2,  // takes caught bears
    MeatToBurger = 3,
};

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

    // The names of the products a kind takes and makes when the scene names
    // none: eggs to bread, bread to cake, bears to meat, meat to burgers.
    static ProductKey defaultInput(Factories _fType);
    static ProductKey defaultOutput(Factories _fType);

    Factories FactoryType = Factories::EggToBread;
    engine::ObjectRef hunger;  // the storehouse, found by its tag "Hunger"
    ProductKey inputProduct;   // unset: the kind's
    ProductKey outputProduct;  // unset: the kind's; the output template's goods
                               // become this product
    int requiredItems = 1;     // input units per run
    bool isWorking = false;    // from the accepted tap until the output is out
    bool goodsUnderway() const override { return isWorking; }
    float productionTime = 5;              // seconds of game time
    engine::TemplateRef inputItem;         // the picture that flies in
    engine::TemplateRef outputItem;        // the product put out
    engine::Vec3 inputPosition;            // where the input flies from (the storehouse)
    engine::Vec3 outputPosition;           // the building's position + (0, -0.5, 0)
    engine::ObjectRef factoryProgressBar;  // its local y scale is its length
    float fullProgressBarLength = 0;
    engine::ClipRef clickSfx;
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
    ProductId resolve(const ProductKey& named, ProductKey byKind, const char* field) const;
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

namespace engine {

template <>
struct EnumNames<game::Factories> {
    static constexpr std::array names{"EggToBread", "BreadToCake", "AnimalToMeat", "MeatToBurger"};
};

}  // namespace engine
