/*
 * Shows the level's missions, counts their progress and ends the level when they are all met or
 * the time is up. The state lives in the controller behind c_: runClock writes the game time that
 * checkFailTime compares, and monitor reads money, animals and stored goods through current().
 * What a mission counts and which picture it has come from the table of mission kinds.
 */
#include "level/mission_rules.hpp"

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/time.hpp"
#include "level/game_controller.hpp"
#include "level/label_text.hpp"
#include "shared/mission_kinds.hpp"
#include "shared/tap_pattern.hpp"

namespace game {

void MissionRules::setup() {
    const std::size_t count = c_.missions.size();
    c_.log().info("We have " + std::to_string(count) + " missions in this level.");
    // Hides the places without a mission, in the pill and on the start panel alike.
    for (std::size_t i = count; i < GameController::kMissionSlots; ++i) {
        c_.availableMissionObjects[i]->setActive(false);
        c_.availableMissionObjectsAtStart[i]->setActive(false);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const engine::Material picture = material(c_.missions[i]);
        c_.availableMissionObjects[i]->getComponent<engine::SpriteRenderer>()->material = picture;
        c_.availableMissionObjectsAtStart[i]->getComponent<engine::SpriteRenderer>()->material =
            picture;
        const std::string target = std::to_string(c_.missions[i].requiredAmount);
        setText(c_.missionTargetAmountsText[i], target);
        setText(c_.missionTargetAmountsTextAtStart[i], target);
    }
}

// `met` can reach the full number only in the last pass, so the level is won after every label has
// been refreshed. Without missions the loop never runs and nothing is won here.
void MissionRules::monitor() {
    LevelState& level = c_.level();
    std::size_t met = 0;
    for (std::size_t i = 0; i < c_.missions.size(); ++i) {
        const int count = current(c_.missions[i]);
        setText(c_.missionCurrentAmountsText[i], std::to_string(count));
        if (count >= c_.missions[i].requiredAmount) ++met;
        // A level lost earlier in this frame stays lost.
        if (met == c_.missions.size() && !level.gameIsFinished) c_.endLevel(true, LossReason::None);
    }
}

void MissionRules::checkFailTime() {
    // The last second still counts: with a limit of 120 the level fails at 121.
    if (c_.gameTime <= static_cast<float>(c_.levelFailTime)) return;
    c_.endLevel(false, LossReason::TimeUp);
}

void MissionRules::runClock() {
    if (c_.level().gameIsFinished) return;
    // Cut to whole seconds, which all time limits are compared with: 125.7 becomes 125 and shows
    // as 02:05.
    c_.gameTime = std::trunc(c_.time().timeSinceLevelLoad());
    const int whole = static_cast<int>(std::ceil(c_.gameTime));
    c_.seconds = whole % 60;
    c_.minutes = whole / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", c_.minutes, c_.seconds);
    setText(c_.gameTimer, text);

    // The gold second itself still earns gold: with 60 the prize falls to 0 from 61 on. Nothing
    // here gives it back.
    if (c_.gameTime > static_cast<float>(c_.levelGoldTime) &&
        c_.gameTime < static_cast<float>(c_.levelFailTime)) {
        c_.missionGoldPrize = 0;
        show(c_.missionGoldTime, false);
        show(c_.missionFailTime, true);
    }
}

// A mission type missing from the table gets the money picture.
engine::Material MissionRules::material(const MissionConfig& mission) const {
    const MissionKindRow* kind = missionKinds(c_.engine()).find(mission.missionType);
    return {kind ? kind->picture : "mission_money"};
}

// An unknown type counts 0, so a mission of it that requires more than 0 is never met. Goods leave
// the switch for the storehouse count below.
int MissionRules::current(const MissionConfig& mission) const {
    const MissionKindRow* kind = missionKinds(c_.engine()).find(mission.missionType);
    if (!kind) return 0;
    switch (kind->counts) {
        case MissionKindRow::Counts::Money:
            return c_.level().money();
        case MissionKindRow::Counts::Animals:
            return c_.scene().countWithTag(kind->animal);
        case MissionKindRow::Counts::Goods:
            break;
    }
    return c_.level().storehouse.count(kind->goods);
}

// Stops at the shorter of the two lists and leaves out unset pills; the result keeps the missions'
// order.
std::vector<engine::GameObject*> MissionRules::pillsCounting(ProductId product) const {
    std::vector<engine::GameObject*> pills;
    const MissionKindTable& kinds = missionKinds(c_.engine());
    for (std::size_t i = 0; i < c_.missions.size() && i < c_.availableMissionObjects.size(); ++i) {
        if (!kinds.countsGoods(c_.missions[i].missionType, product)) continue;
        if (engine::GameObject* pill = c_.availableMissionObjects[i].get()) pills.push_back(pill);
    }
    return pills;
}

// Takes the largest amount, not the sum: missions for 5 and 8 of a product give 8. Zero means that
// no mission counts it.
int MissionRules::requiredOf(ProductId product) const {
    const MissionKindTable& kinds = missionKinds(c_.engine());
    int most = 0;
    for (const MissionConfig& mission : c_.missions)
        if (kinds.countsGoods(mission.missionType, product))
            most = std::max(most, mission.requiredAmount);
    return most;
}

}  // namespace game
