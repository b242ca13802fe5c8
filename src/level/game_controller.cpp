#include "level/game_controller.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/box_collider.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/saturating.hpp"
#include "engine/scene.hpp"
#include "engine/scene_manager.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "shared/arrival_grace.hpp"
#include "shared/player_profile.hpp"
#include "shared/products.hpp"
#include "shared/scene_fault.hpp"

namespace game {

namespace {

void setText(const GameController::Label& label, const std::string& text) {
    if (auto* l = label.get()) l->text = text;
}

void show(const GameController::Label& label, bool on) {
    if (label) label.object()->setActive(on);
}

}  // namespace

void GameController::checkScene() const {
    auto fail = [this](const std::string& field, const std::string& what) {
        sceneFault(*this, field, what);
    };
    if (missions.size() > kMissionSlots) {
        fail("missions", "a level has at most " + std::to_string(kMissionSlots) +
                             " missions, got " + std::to_string(missions.size()));
    }
    auto needSlots = [&](const char* field, const std::vector<engine::ObjectRef>& slots) {
        if (slots.size() < kMissionSlots) {
            fail(field, "needs " + std::to_string(kMissionSlots) + " mission slots, has " +
                            std::to_string(slots.size()));
        }
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (!slots[i] || !slots[i]->getComponent<engine::SpriteRenderer>()) {
                fail(std::string(field) + "[" + std::to_string(i) + "]",
                     "a mission slot needs an object with a sprite renderer");
            }
        }
    };
    auto needLabels = [&](const char* field, const std::vector<Label>& labels) {
        if (labels.size() < kMissionSlots) {
            fail(field, "needs " + std::to_string(kMissionSlots) + " text labels, has " +
                            std::to_string(labels.size()));
        }
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (!labels[i]) {
                fail(std::string(field) + "[" + std::to_string(i) + "]",
                     "expected an object with a text label");
            }
        }
    };
    auto needLabel = [&](const char* field, const Label& label) {
        if (!label) fail(field, "expected an object with a text label");
    };
    // Money that starts or pays out negative would drain the career bank.
    for (auto [field, amount] : {std::pair{"startingMoney", startingMoney},
                                 {"missionPrize", missionPrize},
                                 {"missionGoldPrize", missionGoldPrize}}) {
        if (amount < 0) fail(field, "must not be negative, got " + std::to_string(amount));
    }
    needSlots("availableMissionObjects", availableMissionObjects);
    needLabels("missionCurrentAmountsText", missionCurrentAmountsText);
    needLabels("missionTargetAmountsText", missionTargetAmountsText);
    needSlots("availableMissionObjectsAtStart", availableMissionObjectsAtStart);
    needLabels("missionTargetAmountsTextAtStart", missionTargetAmountsTextAtStart);
    if (availableMissionImages.size() < kMissionTypes) {
        fail("availableMissionImages", "needs " + std::to_string(kMissionTypes) +
                                           " pictures, one per mission type, has " +
                                           std::to_string(availableMissionImages.size()));
    }
    needLabel("moneyText", moneyText);
    needLabel("gameTimer", gameTimer);
    needLabel("missionGoldTime", missionGoldTime);
    needLabel("missionFailTime", missionFailTime);
    needLabel("missionGoldTimeAtStart", missionGoldTimeAtStart);
    needLabel("missionFailTimeAtStart", missionFailTimeAtStart);
    if (!finishPlane) fail("finishPlane", "expected the result panel's root object");
    if (!levelStatus) fail("levelStatus", "expected an object with a sprite renderer");
    if (statusImages.size() < 2) fail("statusImages", "needs 2 textures: won, lost");
    needLabel("levelName", levelName);
    needLabel("yourTime", yourTime);
    needLabel("goldTime", goldTime);
    needLabel("levelPrize", levelPrize);
    needLabel("levelExtraPrize", levelExtraPrize);
    needLabel("totalMoney", totalMoney);
    checkPetShop();
}

