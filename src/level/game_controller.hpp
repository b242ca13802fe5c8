// The level's controller, one per level scene on the object tagged
// "GameController": holds the level's settings (the fields the scene files
// set), runs its missions and clock, shows the money and runs the tap routine
// of the animal buttons and the result panel's buttons. Its missions and clock
// live in MissionRules (which decides when the level is won or lost) and the
// bears' arrival in BearArrival; the animal shop (PetShop, on the "PetShop"
// object of levels that sell animals) and the result panel (ResultPanel, on
// finishPlane) are components of their own that read the level state.
//
// It keeps the level's money and its end in the level state
// (shared/level_state.hpp), where the rest of the level reads them, and
// publishes its planting rectangle and its hunger and bear settings there.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/material.hpp"
#include "engine/text_label.hpp"
#include "level/bear_arrival.hpp"
#include "level/level_numbers.hpp"
#include "level/level_outlook.hpp"
#include "level/mission_rules.hpp"
#include "level/pet_shop.hpp"
#include "level/result_panel.hpp"
#include "shared/level_state.hpp"
#include "shared/mission_config.hpp"
#include "shared/mission_pills.hpp"
#include "shared/tap_pattern.hpp"

namespace game {

class GameController final : public engine::Component, public MissionPills {
public:
    static void describe(engine::Fields<GameController>& f) {
        f.field("missions", &GameController::missions)
            .field("startingMoney", &GameController::startingMoney)
            .field("missionPrize", &GameController::missionPrize)
            .field("missionGoldPrize", &GameController::missionGoldPrize)
            .field("levelGoldTime", &GameController::levelGoldTime)
            .field("levelFailTime", &GameController::levelFailTime)
            .field("isBearAvailable", &GameController::isBearAvailable)
            .field("firstBearAfter", &GameController::firstBearAfter)
            .field("bearRestMin", &GameController::bearRestMin)
            .field("bearRestMax", &GameController::bearRestMax)
            .field("animalsStarve", &GameController::animalsStarve)
            .field("starvingGrace", &GameController::starvingGrace)
            .field("bear", &GameController::bear)
            .field("shadow", &GameController::shadow)
            .field("plantLimitLeft", &GameController::plantLimitLeft)
            .field("plantLimitRight", &GameController::plantLimitRight)
            .field("plantLimitUp", &GameController::plantLimitUp)
            .field("plantLimitDown", &GameController::plantLimitDown)
            .field("buttonAnimationSpeed", &GameController::buttonAnimationSpeed)
            .field("availableMissionObjects", &GameController::availableMissionObjects)
            .field("missionCurrentAmountsText", &GameController::missionCurrentAmountsText)
            .field("missionTargetAmountsText", &GameController::missionTargetAmountsText)
            .field("availableMissionObjectsAtStart",
                   &GameController::availableMissionObjectsAtStart)
            .field("missionTargetAmountsTextAtStart",
                   &GameController::missionTargetAmountsTextAtStart)
            .field("moneyText", &GameController::moneyText)
            .field("gameTimer", &GameController::gameTimer)
            .field("missionGoldTime", &GameController::missionGoldTime)
            .field("missionFailTime", &GameController::missionFailTime)
            .field("missionGoldTimeAtStart", &GameController::missionGoldTimeAtStart)
            .field("missionFailTimeAtStart", &GameController::missionFailTimeAtStart)
            .field("levelWonSfx", &GameController::levelWonSfx)
            .field("finishPlane", &GameController::finishPlane)
            .field("gameTime", &GameController::gameTime)
            .field("seconds", &GameController::seconds)
            .field("minutes", &GameController::minutes)
            .field("canTap", &GameController::canTap)
            .field("canCreateBear", &GameController::canCreateBear);
    }

    using Label = engine::ComponentRef<engine::TextLabel>;

    static constexpr int kMissionSlots = 4;
    // Where arriving bears appear, as bought animals do: the middle of the field.
    static constexpr engine::Vec3 kArrivalPoint = PetShop::kArrivalPoint;
    // The shipped bear, for the developer key on a level that has none.
    static constexpr const char* kBearTemplate = "Bear";
    static constexpr const char* kBearShadowTemplate = "BearShadow";

