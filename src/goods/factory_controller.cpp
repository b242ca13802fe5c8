/*
 * Runs a factory's job as a chain of routines. awake settles the recipe and checks the scene, and
 * the later code relies on those checks when it uses the bar, the pulse and the sound source
 * without testing them. An accepted tap takes the goods and starts animateItem; when the flight
 * ends, that starts animateFactory and setProgressBar side by side with the same duration.
 * isWorking bars further taps for the whole chain, and together with run_ it tells the bar routine
 * when to stop.
 */
#include "goods/factory_controller.hpp"

#include <cmath>
#include <string>

#include "effects/size_animator.hpp"
#include "engine/audio_source.hpp"
#include "engine/box_collider.hpp"
#include "engine/game_object.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "goods/product_controller.hpp"
#include "shared/factory_kinds.hpp"
#include "shared/farm_upgrades.hpp"
#include "shared/level_state.hpp"
#include "shared/products.hpp"
#include "shared/recipes.hpp"
#include "shared/scene_fault.hpp"

namespace game {

// A product named by the scene wins over the recipe's. A named product missing from the table is a
// scene fault, not a reason to fall back to the recipe, so a misspelt name shows up at load.
ProductId FactoryController::resolve(const ProductKey& named, ProductId byRecipe,
                                     const char* field) const {
    if (!named.isSet()) return byRecipe;
    const ProductRow* row = products(*this).find(named);
    if (!row) {
        sceneFault(*this, field,
                   "no product " +
                       (named.name.empty() ? "with id " + std::to_string(named.id.value)
                                           : "named \"" + named.name + "\"") +
                       " in " + ProductTable::kFile);
    }
    return row->id;
}

// Fills in only what the scene left open. With a recipe of 3 units and 6 seconds, a scene that
// sets productionTime to 8 and leaves requiredItems at -1 gets 3 units in 8 seconds.
void FactoryController::takeRecipe() {
    if (FactoryType.empty()) {
        sceneFault(
            *this, "FactoryType",
            std::string("every factory names its kind, a row of ") + FactoryKindTable::kFile);
    }
    const FactoryKindRow* kind = factoryKinds(engine()).find(FactoryType);
    if (!kind) {
        sceneFault(*this, "FactoryType",
                   "no factory kind \"" + FactoryType + "\" in " + FactoryKindTable::kFile);
    }
    const RecipeRow& recipe = *recipes(engine()).forFactory(FactoryType);
    input_ = resolve(inputProduct, recipe.input, "inputProduct");
    output_ = resolve(outputProduct, recipe.output, "outputProduct");
    if (requiredItems == kRecipeUnits) requiredItems = recipe.count;
    if (productionTime == kRecipeSeconds) productionTime = recipe.seconds;
    if (!clickSfx) clickSfx.name = kind->sound;
}

void FactoryController::checkScene() const {
    // Without any of these a run could never finish or never be seen.
    if (!inputItem) sceneFault(*this, "inputItem", "a factory needs the template of its input");
    if (!outputItem) sceneFault(*this, "outputItem", "a factory needs the template of its output");
    if (!factoryProgressBar) sceneFault(*this, "factoryProgressBar", "a factory needs its bar");
    if (!notPossibleSfx) {
        sceneFault(*this, "notPossibleSfx", "a factory needs the sound of a refused tap");
    }
    // Zero units would let a run start from an empty storehouse, since a count of 0 would satisfy
    // hasEnoughInputItems.
    if (requiredItems < 1 || requiredItems > kMostItemsPerRun) {
        sceneFault(*this, "requiredItems",
                   "expected 1 to " + std::to_string(kMostItemsPerRun) + " units per run, got " +
                       std::to_string(requiredItems));
    }
    // The finite test is needed beside the sign test because NaN compares false with 0 and would
    // slip through. Zero is allowed; setProgressBar has its own case for it.
    if (!std::isfinite(productionTime) || productionTime < 0) {
        sceneFault(*this, "productionTime", "expected a number of seconds, 0 or more");
    }
    if (!getComponent<SizeAnimator>()) {
        sceneFault(*this, "SizeAnimator", "a factory needs a SizeAnimator to show it at work");
    }
    if (!getComponent<engine::AudioSource>()) {
        sceneFault(*this, "AudioSource", "a factory needs a sound source");
    }
    if (!getComponent<engine::BoxCollider>()) {
        sceneFault(*this, "BoxCollider", "a factory needs a collider to be tapped");
    }
}

// The order matters: takeRecipe must replace the -1 marks before checkScene, which would refuse
// them, and checkScene must come before the animator and the bar are used.
void FactoryController::awake() {
    needSoundSource(*this);
    speed_ = farmUpgrades(*this).effects().factorySpeed;
    takeRecipe();
    checkScene();
    getComponent<SizeAnimator>()->setEnabled(false);
    // With no object tagged "Hunger", inputPosition keeps the value the scene gave it.
    if (auto* store = scene().findWithTag("Hunger")) {
        hunger = store->ref();
        inputPosition = store->transform().position();
    }
    outputPosition = transform().position() + engine::Vec3{0, -0.5f, 0};
    // Taken before setBar shrinks the bar to its idle length, or the full length would be lost.
    fullProgressBarLength = factoryProgressBar->transform().localScale().y;
    setBar(kIdleBar);
}

bool FactoryController::hasEnoughInputItems() const {
    return levelState(scene()).storehouse.count(input_) >= requiredItems;
}

// The job is marked and paid for at the tap, not on arrival: a second tap during the flight is
// refused, and the units cannot be spent elsewhere meanwhile.
void FactoryController::onMouseUpAsButton() {
    if (isWorking || !hasEnoughInputItems()) {
        playOneshotSFX(notPossibleSfx);
        return;
    }
    isWorking = true;
    ++run_;
    levelState(scene()).storehouse.remove(input_, requiredItems);
    startRoutine(animateItem(inputItem, inputPosition, transform().position(), 1));
    playOneshotSFX(clickSfx);
}

// The arguments are held by value because the routine runs on over many frames after its caller
// returns. At speed 1 the flight lasts about a second. If the picture is destroyed on the way, the
// loop still counts on and the work still starts, so a paid job is not lost.
engine::Routine FactoryController::animateItem(engine::TemplateRef tmpl, engine::Vec3 from,
                                               engine::Vec3 to, float speed) {
    engine::GameObject& copy = instantiate(tmpl, from, {0, 180, 0});
    // Taps pass through the flying picture.
    if (auto* box = copy.getComponent<engine::BoxCollider>()) box->setEnabled(false);
    const engine::ObjectRef picture = copy.ref();
    float t = 0;
    while (t <= 1) {
        t += time().deltaTime() * speed;
        if (picture) {
            picture->transform().setPosition(
                {engine::lerp(from.x, to.x, t), engine::lerp(from.y, to.y, t), -0.75f});
        }
        co_await engine::nextFrame();
    }
    // The work starts when the flight ends, wherever the building stands.
    if (picture) destroy(*picture);
    // Faster factories (a farm upgrade) work the same goods in less time.
    const float seconds = productionTime / speed_;
    // A productionTime of 6 at speed 1.5 gives 4 seconds. run_ still belongs to this job here, as
    // isWorking has kept other taps out.
    startRoutine(animateFactory(seconds));
    startRoutine(setProgressBar(seconds, run_));
}

engine::Routine FactoryController::animateFactory(float seconds) {
    auto* pulse = getComponent<SizeAnimator>();
    pulse->setEnabled(true);
    co_await engine::waitSeconds(seconds);
    pulse->setEnabled(false);
    isWorking = false;
    setBar(kIdleBar);
    productCreate(outputItem, outputPosition);
}

// The length comes from the level clock, while t only limits the loop. For 4 seconds begun at 10,
// end is 14, and at 11 done is 1 - 3/4, a quarter of the full bar. With 0 seconds the bar goes
// straight to full instead of dividing by zero.
engine::Routine FactoryController::setProgressBar(float seconds, int run) {
    const float end = time().timeSinceLevelLoad() + seconds;
    float t = 0;
    // Stops once its run is over, so the work's reset to the idle length is
    // the bar's last word whichever of the two ends first in that frame.
    while (t <= seconds && isWorking && run == run_) {
        t += time().deltaTime();
        const float done = seconds > 0 ? 1 - (end - time().timeSinceLevelLoad()) / seconds : 1;
        setBar(fullProgressBarLength * engine::clamp01(done));
        co_await engine::nextFrame();
    }
}

void FactoryController::setBar(float length) {
    engine::Vec3 s = factoryProgressBar->transform().localScale();
    s.y = length;
    factoryProgressBar->transform().setLocalScale(s);
}

// The drop adds to the one already in outputPosition: 0.5 + 1.05 puts the product 1.55 below the
// building's position. If the template carries another product, its id is replaced and resolved
// again; a template without a ProductController is put out unchanged.
void FactoryController::productCreate(const engine::TemplateRef& tmpl, engine::Vec3 p) {
    engine::GameObject& product = instantiate(tmpl, p + engine::Vec3{0, -1.05f, 0}, {0, 180, 0});
    product.setName("FactoryProduct-" + std::to_string(random().range(0, 1000)));
    if (auto* goods = product.getComponent<ProductController>();
        goods && goods->productID != output_) {
        goods->productID = output_;
        goods->resolveProductID();
    }
}

void FactoryController::playOneshotSFX(const engine::ClipRef& clip) {
    getComponent<engine::AudioSource>()->playOneShot(clip);
}

}  // namespace game