void GameController::checkPetShop() const {
    auto fail = [this](const std::string& field, const std::string& what) {
        sceneFault(*this, field, what);
    };
    const std::size_t count = petButtons.size();
    auto sameLength = [&](const char* field, std::size_t size) {
        if (size != count) {
            fail(field, "needs one entry per animal button (" + std::to_string(count) + "), has " +
                            std::to_string(size));
        }
    };
    sameLength("petButtonsPriceText", petButtonsPriceText.size());
    sameLength("petButtonsPrice", petButtonsPrice.size());
    sameLength("petBtnImage", petBtnImage.size());
    sameLength("availablePets", availablePets.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string at = "[" + std::to_string(i) + "]";
        const engine::GameObject* button = petButtons[i].get();
        if (!button || !button->getComponent<engine::SpriteRenderer>() ||
            !button->getComponent<engine::BoxCollider>()) {
            fail("petButtons" + at, "an animal button needs a sprite renderer and a box collider");
        } else if (button->name() != petButtonName(i)) {
            fail("petButtons" + at, "the button must be named \"" + petButtonName(i) +
                                        "\" for taps to reach it, is \"" + button->name() + "\"");
        }
        if (!petButtonsPriceText[i]) fail("petButtonsPriceText" + at, "expected a text label");
        if (petButtonsPrice[i] < 0) fail("petButtonsPrice" + at, "a price cannot be negative");
        if (!availablePets[i]) fail("availablePets" + at, "expected an animal template");
    }
    if (isBearAvailable && (!bear || !shadow))
        fail(bear ? "shadow" : "bear", "a level with bears needs the bear and shadow templates");
}

void GameController::awake() {
    checkScene();
    products(*this);  // a bad products table stops the load here

    level().playerMoney = startingMoney;
    level().plantArea = {plantLimitLeft, plantLimitRight, plantLimitUp, plantLimitDown};

    gameTime = 0;
    seconds = 0;
    minutes = 0;

    show(missionGoldTime, true);
    show(missionFailTime, false);
    setText(missionGoldTime, formatTime(levelGoldTime));
    setText(missionGoldTimeAtStart, formatTime(levelGoldTime));
    setText(missionFailTime, formatTime(levelFailTime));
    setText(missionFailTimeAtStart, formatTime(levelFailTime));

    canTap = true;
    canCreateBear = false;

    isFinishPlaneActive = false;
    finishPlane->setActive(false);

    buildTapList();
}

void GameController::buildTapList() {
    taps.pointer = TapPointer::TouchThenMouse;
    taps.pressFactor = 1.1f;
    taps.animationSpeed = buttonAnimationSpeed;
    taps.actions.clear();
    // The animal buttons come first; taps on them are half a second apart.
    for (std::size_t i = 0; i < petButtons.size(); ++i) {
        TapAction buy{
            .matches = byName(petButtonName(i)), .clearGate = true, .reenableAfter = 0.5f};
        buy.act = [this, i](const engine::ObjectRef&) {
            // The third animal is the dog: while it is on the field bears spare the chickens.
            if (buyPet(i) && i == kDogButton) level().isDogAvailable = true;
        };
        taps.actions.push_back(std::move(buy));
    }
    // The panel's buttons leave the level after a second, so the press is seen.
    // A load that cannot happen (logged by the scene manager) gives the gate
    // back, so the panel's other buttons still work.
    auto leave = [this](const char* name, std::function<bool()> go) {
        return TapAction{.matches = byName(name),
                         .clearGate = true,
                         .pressAnimation = true,
                         .waitBeforeAct = 1,
                         .act = [this, go = std::move(go)](const engine::ObjectRef&) {
                             if (!go()) canTap = true;
                         }};
    };
    TapAction menu = leave("MenuBtn", [this] { return scenes().load("Menu"); });
    TapAction restart = leave("RestartBtn", [this] { return scenes().reloadActive(); });
    TapAction next = leave("NextLevelBtn", [this] { return scenes().load("Map"); });
    taps.actions.push_back(std::move(menu));
    taps.actions.push_back(std::move(restart));
    taps.actions.push_back(std::move(next));
}

void GameController::start() {
    startRoutine(startLevel());
}

engine::Routine GameController::startLevel() {
    co_await engine::waitSeconds(0.02f);
    setupMissionObjectives();
    // The first bear may come one minute into the level (paused time does not count).
    co_await engine::waitSeconds(60);
    canCreateBear = true;
}

void GameController::update() {
    // Before the finished test, so the result panel's buttons keep working.
    taps.tick(*this, canTap);
    if (level().gameIsFinished) return;

    // Uses the clock of the previous frame; the rest of this frame still runs.
    if (gameTime > static_cast<float>(levelFailTime)) {
        level().gameIsFinished = true;
        level().gameIsWon = false;
        initFinishPlane();
    }

    setText(moneyText, std::to_string(level().playerMoney));
    checkPetButtonState();
    runGameTimer();
    // Only a routine that finds canCreateBear set does anything.
    if (isBearAvailable && !level().isBearInTheScene && canCreateBear) startRoutine(createBear(0));
    monitorMissionObjectives();
    handleDebugKeys();
}