    // Level settings.
    std::vector<MissionConfig> missions;  // at most 4
    int startingMoney = 75;
    int missionPrize = 300;
    int missionGoldPrize = 500;  // set to 0 once the gold time has passed
    int levelGoldTime = 150;     // seconds of level clock
    int levelFailTime = 250;
    bool isBearAvailable = false;
    // Seconds of play before the first bear may come.
    float firstBearAfter = 60;
    // Seconds, drawn between the two, from one bear's arrival until the
    // next may come (it comes only once the last one is caged).
    int bearRestMin = 45, bearRestMax = 90;
    // False in the first levels: a hungry animal stops laying but never dies.
    bool animalsStarve = true;
    // Seconds an animal out of endurance shows its alarm before it dies.
    float starvingGrace = 10;
    engine::TemplateRef bear;    // copied as "Bear" when one arrives
    engine::TemplateRef shadow;  // grows where the bear is about to appear
    // Where the player may plant grass, world units, bounds included.
    float plantLimitLeft = -4;
    float plantLimitRight = 4;
    float plantLimitUp = 1.8f;
    float plantLimitDown = -2;
    float buttonAnimationSpeed = 9;

    // Heads-up display: the play set and the start-panel set of mission slots.
    std::vector<engine::ObjectRef> availableMissionObjects;
    std::vector<Label> missionCurrentAmountsText;
    std::vector<Label> missionTargetAmountsText;
    std::vector<engine::ObjectRef> availableMissionObjectsAtStart;
    std::vector<Label> missionTargetAmountsTextAtStart;
    Label moneyText;
    Label gameTimer;
    Label missionGoldTime;
    Label missionFailTime;
    Label missionGoldTimeAtStart;
    Label missionFailTimeAtStart;
    engine::ClipRef levelWonSfx;

    // The result panel's root, with its ResultPanel.
    engine::ObjectRef finishPlane;

    // Clock.
    float gameTime = 0;  // whole seconds since the level scene loaded
    int seconds = 0;
    int minutes = 0;

    bool canTap = true;
    bool canCreateBear = false;

    void awake() override;
    void start() override;
    void update() override;

    void setupMissionObjectives();
    void monitorMissionObjectives();
    void runGameTimer();
    // Refreshes the animal shop's buttons, in a level that has one.
    void checkPetButtonState();
    // The bear's arrival: a growing shadow, then the bear. `override` 1 (key B)
    // brings one at once when no bear is on the field.
    engine::Routine createBear(int override);

    engine::Material resolveMissionMaterial(const MissionConfig& mission) const;
    int resolveMissionCurrentInventory(const MissionConfig& mission) const;
    // Ends the level, won or lost, unless it has ended already: the level
    // state records the clock and prizes, and the result panel opens.
    void endLevel(bool won, LossReason why);
    // Opens the result panel once; on a win it pays the prizes into the profile.
    void initFinishPlane();

    std::vector<engine::GameObject*> pillsCounting(ProductId product) const override;
    int requiredOf(ProductId product) const override;
    const std::vector<MissionConfig>& levelMissions() const override { return missions; }
    int currentOf(const MissionConfig& mission) const override {
        return resolveMissionCurrentInventory(mission);
    }
    engine::Material pictureOf(const MissionConfig& mission) const override {
        return resolveMissionMaterial(mission);
    }

    // "m:ss": 150 gives "2:30".
    static std::string formatTime(int seconds) { return game::formatTime(seconds); }
    // The level number in a level scene's name (see level_numbers.hpp).
    static std::optional<int> convertToInt(const std::string& text) {
        return game::convertToInt(text);
    }

    // The controller's tap list. The animal buttons put their entries first.
    TapPattern taps;

    // The level state of this controller's scene.
    LevelState& level() const { return levelState(scene()); }

private:
    engine::Routine startLevel();
    void checkScene() const;
    void buildTapList();
    // What the field holds for the level's chances, as of this frame (only
    // the animals while one lives).
    LevelOutlook outlook();
    bool anyAnimalAlive();  // a chicken or cow on the field not dead

    bool hadAnimals_ = false;
    engine::ObjectRef lastAliveAnimal_;
    void handleDebugKeys();

    MissionRules missionRules_{*this};
    BearArrival bearArrival_{*this};
    engine::ComponentRef<PetShop> petShop_;  // none in a level without animals for sale
    engine::ComponentRef<ResultPanel> resultPanel_;
};

}  // namespace game
