#include "level/pause_manager.hpp"

#include "engine/audio.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/scene_manager.hpp"
#include "engine/time.hpp"
#include "shared/interstitial_ads.hpp"
#include "shared/level_state.hpp"
#include "shared/settings_panel.hpp"

namespace game {

void PauseManager::awake() {
    taps_.pointer = TapPointer::MouseOnly;
    auto on = [](const char* name, std::function<void()> act) {
        return TapAction{.matches = byName(name),
                         .act = [act = std::move(act)](const engine::ObjectRef&) { act(); }};
    };
    // The page acts at once: while paused, waits stand still.
    taps_.actions = {
        on("PauseBtn", [this] { togglePause(); }),
        on("ResumeBtn", [this] { togglePause(); }),
        on("RestartBtn", [this] { restartLevel(); }),
        on("StartBtn",
           [this] {
               UnPauseGame();
               if (targetPlane) targetPlane->setActive(false);
           }),
        on("MenuBtn", [this] { goToMenu(); }),
    };
}

void PauseManager::start() {
    if (const SettingsPanel* settings = SettingsPanel::of(scene()))
        settings_ = settings->gameObject().ref();
    startRoutine(startPage());
}

engine::Routine PauseManager::startPage() {
    levelState(scene()).isPaused = false;
    time().setTimeScale(1);
    time().setFixedDeltaTime(kFixedStep);
    if (auto* ads = scene().findWithTag("AdManager")) AdManagerObject = ads->ref();
    if (pausePlane) pausePlane->setActive(false);
    if (targetPlane) targetPlane->setActive(true);
    // The level sets up its missions first (after 0.02 s), so the start panel
    // shows them. A player who has already begun play is not stopped again.
    co_await engine::waitSeconds(0.05f);
    if (!targetPlane || targetPlane->activeSelf()) PauseGame();
}

void PauseManager::PauseGame() {
    const LevelState& level = levelState(scene());
    // A finished level has nothing to stop, and a pause behind the result
    // panel would freeze the waits of its buttons.
    if (level.truckLoadPanelIsActive || level.gameIsFinished) return;
    log().debug("Game is Paused...");
    // A scene without adverts pauses plainly.
    if (AdManagerObject) {
        if (auto* ads = AdManagerObject->getComponent<InterstitialAds>()) ads->showInterstitial();
    }
    levelState(scene()).isPaused = true;
    time().setTimeScale(0);
    time().setFixedDeltaTime(0);
    audio().setListenerVolume(0);
    if (pausePlane) pausePlane->setActive(true);
    currentPage = Page::PAUSE;
    // The page now holds the clock; resuming gives it back.
    focusHold_ = false;
}

void PauseManager::UnPauseGame() {
    log().debug("Unpause");
    levelState(scene()).isPaused = false;
    time().setTimeScale(1);
    time().setFixedDeltaTime(kFixedStep);
    audio().setListenerVolume(1);
    if (pausePlane) pausePlane->setActive(false);
    currentPage = Page::PLAY;
}

void PauseManager::onApplicationFocus(bool hasFocus) {
    // A player called away finds the level waiting, not lost: the pause page
    // when it may show, else the clock held still until the window is back and
    // the page owed until it may show.
    if (!hasFocus) {
        if (currentPage != Page::PLAY || levelState(scene()).gameIsFinished) return;
        PauseGame();
        if (currentPage == Page::PLAY) {
            focusPauseOwed_ = true;
            holdForFocus(true);
        }
    } else {
        holdForFocus(false);
    }
}

void PauseManager::holdForFocus(bool hold) {
    if (hold == focusHold_) return;
    focusHold_ = hold;
    time().setTimeScale(hold ? 0.0f : 1.0f);
    time().setFixedDeltaTime(hold ? 0.0f : kFixedStep);
    audio().setListenerVolume(hold ? 0.0f : 1.0f);
}

void PauseManager::onDestroy() {
    holdForFocus(false);
    if (currentPage == Page::PAUSE) UnPauseGame();
}

void PauseManager::togglePause() {
    if (currentPage == Page::PAUSE) {
        UnPauseGame();
    } else {
        PauseGame();
    }
}

void PauseManager::restartLevel() {
    UnPauseGame();
    scenes().reloadActive();
}

void PauseManager::goToMenu() {
    // A menu that cannot load leaves the page as it is, still paused if it was;
    // load() logs which scene is missing.
    if (!scenes().canLoad(kMenuScene)) {
        scenes().load(kMenuScene);
        return;
    }
    UnPauseGame();
    scenes().load(kMenuScene);
}

void PauseManager::touchManager() {
    taps_.handleNow(*this, nullptr);
}

void PauseManager::update() {
    if (focusPauseOwed_ && currentPage == Page::PLAY) {
        PauseGame();
        if (currentPage == Page::PAUSE || levelState(scene()).gameIsFinished)
            focusPauseOwed_ = false;
    }
    touchManager();
    const engine::Input& in = input();
    const auto* settings = settings_ ? settings_->getComponent<SettingsPanel>() : nullptr;
    if ((in.keyDown(engine::Key::P) || in.keyUp(engine::Key::Escape)) &&
        !levelState(scene()).gameIsFinished && !(settings && settings->holdsKeys())) {
        togglePause();
        if (targetPlane && targetPlane->activeSelf()) targetPlane->setActive(false);
    }
    // The level's one reload key, in play and on the pause page alike.
    if (engine().config().developerKeys && in.keyDown(engine::Key::R)) restartLevel();
}

}  // namespace game
