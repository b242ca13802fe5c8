// The level's controller, one per level scene on the object tagged
// "GameController": holds the level's settings (the fields the scene files
// set), shows the money and runs the result panel's buttons. Its duties live
// in small classes it delegates to: the missions and the clock (MissionRules,
// which decides when the level is won or lost), the animal shop of the
// "Button-Pet-0N" buttons (PetShop), the bears' arrival in levels with bears
// (BearArrival) and the result panel that pays a win into the profile
// (ResultPanel).
//
// It keeps the level's money and its finished and won flags in the level state
// (shared/level_state.hpp), where the rest of the level reads them, and
// publishes its planting rectangle there.
// What the rest of the level may use: formatTime() and convertToInt().
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/material.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/text_label.hpp"
#include "level/bear_arrival.hpp"
#include "level/level_outlook.hpp"
#include "level/mission_rules.hpp"
#include "level/pet_button_image.hpp"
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
            .field("petButtons", &GameController::petButtons)
            .field("petButtonsPriceText", &GameController::petButtonsPriceText)
            .field("petButtonsPrice", &GameController::petButtonsPrice)
            .field("petBtnImage", &GameController::petBtnImage)
            .field("availablePets", &GameController::availablePets)
            .field("buySfx", &GameController::buySfx)
            .field("notPossibleSfx", &GameController::notPossibleSfx)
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
            .field("levelStatus", &GameController::levelStatus)
            .field("statusImages", &GameController::statusImages, engine::plainNames)
            .field("levelName", &GameController::levelName)
            .field("yourTime", &GameController::yourTime)
            .field("goldTime", &GameController::goldTime)
            .field("levelPrize", &GameController::levelPrize)
            .field("levelExtraPrize", &GameController::levelExtraPrize)
            .field("totalMoney", &GameController::totalMoney)
            .field("gameTime", &GameController::gameTime)
            .field("seconds", &GameController::seconds)
            .field("minutes", &GameController::minutes)
            .field("canTap", &GameController::canTap)
            .field("canCreateBear", &GameController::canCreateBear)
            .field("isFinishPlaneActive", &GameController::isFinishPlaneActive);
    }

    using Label = engine::ComponentRef<engine::TextLabel>;

    static constexpr int kMissionSlots = 4;
    static constexpr std::size_t kDogButton = 2;  // the third animal button buys the dog
    // Where bought animals and arriving bears appear: the middle of the field.
    static constexpr engine::Vec3 kArrivalPoint{0, 0, -0.1f};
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

    // The animal shop: button i, named "Button-Pet-01", "Button-Pet-02", ...,
    // buys availablePets[i] for petButtonsPrice[i]; the third animal is the dog.
    std::vector<engine::ObjectRef> petButtons;  // each with a renderer and a box collider
    std::vector<Label> petButtonsPriceText;
    std::vector<int> petButtonsPrice;
    std::vector<PetButtonImage> petBtnImage;
    std::vector<engine::TemplateRef> availablePets;
    engine::ClipRef buySfx;
    engine::ClipRef notPossibleSfx;  // a purchase the money no longer covers

    // Result panel.
    engine::ObjectRef finishPlane;
    engine::ComponentRef<engine::SpriteRenderer> levelStatus;
    std::vector<std::string> statusImages;  // textures: won, lost
    Label levelName;
    Label yourTime;
    Label goldTime;
    Label levelPrize;
    Label levelExtraPrize;
    Label totalMoney;

    // Clock.
    float gameTime = 0;  // whole seconds since the level scene loaded
    int seconds = 0;
    int minutes = 0;

    bool canTap = true;
    bool canCreateBear = false;
    bool isFinishPlaneActive = false;

    void awake() override;
    void start() override;
    void update() override;

    void setupMissionObjectives();
    void monitorMissionObjectives();
    void runGameTimer();
    // Shows every animal button on (money covers its price, tappable) or off.
    void checkPetButtonState();
    // Buys animal `index`; refused, with the not-possible sound, when the
    // money does not cover the price at this moment. True when bought.
    bool buyPet(std::size_t index);
    // The bear's arrival: a growing shadow, then the bear. `override` 1 (key B)
    // brings one at once when no bear is on the field.
    engine::Routine createBear(int override);

    engine::Material resolveMissionMaterial(const MissionConfig& mission) const;
    int resolveMissionCurrentInventory(const MissionConfig& mission) const;
    // Builds the result panel once and, on a win, pays the prizes into the profile.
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
    static std::string formatTime(int seconds);
    // The decimal digits of `text` read as a number; nothing when it holds no
    // digit or too many to fit.
    static std::optional<int> convertToInt(const std::string& text);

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
    PetShop petShop_{*this};
    BearArrival bearArrival_{*this};
    ResultPanel resultPanel_{*this};
};

}  // namespace game
