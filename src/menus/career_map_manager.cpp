/*
 * Builds the level map when its scene opens and turns a tap on an open marker into a paid level
 * load. The awake step fills the shared map state and places the markers before it builds the tap
 * list; update then hands canTap to the tap pattern, which calls back into onLevelTapped. That
 * method either spends one energy and starts the fade and the load, or ends in refuse. Once the
 * payment has gone through, leavingForLevel_ overrides canTap in each update.
 */
#include "menus/career_map_manager.hpp"

#include <cstdio>

#include "engine/device.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/profile_store.hpp"
#include "engine/scene.hpp"
#include "engine/scene_manager.hpp"
#include "menus/career_level_setup.hpp"
#include "shared/player_profile.hpp"
#include "shared/scene_fault.hpp"

namespace game {

// Only the prefix changes with the number, so a three-digit level keeps its digits: 100 gives
// GameLevel-100.
std::string CareerMapManager::levelSceneName(int levelID) {
    return (levelID <= 9 ? "GameLevel-0" : "GameLevel-") + std::to_string(levelID);
}

void CareerMapManager::awake() {
    canTap = true;
    const PlayerProfile player(profile());
    playerEnergy = player.playerEnergy();
    // 0 when absent; a negative stored advance is reported and reads as 0 too.
    scene().state<CareerMapState>().userLevelAdvance = player.userLevelAdvance();
    // The shared advance is already written at this point, so a marker that reads it from the
    // scene state gets the loaded value.
    placeMarkers();
    buildTapList();
}

void CareerMapManager::start() {
    device().setKeepScreenAwake(true);
}

void CareerMapManager::update() {
    // A level on its way keeps every marker shut, whatever a press animation
    // ending meanwhile gives back.
    if (leavingForLevel_) canTap = false;
    taps.tick(*this, canTap);
}

void CareerMapManager::placeMarkers() {
    // An empty list needs no template, since nothing is copied.
    if (!levelMarkers.empty() && !markerTemplate) {
        sceneFault(*this, "markerTemplate", "the level markers need a template to copy");
    }
    for (std::size_t i = 0; i < levelMarkers.size(); ++i) {
        const LevelMarkerEntry& entry = levelMarkers[i];
        if (entry.levelID < 1) {
            sceneFault(*this, "levelMarkers[" + std::to_string(i) + "].levelID",
                       "levels count from 1, got " + std::to_string(entry.levelID));
        }
        // Each entry is compared with the ones before it, so the fault names the later of the two:
        // ids 3, 5, 3 report levelMarkers[2].
        for (std::size_t j = 0; j < i; ++j) {
            if (levelMarkers[j].levelID == entry.levelID) {
                sceneFault(*this, "levelMarkers[" + std::to_string(i) + "].levelID",
                           "level " + std::to_string(entry.levelID) + " has two markers");
            }
        }
        engine::GameObject& marker = instantiate(markerTemplate, entry.position);
        // Large enough for any int: six characters of prefix, at most eleven for the number and
        // the terminator. Level 3 becomes Level-03.
        char name[32];
        std::snprintf(name, sizeof name, "Level-%02d", entry.levelID);
        marker.setName(name);
        auto* setup = marker.getComponent<CareerLevelSetup>();
        if (!setup) {
            sceneFault(*this, "markerTemplate",
                       "\"" + markerTemplate.name + "\" carries no CareerLevelSetup");
        }
        // Each copy gets its own number here; onLevelTapped reads it back to choose the scene.
        setup->levelID = entry.levelID;
    }
}

void CareerMapManager::buildTapList() {
    taps.pointer = TapPointer::TouchThenMouse;
    taps.pressFactor = 1.1f;
    taps.animationSpeed = buttonAnimationSpeed;
    TapAction level{
        // Only open markers whose level exists; locked ones have their collider off too.
        .matches =
            [](const engine::GameObject& o) {
                // The null check also protects onLevelTapped, which uses this component without
                // checking it again.
                auto* setup = o.getComponent<CareerLevelSetup>();
                return o.compareTag("levelSelectionItem") && setup && setup->isOpen();
            },
        .clearGate = true,
        .pressAnimation = true,
        .animationHoldsGate = true,
        .act = [this](const engine::ObjectRef& marker) { onLevelTapped(marker); }};
    TapAction back{.matches = byName("BtnBack"),
                   .pressAnimation = true,
                   .sound = menuTap,
                   .waitBeforeAct = kBackDelay,
                   .leadsAway = true,
                   .act = [this](const engine::ObjectRef&) { scenes().load("Menu"); }};
    taps.actions = {std::move(level), std::move(back)};
}

void CareerMapManager::onLevelTapped(const engine::ObjectRef& marker) {
    // An empty reference ends here, before anything is spent.
    if (!marker) return;
    // Paid from the stored energy, not from the copy read when the map opened:
    // energy bought meanwhile (another copy of the game, a late reward) stays.
    // Paid before the wait: a level that starts has always been paid for.
    engine::ProfileStore& store = profile();
    const engine::ProfileStore::Spend paid =
        store.spendIfEnough(PlayerProfile::kPlayerEnergy, 1, &playerEnergy);
    // Too little energy and a failed save are refused in the same way; only the failed save is
    // logged as an error.
    if (paid != engine::ProfileStore::Spend::Spent) {
        if (paid == engine::ProfileStore::Spend::NotStored)
            log().error("The energy for a level could not be saved; the level stays closed");
        playSfx(*this, insufficentEnergy);
        startRoutine(refuse());
        return;
    }
    // Read before the wait and passed on by value, so openLevel needs nothing from the marker
    // afterwards.
    const int levelID = marker->getComponent<CareerLevelSetup>()->levelID;
    playSfx(*this, menuTap);
    leavingForLevel_ = true;
    canTap = false;
    store.setString(PlayerProfile::kGameMode, "CAREER");
    store.setInt(PlayerProfile::kCareerLevelID, levelID);
    // The fade and the wait before the load run side by side over the same 0.25 seconds, not one
    // after the other.
    startRoutine(fadeToNextScene(*this, kLevelDelay));
    startRoutine(openLevel(levelID));
}

// Waits 0.3 seconds, then pulses the energy label with the factor and speed of the tapped buttons.
// The pulse is handed canTap itself, the same gate that update passes to the tap pattern.
engine::Routine CareerMapManager::refuse() {
    co_await engine::waitSeconds(kRefusalDelay);
    if (energyUI)
        startRoutine(animateButton(energyUI, taps.pressFactor, taps.animationSpeed, &canTap));
}

engine::Routine CareerMapManager::openLevel(int levelID) {
    co_await engine::waitSeconds(kLevelDelay);
    const std::string name = levelSceneName(levelID);
    log().info("loading level: " + name);
    scenes().load(name);
}

}  // namespace game
