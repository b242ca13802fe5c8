#include "field/pet_manager.hpp"

#include <cmath>
#include <sstream>

#include "effects/atlas_texture_animator.hpp"
#include "engine/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "field/grass_controller.hpp"
#include "field/waypoint_walk.hpp"
#include "shared/farm_upgrades.hpp"
#include "shared/level_state.hpp"
#include "shared/producer_kinds.hpp"
#include "shared/scene_fault.hpp"
#include "shared/tap_pattern.hpp"

namespace game {

using engine::Routine;
using engine::Vec3;

void PetManager::awake() {
    needSoundSource(*this);
    if (!product) sceneFault(*this, "product", "an animal needs the template of what it lays");
    // Its calls are its kind's row of the producers table, unless its own
    // template names others.
    if (const ProducerRow* kind = producers(engine()).find(gameObject().tag())) {
        if (!hungerSfx) hungerSfx.name = kind->hungrySfx;
        if (!deathSfx) deathSfx.name = kind->dieSfx;
        if (!produceSfx) produceSfx.name = kind->laySfx;
        bearsTakeIt = kind->bearsTake;
    }
    food.clear();
    myFood = {};
    isMovingToFood = isSearchingForFood = wanderState = false;
    hungerState = eatState = deathState = false;
    moveDirection = 1;
    setLook(wanderMat);
    visitsBeforeEatLimit = static_cast<float>(visitsBeforeEat);
    if (hungerBarFG) hungerBarInitScale = hungerBarFG->transform().localScale();
    if (!showHungerbar && hungerBarUI) hungerBarUI->setActive(false);
}

void PetManager::start() {
    const LevelState& level = levelState(scene());
    starves = level.animalsStarve;
    // Patient animals (a farm upgrade) hold out longer under their alarm.
    const UpgradeEffects upgrades = farmUpgrades(*this).effects();
    starvingGrace = level.starvingGrace + upgrades.extraPatience;
    layingSpeed_ = upgrades.layingSpeed;
    lastPosition = transform().position();
    targetWaypoint = GetNewTarget();
}

void PetManager::update() {
    if (deathState || levelState(scene()).gameIsFinished) return;

    hungerState = visitsBeforeEat <= feelingHungry;
    if (hungerState) {
        searchForFood();
    } else {
        freeride();
    }

    if (hungerBarUI) updateHungerBar();

    if (engine().config().developerKeys && input().keyUp(engine::Key::D)) die();
}

void PetManager::updateHungerBar() {
    // Per-frame chatter: debug only, so a field of animals costs no frame time.
    if (log().debugEnabled()) log().debug("visitsBeforeEat: " + std::to_string(visitsBeforeEat));
    if (visitsBeforeEat < 0) visitsBeforeEat = 0;
    if (hungerBarFG) {
        hungerBarFG->transform().setLocalScale(
            {static_cast<float>(visitsBeforeEat) / visitsBeforeEatLimit, hungerBarInitScale.y,
             hungerBarInitScale.z});
    }
    // The animal flips its own x scale by facing; flipping the bar too keeps
    // it reading the same way on screen.
    Vec3 s = hungerBarUI->transform().localScale();
    s.x = std::fabs(s.x) * static_cast<float>(moveDirection);
    hungerBarUI->transform().setLocalScale(s);
}

Vec3 PetManager::GetNewTarget() {
    return WalkArea{limitLeft, limitRight, limitUp, limitDown, zOffset}.randomWaypoint(random());
}

void PetManager::freeride() {
    if (wanderState || eatState || deathState) return;
    wanderState = true;
    startRoutine(moveToTarget(speed, lastPosition));
}

void PetManager::face(int direction) {
    moveDirection = direction;
    faceDirection(transform(), direction);
}

Routine PetManager::moveToTarget(float pace, Vec3 from) {
    float t = 0;
    do {
        if (deathState) co_return;
        t += time().deltaTime() * kWalkRate * pace;
        moveDirection = stepAlongWalk(transform(), from, targetWaypoint, t, zOffset);
        if (arrived(transform(), targetWaypoint)) {
            lastPosition = transform().position();
            --visitsBeforeEat;
            targetWaypoint = GetNewTarget();
            isSearchingForFood = false;
            wanderState = false;
            co_return;
        }
        co_await engine::nextFrame();
    } while (t <= 1);
}

void PetManager::searchForFood() {
    if (isSearchingForFood) return;
    isSearchingForFood = true;

    const auto patches = scene().findAllWithTag("Food");
    food.clear();
    for (engine::GameObject* patch : patches) food.push_back(patch->ref());
    if (!food.empty()) {
        myFood = food[static_cast<std::size_t>(random().range(0, static_cast<int>(food.size())))];
        wanderState = true;
        startRoutine(goToFood(myFood, lastPosition));
        return;
    }

    playSfx(hungerSfx);
    // This walk keeps the pace from before any starving below.
    if (hungerEndurance > 50) freeride();
    if (visitsBeforeEat > 0) {
        // A weak animal (endurance 50 or less) that is not starving yet would
        // otherwise stand with the search flag set for the rest of the level.
        freeride();
        return;
    }

    speed = starvingSpeed;
    hungerEndurance -= starvingCost;
    if (hungerEndurance <= 0) {
        hungerEndurance = 0;
        if (starves && !alarmed) {
            alarmed = true;
            startRoutine(starvingAlarm());
        }
    }
    // Walk on so that the next walk's end lets it search again.
    freeride();
}

Routine PetManager::starvingAlarm() {
    playCall(alarmSfx);
    float left = starvingGrace;
    bool secondCall = false;
    while (left > 0) {
        if (deathState) co_return;
        if (eatState) {
            alarmed = false;
            co_return;
        }
        // On its way to grass the clock holds: a patch planted in time saves it.
        if (!isMovingToFood) left -= time().deltaTime();
        if (!secondCall && left <= starvingGrace / 2) {
            secondCall = true;
            playCall(alarmSfx);
        }
        co_await engine::nextFrame();
    }
    alarmed = false;
    die();
}

Routine PetManager::goToFood(engine::ObjectRef patch, Vec3 from) {
    if (isMovingToFood) co_return;
    isMovingToFood = true;

    float t = 0;
    while (t <= 1) {
        if (!patch) {
            giveUpFood();
            co_return;
        }
        t += time().deltaTime() * 0.5f;
        const Vec3 target = patch->transform().position();
        const float depth = transform().position().z;
        transform().setPosition(
            {engine::lerp(from.x, target.x, t), engine::lerp(from.y, target.y, t), depth});
        face(target.x >= from.x ? -1 : 1);
        co_await engine::nextFrame();
    }

    // A patch eaten down meanwhile, or one lying too far off in depth to
    // reach, is no meal: give up and walk on.
    if (!patch || Vec3::distance(transform().position(), patch->transform().position()) > 1) {
        giveUpFood();
        co_return;
    }
    lastPosition = transform().position();
    eatState = true;
    isMovingToFood = isSearchingForFood = wanderState = hungerState = false;
    startRoutine(Eat(eatDuration, myFood));
}

void PetManager::giveUpFood() {
    visitsBeforeEat = feelingHungry + 1;  // one walk before the next hunger
    lastPosition = transform().position();
    eatState = isMovingToFood = isSearchingForFood = wanderState = hungerState = false;
}

Routine PetManager::Eat(float delay, engine::ObjectRef patch) {
    if (auto* animator = getComponent<AtlasTextureAnimator>()) animator->reset();
    setLook(eatMat);
    // The bar shows full from the first bite.
    visitsBeforeEat = static_cast<int>(visitsBeforeEatLimit);
    co_await engine::waitSeconds(delay);

    if (auto* animator = getComponent<AtlasTextureAnimator>()) animator->reset();
    setLook(wanderMat);
    if (patch) {
        if (auto* grass = patch->getComponent<GrassController>()) grass->health -= mealSize;
    }
    eatState = false;
    startRoutine(produceSomething());
}

Routine PetManager::produceSomething() {
    if (!canProduce) co_return;
    canProduce = false;
    co_await engine::waitSeconds(static_cast<float>(random().range(1, 5)) / layingSpeed_);

    // A one-shot: a laying is heard even while the animal calls out.
    playCall(produceSfx);
    engine::GameObject& laid = instantiate(product, transform().position(), {0, 180, 0});
    laid.setName("PetProduct-" + std::to_string(random().range(0, 1000)));
    Vec3 p = laid.transform().position();
    p.z = -0.75f;
    laid.transform().setPosition(p);
    co_await engine::waitSeconds(5 / layingSpeed_);
    canProduce = true;
}

void PetManager::die() {
    deathState = true;
    alarmed = false;
    wanderState = hungerState = false;
    if (hungerBarUI) hungerBarUI->setActive(false);
    if (auto* animator = getComponent<AtlasTextureAnimator>()) animator->kill();
    setLook(deathMat);
    // The death call cuts any hunger call short and rings out as a one-shot,
    // so it is heard in full even though the body goes within a second.
    if (auto* source = getComponent<engine::AudioSource>()) {
        source->clip = deathSfx;
        source->stop();
    }
    playCall(deathSfx);
}

void PetManager::onTriggerEnter(engine::GameObject& other) {
    if (!other.compareTag("Bear") || !bearsTakeIt) return;
    if (levelState(scene()).isDogAvailable) return;
    std::ostringstream line;
    line << "Dead! " << time().timeSinceLevelLoad() << "  - " << gameObject().name();
    log().info(line.str());
    destroy(gameObject());
}

void PetManager::setLook(const engine::Material& material) {
    if (auto* renderer = getComponent<engine::SpriteRenderer>()) renderer->material = material;
}

void PetManager::playSfx(const engine::ClipRef& clip) {
    game::playSfx(*this, clip);
}

void PetManager::playCall(const engine::ClipRef& clip) {
    playOneshotSFX(*this, clip);
}

}  // namespace game
