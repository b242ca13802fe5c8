#include "field/player_input_manager.hpp"

#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "engine/transform.hpp"
#include "field/grass_controller.hpp"
#include "field/well_controller.hpp"
#include "shared/level_state.hpp"
#include "shared/producer_kinds.hpp"
#include "shared/scene_fault.hpp"
#include "shared/tap_pattern.hpp"

namespace game {

void PlayerInputManager::awake() {
    needSoundSource(*this);
    if (auto* found = scene().findWithTag("GameController")) gc = found->ref();
    if (auto* found = scene().findWithTag("Well")) well = found->ref();
    if (!gc)
        log().warning(gameObject().name() +
                      ": no object tagged \"GameController\"; planting is off");
    if (!well) log().warning(gameObject().name() + ": no object tagged \"Well\"; planting is off");
}

namespace {
// What a press may land on and still plant: the field's creatures and grass.
// Anything else with a collider (a product, a cage, the well, a building, the
// HUD, a panel or its buttons) keeps the press off the field.
bool isFieldThing(const engine::GameObject& o, const ProducerTable& animals) {
    for (const char* tag : {"Food", "Bear", "Dog"}) {
        if (o.compareTag(tag)) return true;
    }
    return animals.isProducer(o.tag());
}
}  // namespace

bool PlayerInputManager::checkIsFree() {
    const engine::Vec3 pointer = input().mousePosition();
    const auto hit = physics().raycastFromCamera({pointer.x, pointer.y});
    isFree = !hit || isFieldThing(*hit->object, producers(engine()));
    return isFree;
}

void PlayerInputManager::update() {
    const LevelState& level = levelState(scene());
    if (level.fieldCovered()) return;
    checkIsFree();

    const engine::Vec3 pointer = input().mousePosition();
    // 20 units in front of the camera is the field's plane.
    const engine::Vec3 world = physics().screenToWorld({pointer.x, pointer.y, 20});
    transform().setPosition({world.x, world.y, -0.1f});

    if (!input().mouseButtonDown(0)) return;
    auto* water = well ? well->getComponent<WellController>() : nullptr;
    if (!gc || !water) return;
    if (!level.plantArea.contains(world.x, world.y) || !checkIsFree()) return;

    if (water->currentCapacity < 1 || water->isRecharging) {
        playSfx(*this, emptySfx);
        startRoutine(showRedArrow());
        return;
    }
    engine::GameObject& patch = instantiate(grass, {world.x, world.y, -0.05f}, {0, 180, 0});
    patch.setName("Grass");
    patch.setTag("Food");
    if (auto* food = patch.getComponent<GrassController>()) food->health *= water->grassRichness();
    water->currentCapacity -= 1;
    // Every planting answers, however quickly they follow one another.
    playOneshotSFX(*this, grassPlantSfx);
}

engine::Routine PlayerInputManager::showRedArrow() {
    // Presses while it shows do not make it last longer.
    if (isRedArrowActive) co_return;
    isRedArrowActive = true;
    if (redArrow) redArrow->setActive(true);
    co_await engine::waitSeconds(2);
    if (redArrow) redArrow->setActive(false);
    isRedArrowActive = false;
}

}  // namespace game
