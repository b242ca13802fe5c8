// A farm animal (a producer: a row of the producers table): walks between random waypoints on the
// field, gets hungry after a few walks, walks to a grass patch and eats it, then lays its product.
// Without grass it calls out and walks on; once its fullness is spent every fruitless search burns
// endurance. With none left it either goes on hungry (levels whose animals do not starve) or sounds
// an alarm and dies unless it gets to grass within the level's grace time. A free bear kills an
// animal of a kind bears take (its row's "bearsTake") unless the level has a dog.
#pragma once

#include <vector>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/material.hpp"
#include "shared/animal_needs.hpp"

namespace game {

class PetManager final : public engine::Component, public AnimalNeeds {
public:
    static void describe(engine::Fields<PetManager>& f) {
        f.field("product", &PetManager::product)
            .field("hungerBarUI", &PetManager::hungerBarUI)
            .field("hungerBarFG", &PetManager::hungerBarFG)
            .field("showHungerbar", &PetManager::showHungerbar)
            .field("canProduce", &PetManager::canProduce)
            .field("visitsBeforeEat", &PetManager::visitsBeforeEat)
            .field("hungerEndurance", &PetManager::hungerEndurance)
            .field("hungerSfx", &PetManager::hungerSfx)
            .field("deathSfx", &PetManager::deathSfx)
            .field("produceSfx", &PetManager::produceSfx)
            .field("alarmSfx", &PetManager::alarmSfx)
            .field("wanderMat", &PetManager::wanderMat)
            .field("eatMat", &PetManager::eatMat)
            .field("deathMat", &PetManager::deathMat)
            .field("speed", &PetManager::speed)
            .field("targetWaypoint", &PetManager::targetWaypoint)
            .field("moveDirection", &PetManager::moveDirection)
            .field("wanderState", &PetManager::wanderState)
            .field("hungerState", &PetManager::hungerState)
            .field("eatState", &PetManager::eatState)
            .field("deathState", &PetManager::deathState)
            .field("isSearchingForFood", &PetManager::isSearchingForFood)
            .field("isMovingToFood", &PetManager::isMovingToFood)
            .field("alarmed", &PetManager::alarmed);
    }

    // Set per animal template.
    engine::TemplateRef product;    // what it lays
    engine::ObjectRef hungerBarUI;  // optional: without it no bar is drawn
    engine::ObjectRef hungerBarFG;  // its x scale shows fullness
    bool showHungerbar = true;
    bool canProduce = true;  // clear while a laying cycle runs
    bool alive() const override { return !deathState; }
    int visitsBeforeMeal() const override { return visitsBeforeEat; }

    int visitsBeforeEat = 5;  // walks left before hunger; the start value is "full"
    float hungerEndurance = 100;
    engine::ClipRef hungerSfx, deathSfx, produceSfx;
    engine::ClipRef alarmSfx;  // an animal about to starve
    engine::Material wanderMat, eatMat, deathMat;

    // Fixed tuning.
    static constexpr float starvingSpeed = 1.75f;
    static constexpr int feelingHungry = 3;
    static constexpr float zOffset = -0.1f;
    static constexpr float limitLeft = -4, limitRight = 4;
    static constexpr float limitUp = 1.8f, limitDown = -2;
    static constexpr float starvingCost = 35;
    static constexpr float mealSize = 40;
    static constexpr float eatDuration = 3.5f;

    // Walking pace; starving raises it for good.
    float speed = 1.25f;

    float visitsBeforeEatLimit = 5;
    engine::Vec3 hungerBarInitScale{1, 1, 1};
    engine::Vec3 targetWaypoint{0, 0, zOffset};
    engine::Vec3 lastPosition{0, 0, zOffset};
    int moveDirection = 1;  // -1 while heading toward larger x
    std::vector<engine::ObjectRef> food;
    engine::ObjectRef myFood;

    bool wanderState = false;  // a walk or an approach is under way
    bool hungerState = false;
    bool eatState = false;
    bool deathState = false;
    bool isSearchingForFood = false;
    bool isMovingToFood = false;
    // Out of endurance and counting down the grace time to its death.
    bool alarmed = false;

    // The level's settings, read from the level's state when the animal starts.
    bool starves = true;
    float starvingGrace = 10;
    bool bearsTakeIt = false;  // its kind's row, read when it wakes

    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(engine::GameObject& other) override;

    engine::Vec3 GetNewTarget();
    void freeride();
    void searchForFood();
    void die();

private:
    float layingSpeed_ = 1;  // patient animals (a farm upgrade) lay sooner after a meal
    engine::Routine goToFood(engine::ObjectRef patch, engine::Vec3 from);
    engine::Routine Eat(float delay, engine::ObjectRef patch);
    engine::Routine produceSomething();
    // The alarm before a starving animal dies; a meal (or a walk to one) in
    // time calls it off.
    engine::Routine starvingAlarm();
    engine::Routine moveToTarget(float pace, engine::Vec3 from);
    void giveUpFood();
    void face(int direction);
    void setLook(const engine::Material& material);
    void playSfx(const engine::ClipRef& clip);
    // A call that overlaps whatever the animal's source is playing.
    void playCall(const engine::ClipRef& clip);
    void updateHungerBar();
};

}  // namespace game
