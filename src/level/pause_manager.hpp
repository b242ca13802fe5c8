// The pause page of a level: stops the game (time scale 0, sound off) behind
// the pause panel and offers resume, restart and back to the menu. Every level
// opens paused behind the start panel, which shows the missions and time
// limits; "StartBtn" (or P, or Escape) begins play. The game cannot be paused
// while the truck's loading panel is open (a pause the window asked for then
// comes as soon as the panel allows it), nor once the level is finished and its
// result panel is up; the window going away then still stops the clock until
// it comes back. Each pause asks the advert manager
// (the object tagged "AdManager") for an interstitial; a level also pauses when
// the window loses focus or the app goes to the background.
// It keeps its paused flag in the level state (isPaused), where planting and
// the hint hand read it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "shared/tap_pattern.hpp"

namespace game {

class PauseManager final : public engine::Component {
public:
    enum class Page : std::int32_t { PLAY = 0, PAUSE = 1 };

    static void describe(engine::Fields<PauseManager>& f) {
        f.field("pausePlane", &PauseManager::pausePlane)
            .field("targetPlane", &PauseManager::targetPlane)
            .field("currentPage", &PauseManager::currentPage);
    }

    static constexpr float kFixedStep = 0.02f;
    static inline const std::string kMenuScene = "Menu";

    // Optional both: a level opens and pauses without the panel it lacks.
    engine::ObjectRef pausePlane;   // the pause panel
    engine::ObjectRef targetPlane;  // the start panel shown when the level opens
    // The object tagged "AdManager", looked up when the page starts; none when
    // the scene has no adverts.
    engine::ObjectRef AdManagerObject;
    Page currentPage = Page::PLAY;

    void awake() override;
    void start() override;
    void update() override;
    // Time and sound are global and outlive the scene: a page that goes while
    // paused gives them back.
    void onDestroy() override;
    // Losing focus or going to the background pauses a running level.
    void onApplicationFocus(bool hasFocus) override;

    // Refused while the truck's loading panel is open and once the level is finished.
    void PauseGame();
    void UnPauseGame();
    void touchManager();

private:
    engine::Routine startPage();
    void togglePause();
    void restartLevel();
    void goToMenu();

    TapPattern taps_;
    // Stops (or gives back) time and sound while the window is away and the
    // pause page may not show.
    void holdForFocus(bool hold);

    // The settings panel the page opens, if the scene has one: while it is
    // open, P and Escape are its own.
    engine::ObjectRef settings_;
    // The window went away while a pause was refused; retried every frame
    // until it takes (or the level finishes), whether or not the window is back.
    bool focusPauseOwed_ = false;
    bool focusHold_ = false;
};

}  // namespace game

namespace engine {

template <>
struct EnumNames<game::PauseManager::Page> {
    static constexpr std::array names{"PLAY", "PAUSE"};
};

}  // namespace engine
