/*
 * Turns one marker's number and the player's progress into what the marker shows and whether a tap
 * may start its level. awake checks the scene data; the map writes levelID only after it has made
 * the copy, so what depends on the final number waits for start. start reads the advance that
 * CareerMapManager::awake puts in CareerMapState, and leaves its verdict in open_ and
 * sceneExists_, which the map's tap rules and locked note ask for later.
 */
#include "menus/career_level_setup.hpp"

#include "effects/heart_beat_animation_effect.hpp"
#include "engine/box_collider.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/scene_manager.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/text_label.hpp"
#include "menus/career_map_manager.hpp"
#include "shared/player_profile.hpp"
#include "shared/scene_fault.hpp"

namespace game {

void CareerLevelSetup::awake() {
    if (levelID < 1)
        sceneFault(*this, "levelID", "levels count from 1, got " + std::to_string(levelID));
    // start indexes statusMat[1] and uses the label and renderer without checks, so a gap has to
    // fault here first.
    if (statusMat.size() < 2) sceneFault(*this, "statusMat", "needs 2 materials: locked, open");
    if (!label || !label->getComponent<engine::TextLabel>()) {
        sceneFault(*this, "label", "expected an object with a text label");
    }
    if (!getComponent<engine::SpriteRenderer>() || !getComponent<engine::BoxCollider>()) {
        sceneFault(*this, "CareerLevelSetup",
                   "a marker needs a sprite renderer and a box collider");
    }
}

void CareerLevelSetup::start() {
    if (levelID < 1) {
        // A number set by the map from its list after creation.
        log().error("A level marker has the number " + std::to_string(levelID) +
                    "; levels count from 1. It stays locked");
    }
    const std::string sceneName = CareerMapManager::levelSceneName(levelID);
    sceneExists_ =
        levelID >= 1 && scenes().allows(sceneName) && engine().loader().hasScene(sceneName);
    if (levelID >= 1 && !sceneExists_) {
        log().warning("Level " + std::to_string(levelID) + " has no scene \"" + sceneName +
                      "\" in the build; its marker stays locked");
    }
    const int advance = scene().state<CareerMapState>().userLevelAdvance;
    label->getComponent<engine::TextLabel>()->text = std::to_string(levelID);

    // Compared in 64 bits: an advance near the top of int must not wrap.
    const long long next = static_cast<long long>(advance) + 1;
    if (sceneExists_ && levelID == next) {
        if (auto* pulse = getComponent<HeartBeatAnimationEffect>()) pulse->setEnabled(true);
    }
    // With an advance of 4, next is 5: markers 1 to 5 open, 5 alone pulses, and 6 onward stay
    // locked.
    open_ = sceneExists_ && levelID <= next;
    getComponent<engine::SpriteRenderer>()->material = statusMat[open_ ? 1 : 0];
    if (!open_) {
        label->transform().setLocalPosition(lockedNumberAt);
        label->getComponent<engine::TextLabel>()->fontSize = lockedNumberSize;
    }

    const int won = PlayerProfile(profile()).levelStars(levelID);
    // Two stars won light indexes 0 and 1 and dim the third. An empty slot is skipped but still
    // counts as a place.
    for (std::size_t i = 0; i < stars.size(); ++i) {
        auto* star = stars[i].get();
        if (!star) continue;
        star->visible = won > 0;
        star->material = static_cast<int>(i) < won ? starOn : starOff;
    }
}

}  // namespace game
