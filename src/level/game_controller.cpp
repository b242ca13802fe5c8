/*
 * Runs one level scene from load to result panel. On waking it checks the scene's settings, copies
 * the ones other components need into the shared level state and builds the tap list; on starting,
 * a routine sets up the missions and, after a delay, lets bears come. Each frame then handles
 * taps, looks for a loss, refreshes the money and shop, moves the clock on and looks at the
 * missions, in that order. Mission, clock and bear logic is forwarded to MissionRules and
 * BearArrival, which are built on this controller. The level's end goes through endLevel, which
 * opens the result panel only when the level state accepts the result.
 */
#include "level/game_controller.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/scene_manager.hpp"
#include "engine/strings.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "level/label_text.hpp"
#include "level/result_panel_show.hpp"
#include "shared/animal_needs.hpp"
#include "shared/arrival_grace.hpp"
#include "shared/goods_in_progress.hpp"
#include "shared/mission_kinds.hpp"
#include "shared/player_profile.hpp"
#include "shared/producer_kinds.hpp"
#include "shared/products.hpp"
#include "shared/recipes.hpp"
#include "shared/scene_fault.hpp"

namespace game {

// Reports each broken setting under its scene field name, list index included, so the designer can
// find the entry. It has to run before awake uses the fields, since later code reads the slots,
// labels and panel on the strength of these tests.
void GameController::checkScene() const {
    auto fail = [this](const std::string& field, const std::string& what) {
        sceneFault(*this, field, what);
    };
    // Fewer missions than slots is fine, but the slot and label lists below must still hold all
    // four entries: a level with two missions needs four of each.
    if (missions.size() > kMissionSlots) {
        fail("missions", "a level has at most " + std::to_string(kMissionSlots) +
                             " missions, got " + std::to_string(missions.size()));
    }
    auto needSlots = [&](const char* field, const std::vector<engine::ObjectRef>& slots) {
        if (slots.size() < kMissionSlots) {
            fail(field, "needs " + std::to_string(kMissionSlots) + " mission slots, has " +
                            std::to_string(slots.size()));
        }
        // Entries past the fourth are tested too, so a longer list may not carry an empty
        // reference at its end.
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
    // Written as a negated range so that a NaN, for which both comparisons are false, is reported
    // as well; firstBearAfter < 0 || firstBearAfter > 600 would let it through.
    if (!(firstBearAfter >= 0 && firstBearAfter <= 600)) {
        fail("firstBearAfter", "must be 0 to 600 seconds, got " + std::to_string(firstBearAfter));
    }
    if (!(bearRestMin >= 0 && bearRestMin <= bearRestMax && bearRestMax <= 600)) {
        // Names the field most likely at fault: 50 and 40 blame bearRestMin, because it exceeds
        // the maximum, while 45 and 700 blame bearRestMax, because the minimum is in order and
        // only the upper bound is broken.
        fail(bearRestMin < 0 || bearRestMin > bearRestMax ? "bearRestMin" : "bearRestMax",
             "bearRestMin and bearRestMax must be 0 to 600 seconds, the first no more than the "
             "second, got " +
                 std::to_string(bearRestMin) + " and " + std::to_string(bearRestMax));
    }
    // A grace of no time is no warning; one past the fail time never ends.
    if (!(starvingGrace >= 1 && starvingGrace <= 120)) {
        fail("starvingGrace", "must be 1 to 120 seconds, got " + std::to_string(starvingGrace));
    }
    needSlots("availableMissionObjects", availableMissionObjects);
    needLabels("missionCurrentAmountsText", missionCurrentAmountsText);
    needLabels("missionTargetAmountsText", missionTargetAmountsText);
    needSlots("availableMissionObjectsAtStart", availableMissionObjectsAtStart);
    needLabels("missionTargetAmountsTextAtStart", missionTargetAmountsTextAtStart);
    const MissionKindTable& kinds = missionKinds(engine());
    for (std::size_t i = 0; i < missions.size(); ++i) {
        // An unknown kind is caught here because outlook() passes over a mission whose kind it
        // can't find, which would leave that mission out of its unmet list without a word.
        if (!kinds.find(missions[i].missionType)) {
            fail("missions[" + std::to_string(i) + "].missionType",
                 "no mission kind \"" + missions[i].missionType + "\" in " +
                     MissionKindTable::kFile);
        }
    }
    needLabel("moneyText", moneyText);
    needLabel("gameTimer", gameTimer);
    needLabel("missionGoldTime", missionGoldTime);
    needLabel("missionFailTime", missionFailTime);
    needLabel("missionGoldTimeAtStart", missionGoldTimeAtStart);
    needLabel("missionFailTimeAtStart", missionFailTimeAtStart);
    // initFinishPlane calls through resultPanel_ without a null test, so a missing panel has to
    // come to light at load and not at the end of the level.
    if (!finishPlane || !finishPlane->getComponent<ResultPanel>())
        fail("finishPlane", "expected the result panel's root object, with its ResultPanel");
    // With neither template set, the bear is named first. A level without bears may leave both
    // empty; the developer key fills them in when needed.
    if (isBearAvailable && (!bear || !shadow))
        fail(bear ? "shadow" : "bear", "a level with bears needs the bear and shadow templates");
}

// The order matters: the scene is checked before its fields are used, and petShop_ is looked up
// before buildTapList, which asks the shop for its entries.
void GameController::awake() {
    needSoundSource(*this);
    checkScene();
    products(*this);  // a bad products table stops the load here
    resultPanel_ = engine::ComponentRef<ResultPanel>(finishPlane);
    // A level that sells no animals has no shop.
    if (engine::GameObject* shop = scene().find("PetShop"))
        petShop_ = engine::ComponentRef<PetShop>(shop->ref());

    // These settings are copied once. Nothing in this class copies them again, so changing a field
    // such as starvingGrace later does not reach the level state from here.
    level().startWith(startingMoney);
    level().plantArea = {plantLimitLeft, plantLimitRight, plantLimitUp, plantLimitDown};
    level().animalsStarve = animalsStarve;
    level().starvingGrace = starvingGrace;
    level().isBearAvailable = isBearAvailable;

    // The clock values are scene fields too, so whatever a scene file gave them is overwritten and
    // the level begins at zero.
    gameTime = 0;
    seconds = 0;
    minutes = 0;

    // The play display begins with the gold time showing and the fail time hidden, though both
    // texts are filled now. The default 250 seconds reads "4:10".
    show(missionGoldTime, true);
    show(missionFailTime, false);
    setText(missionGoldTime, formatTime(levelGoldTime));
    setText(missionGoldTimeAtStart, formatTime(levelGoldTime));
    setText(missionFailTime, formatTime(levelFailTime));
    setText(missionFailTimeAtStart, formatTime(levelFailTime));

    canTap = true;
    canCreateBear = false;

    buildTapList();
}

void GameController::buildTapList() {
    taps.pointer = TapPointer::TouchThenMouse;
    taps.pressFactor = 1.1f;
    taps.animationSpeed = buttonAnimationSpeed;
    // Cleared first so that building the list again would not double its entries.
    taps.actions.clear();
    // The animal buttons come first.
    if (PetShop* shop = petShop_.get()) shop->addTaps(taps);
    // The panel's buttons leave the level after a second, so the press is seen.
    // A load that cannot happen (logged by the scene manager) gives the gate
    // back, so the panel's other buttons still work.
    auto leave = [this](const char* name, std::function<bool()> go) {
        // The action takes over go by move because it runs a second after the press, long after
        // this lambda has returned; a reference to the parameter would dangle by then.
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
    // Leads to the map scene, not straight into another level.
    TapAction next = leave("NextLevelBtn", [this] { return scenes().load("Map"); });
    taps.actions.push_back(std::move(menu));
    taps.actions.push_back(std::move(restart));
    taps.actions.push_back(std::move(next));
}

void GameController::start() {
    startRoutine(startLevel());
}

// The two waits add up: with firstBearAfter at 60, the bear gate opens about 60.02 seconds after
// the start. Until then update() starts no bear, whatever isBearAvailable says.
engine::Routine GameController::startLevel() {
    co_await engine::waitSeconds(0.02f);
    setupMissionObjectives();
    // The first bear may come this far into the level (paused time does not count).
    co_await engine::waitSeconds(firstBearAfter);
    canCreateBear = true;
}

void GameController::update() {
    // Before the finished test, so the result panel's buttons keep working.
    taps.tick(*this, canTap);
    if (level().gameIsFinished) return;

    // Uses the clock of the previous frame; the rest of this frame still runs.
    missionRules_.checkFailTime();
    // A level nothing can win any more is lost at once, offering Retry.
    // Only a field without a live animal is past winning.
    if (!level().gameIsFinished && !outlook().canStillBeWon())
        endLevel(false, LossReason::AnimalsLost);

    // Still reached in the frame where one of the tests above ends the level, because the early
    // return only acts from the next frame; the label therefore gets a last refresh.
    setText(moneyText, std::to_string(level().money()));
    checkPetButtonState();
    runGameTimer();
    // Only a routine that finds canCreateBear set does anything.
    if (isBearAvailable && !level().isBearInTheScene && canCreateBear) startRoutine(createBear(0));
    // Comes after the clock has moved, so the missions are judged at this frame's time, while
    // checkFailTime looks at that same time only in the next frame.
    monitorMissionObjectives();
    handleDebugKeys();
}

// The remembered animal passes the full test again each time, so one that has died or been
// switched off leads to a new search. An animal counts only if it is active, has a producer's tag
// and its AnimalNeeds reports it alive.
bool GameController::anyAnimalAlive() {
    const ProducerTable& kinds = producers(engine());
    auto alive = [&kinds](const engine::GameObject& object) {
        if (!object.activeInHierarchy()) return false;
        if (!kinds.isProducer(object.tag())) return false;
        const auto* pet = object.getComponent<AnimalNeeds>();
        return pet && pet->alive();
    };
    // Asked every frame: the animal alive last frame almost always still is, so
    // the field is searched only when it has gone.
    if (const engine::GameObject* seen = lastAliveAnimal_.get(); seen && alive(*seen)) return true;
    for (const auto& object : scene().objects()) {
        if (alive(*object)) {
            lastAliveAnimal_ = object->ref();
            return true;
        }
    }
    return false;
}

LevelOutlook GameController::outlook() {
    LevelOutlook o;
    o.animalAlive = anyAnimalAlive();
    // Latches for the rest of the level. It separates a field that has lost its animals from one
    // that never had any, for which the function returns early with the remaining values at their
    // defaults.
    if (o.animalAlive) hadAnimals_ = true;
    o.hadAnimals = hadAnimals_;
    // The rest is looked at only on a field without a live animal.
    if (o.animalAlive || !hadAnimals_) return o;
    const LevelState& state = level();
    // A bear on the field counts as goods underway, as does a loose product. The loop below can
    // only turn the flag on, never off.
    o.goodsUnderway = state.isBearInTheScene || scene().countWithTag("Product") > 0;
    for (const auto& object : scene().objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy()) continue;
        const auto* goods = object->getComponent<GoodsInProgress>();
        if (goods && goods->goodsUnderway()) o.goodsUnderway = true;
    }
    o.storedItems = static_cast<int>(state.storehouse.items().size());
    o.storedValue = state.storehouse.totalItemsPrice;
    o.money = state.money();
    if (const PetShop* shop = petShop_.get()) o.cheapestAnimal = shop->cheapestAnimal();
    o.bearsCome = isBearAvailable;
    const MissionKindTable& kinds = missionKinds(engine());
    // Lists the missions still short of their target: 4 of 5 is unmet, 5 of 5 is not.
    for (const MissionConfig& m : missions) {
        const MissionKindRow* kind = kinds.find(m.missionType);
        if (kind && resolveMissionCurrentInventory(m) < m.requiredAmount)
            o.unmet.push_back(LevelOutlook::about(*kind, recipes(engine())));
    }
    return o;
}

void GameController::handleDebugKeys() {
    if (level().gameIsFinished || !engine().config().developerKeys) return;
    const engine::Input& in = input();
    // R belongs to the pause manager, which hears it on the pause page too: one
    // press, one reload.
    if (in.keyUp(engine::Key::M)) level().earn(1000);
    // Only empty template names are filled in, so a level's own bear is kept. isBearAvailable is
    // not touched, so a level without bears gets just the one asked for and update() still sends
    // none.
    if (in.keyUp(engine::Key::B)) {
        // A level without bears of its own borrows the shipped ones.
        if (!bear) bear.name = kBearTemplate;
        if (!shadow) shadow.name = kBearShadowTemplate;
        startRoutine(createBear(1));
    }
}
void GameController::checkPetButtonState() {
    if (PetShop* shop = petShop_.get()) shop->checkPetButtonState();
}

// Callers must hand the result to startRoutine, as update() and handleDebugKeys() do.
engine::Routine GameController::createBear(int override) {
    return bearArrival_.arrive(override);
}

void GameController::setupMissionObjectives() {
    missionRules_.setup();
}

void GameController::monitorMissionObjectives() {
    missionRules_.monitor();
}

void GameController::runGameTimer() {
    missionRules_.runClock();
}

engine::Material GameController::resolveMissionMaterial(const MissionConfig& mission) const {
    return missionRules_.material(mission);
}

// The lost-level test in outlook() and the pills' currentOf both count through here, so they agree
// on a mission's progress.
int GameController::resolveMissionCurrentInventory(const MissionConfig& mission) const {
    return missionRules_.current(mission);
}

std::vector<engine::GameObject*> GameController::pillsCounting(ProductId product) const {
    return missionRules_.pillsCounting(product);
}

int GameController::requiredOf(ProductId product) const {
    return missionRules_.requiredOf(product);
}

void GameController::endLevel(bool won, LossReason why) {
    const LevelResult result{.seconds = static_cast<int>(gameTime),
                             .goldTime = levelGoldTime,
                             .failTime = levelFailTime,
                             .prize = missionPrize,
                             .goldPrize = missionGoldPrize};
    // A level that has already ended stops here, so a second call neither plays the winning sound
    // nor opens the panel again.
    if (!level().finish(won, why, result)) return;
    if (won) {
        log().info("Level WON!!!");
        playSfx(*this, levelWonSfx);
    }
    initFinishPlane();
}

void GameController::initFinishPlane() {
    resultPanel_->open();
}

}  // namespace game