void GameController::handleDebugKeys() {
    if (level().gameIsFinished || !engine().config().developerKeys) return;
    const engine::Input& in = input();
    if (in.keyUp(engine::Key::R)) scenes().reloadActive();
    if (in.keyUp(engine::Key::M))
        level().playerMoney = engine::saturatingAdd(level().playerMoney, 1000);
    if (in.keyUp(engine::Key::B)) startRoutine(createBear(1));
}

std::string GameController::petButtonName(std::size_t index) {
    char name[32];
    std::snprintf(name, sizeof name, "Button-Pet-%02zu", index + 1);
    return name;
}

void GameController::checkPetButtonState() {
    for (std::size_t i = 0; i < petButtons.size(); ++i) {
        const int price = petButtonsPrice[i];
        setText(petButtonsPriceText[i], std::to_string(price));
        engine::GameObject* button = petButtons[i].get();
        if (!button) continue;
        const bool affordable = level().playerMoney >= price;
        if (auto* renderer = button->getComponent<engine::SpriteRenderer>()) {
            renderer->material.texture =
                affordable ? petBtnImage[i].onImage : petBtnImage[i].offImage;
        }
        // A button off is out of the tap ray's reach.
        if (auto* collider = button->getComponent<engine::BoxCollider>()) {
            collider->setEnabled(affordable);
        }
    }
}

bool GameController::buyPet(std::size_t index) {
    if (index >= petButtons.size()) return false;
    const int price = petButtonsPrice[index];
    // The button was on when this frame began; something earlier in the frame
    // (a well refill) may have spent the money since.
    if (level().playerMoney < price) {
        playSfx(*this, notPossibleSfx);
        log().debug("Not enough money for animal " + std::to_string(index + 1) + ": it costs " +
                    std::to_string(price) + ", the level has " +
                    std::to_string(level().playerMoney));
        return false;
    }
    playSfx(*this, buySfx);
    level().playerMoney = engine::saturatingSub(level().playerMoney, price);
    engine::GameObject& pet = instantiate(availablePets[index], kArrivalPoint, {0, 180, 0});
    pet.setName("Pet-" + std::to_string(random().range(0, 1000)));
    return true;
}

engine::Routine GameController::createBear(int override) {
    if (!bear || !shadow) {
        log().warning("This level has no bear templates (bear, shadow): no bear comes");
        co_return;
    }
    if (override == 1 && !level().isBearInTheScene) canCreateBear = true;
    if (!canCreateBear) co_return;
    canCreateBear = false;
    level().isBearInTheScene = true;

    const engine::Vec3 startScale{0.4f, 0.4f, 0.001f};
    engine::GameObject& grown = instantiate(shadow, kArrivalPoint, {0, 180, 0});
    grown.setName("Bear-Shadow");
    grown.transform().setLocalScale(startScale);
    const engine::ObjectRef shadowRef = grown.ref();
    // About 3.3 seconds of game time.
    float t = 0;
    do {
        t += time().deltaTime() * 0.3f;
        const float s = engine::smoothStep(0.4f, 1.7f, t);
        if (shadowRef) shadowRef->transform().setLocalScale({s, s, 0.001f});
        co_await engine::nextFrame();
    } while (t < 1);
    if (shadowRef) destroy(*shadowRef);

    engine::GameObject& arrived = instantiate(bear, kArrivalPoint, {0, 180, 0});
    arrived.setName("Bear");
    const engine::ObjectRef bearRef = arrived.ref();
    // For its first moments the new bear harms no animal.
    if (auto* manager = arrived.getComponent<ArrivalGrace>()) {
        manager->beginArrivalGrace();
    } else if (auto* box = arrived.getComponent<engine::BoxCollider>()) {
        box->setEnabled(false);
    }
    co_await engine::waitSeconds(1.5f);
    if (bearRef) {
        if (auto* manager = bearRef->getComponent<ArrivalGrace>()) {
            manager->endArrivalGrace();
        } else if (auto* box = bearRef->getComponent<engine::BoxCollider>()) {
            box->setEnabled(true);
        }
    }

    // The rest before the next bear may come.
    co_await engine::waitSeconds(static_cast<float>(random().range(45, 90)));
    canCreateBear = true;
}

