// A factory building on the field that turns stored goods into dearer goods.
// A tap takes its input units out of the storehouse, flies one input picture
// from the storehouse into the building, works for productionTime seconds
// while the building pulses and its bar fills, then puts its output product
// just below the building, to be tapped into the storehouse like any other.
// One job at a time; a refused tap plays the not-possible sound.
#pragma once

#include <array>
#include <cstdint>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/math.hpp"
#include "shared/products.hpp"

namespace game {

// The kinds of factory, each named for what it takes and makes.
enum class Factories : std::int32_t {
    EggToBread = 0,
    BreadToCake = 1,
    AnimalToMeat = 2,  // takes caught bears
    MeatToBurger = 3,
};

class FactoryController final : public engine::Component {
public:
    static void describe(engine::Fields<FactoryController>& f) {
        f.field("FactoryType", &FactoryController::FactoryType)
            .field("requiredItems", &FactoryController::requiredItems)
            .field("isWorking", &FactoryController::isWorking)
            .field("productionTime", &FactoryController::productionTime)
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

    // The product a kind takes in: eggs, bread, bears, meat; eggs for any
    // value outside the list.
    static ProductId inputProduct(Factories _fType);

    Factories FactoryType = Factories::EggToBread;
    engine::ObjectRef hunger;              // the storehouse, found by its tag "Hunger"
    int requiredItems = 1;                 // input units per run
    bool isWorking = false;                // from the accepted tap until the output is out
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

    bool hasEnoughInputItems(Factories _fType) const;
    void productCreate(const engine::TemplateRef& tmpl, engine::Vec3 p);

private:
    void checkScene() const;
    engine::Routine animateItem(engine::TemplateRef tmpl, engine::Vec3 from, engine::Vec3 to,
                                float speed);
    engine::Routine animateFactory(float seconds);
    engine::Routine setProgressBar(float seconds, int run);
    void setBar(float length);
    void playOneshotSFX(const engine::ClipRef& clip);

    int run_ = 0;  // counts accepted taps, so a bar routine knows its own run
};

}  // namespace game

namespace engine {

template <>
struct EnumNames<game::Factories> {
    static constexpr std::array names{"EggToBread", "BreadToCake", "AnimalToMeat", "MeatToBurger"};
};

}  // namespace engine