void GameController::setupMissionObjectives() {
    const std::size_t count = missions.size();
    log().info("We have " + std::to_string(count) + " missions in this level.");
    for (std::size_t i = count; i < kMissionSlots; ++i) {
        availableMissionObjects[i]->setActive(false);
        availableMissionObjectsAtStart[i]->setActive(false);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const engine::Material& picture = resolveMissionMaterial(missions[i]);
        availableMissionObjects[i]->getComponent<engine::SpriteRenderer>()->material = picture;
        availableMissionObjectsAtStart[i]->getComponent<engine::SpriteRenderer>()->material =
            picture;
        const std::string target = std::to_string(missions[i].requiredAmount);
        setText(missionTargetAmountsText[i], target);
        setText(missionTargetAmountsTextAtStart[i], target);
    }
}

void GameController::monitorMissionObjectives() {
    std::size_t met = 0;
    for (std::size_t i = 0; i < missions.size(); ++i) {
        const int current = resolveMissionCurrentInventory(missions[i]);
        setText(missionCurrentAmountsText[i], std::to_string(current));
        if (current >= missions[i].requiredAmount) ++met;
        // A level lost earlier in this frame stays lost.
        if (met == missions.size() && !level().gameIsFinished) {
            level().gameIsFinished = true;
            level().gameIsWon = true;
            log().info("Level WON!!!");
            playSfx(*this, levelWonSfx);
            initFinishPlane();
        }
    }
}

void GameController::runGameTimer() {
    if (level().gameIsFinished) return;
    gameTime = std::trunc(time().timeSinceLevelLoad());
    const int whole = static_cast<int>(std::ceil(gameTime));
    seconds = whole % 60;
    minutes = whole / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    setText(gameTimer, text);

    if (gameTime > static_cast<float>(levelGoldTime) &&
        gameTime < static_cast<float>(levelFailTime)) {
        missionGoldPrize = 0;
        show(missionGoldTime, false);
        show(missionFailTime, true);
    }
}

const engine::Material& GameController::resolveMissionMaterial(const MissionConfig& mission) const {
    const int type = static_cast<int>(mission.missionType);
    const std::size_t index =
        type >= 0 && type < kMissionTypes ? static_cast<std::size_t>(type) : 0;
    return availableMissionImages[index];
}

int GameController::resolveMissionCurrentInventory(const MissionConfig& mission) const {
    switch (mission.missionType) {
        case game::missions::MoneyRequired:
            return level().playerMoney;
        case game::missions::ChickenRequired:
            return scene().countWithTag("Chicken");
        case game::missions::CowRequired:
            return scene().countWithTag("Cow");
        default:
            break;
    }
    const std::optional<ProductId> product = products(*this).countedBy(mission.missionType);
    return product ? level().storehouse.count(*product) : 0;
}

void GameController::initFinishPlane() {
    if (isFinishPlaneActive) return;
    isFinishPlaneActive = true;
    finishPlane->setActive(true);

    levelStatus->material.texture = statusImages[level().gameIsWon ? 0 : 1];

    const std::string& sceneName = scenes().activeName();
    const std::optional<int> levelNumber = convertToInt(sceneName);
    if (levelNumber) {
        setText(levelName, "Level " + std::to_string(*levelNumber));
    } else {
        log().error("The level scene \"" + sceneName +
                    "\" carries no level number in its name; the career advance is left as it "
                    "was");
        setText(levelName, "Level");
    }
    setText(yourTime, formatTime(static_cast<int>(gameTime)));
    setText(goldTime, formatTime(levelGoldTime));

    PlayerProfile profile(this->profile());
    const int storedMoney = profile.playerMoney();
    if (!level().gameIsWon) {
        // A lost level writes nothing.
        setText(levelPrize, "0");
        setText(levelExtraPrize, "0");
        setText(totalMoney, std::to_string(storedMoney));
        return;
    }
    setText(levelPrize, std::to_string(missionPrize));
    setText(levelExtraPrize, std::to_string(missionGoldPrize));
    const int prizes = engine::saturatingAdd(missionPrize, missionGoldPrize);
    setText(totalMoney, std::to_string(engine::saturatingAdd(storedMoney, prizes)));

    profile.payLevelPrizes(prizes);
    if (levelNumber) profile.advanceCareer(*levelNumber);
}

std::vector<engine::GameObject*> GameController::pillsCounting(ProductId product) const {
    std::vector<engine::GameObject*> pills;
    for (std::size_t i = 0; i < missions.size() && i < availableMissionObjects.size(); ++i) {
        if (products(*this).countedBy(missions[i].missionType) != product) continue;
        if (engine::GameObject* pill = availableMissionObjects[i].get()) pills.push_back(pill);
    }
    return pills;
}

std::string GameController::formatTime(int t) {
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", t / 60, t % 60);
    return text;
}

std::optional<int> GameController::convertToInt(const std::string& text) {
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9') digits += c;
    }
    if (digits.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace game
