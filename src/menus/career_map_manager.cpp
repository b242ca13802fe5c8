/*
 * Runs the career map: creates the level markers, shows them a page at a time, and turns taps into
 * page turns, scene changes or a paid level start. awake builds in a fixed order, since later
 * steps read what earlier ones left in levelMarkers, pageSize and markers_. After that update
 * drives the tap list, whose actions call back into the handlers here. A level start runs from
 * onLevelTapped, which takes the energy, to the openLevel routine, which loads the scene; canTap
 * and leavingForLevel_ keep further taps out in between.
 */
#include "menus/career_map_manager.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/device.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/physics.hpp"
#include "engine/profile_store.hpp"
#include "engine/scene.hpp"
#include "engine/scene_manager.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/strings.hpp"
#include "engine/text_label.hpp"
#include "engine/transform.hpp"
#include "menus/career_level_setup.hpp"
#include "shared/player_profile.hpp"
#include "shared/scene_fault.hpp"

namespace game {

std::string CareerMapManager::levelSceneName(int levelID) {
    // Pads to two digits: 7 gives "GameLevel-07" and 12 gives "GameLevel-12". The marker's check
    // for its scene and openLevel both build the name here, so what was checked is what gets
    // loaded.
    return (levelID <= 9 ? "GameLevel-0" : "GameLevel-") + std::to_string(levelID);
}

void CareerMapManager::awake() {
    needSoundSource(*this);
    canTap = true;
    const PlayerProfile player(profile());
    playerEnergy = player.playerEnergy();
    // 0 when absent; a negative stored advance is reported and reads as 0 too.
    scene().state<CareerMapState>().userLevelAdvance = player.userLevelAdvance();
    if (pageSize < 0) sceneFault(*this, "pageSize", "must not be negative");
    // layOutPages may still fill levelMarkers and pageSize, placeMarkers makes one copy per entry,
    // and showPage below switches those copies on and off, so the three cannot change places.
    layOutPages();
    placeMarkers();
    buildTapList();
    // The page of the next level to play: the first marker not yet passed.
    const int advance = scene().state<CareerMapState>().userLevelAdvance;
    int next = 0;
    // The scan stops at the first number above the advance, so it finds the next level when the
    // list runs in ascending order. With 10 markers a page and an advance of 10 it stops at index
    // 10, page 1 counted from 0. When every level is passed, next equals the list's size and the
    // min below falls back to the last page.
    while (next < static_cast<int>(levelMarkers.size()) &&
           levelMarkers[static_cast<std::size_t>(next)].levelID <= advance)
        ++next;
    showPage(pageSize > 0 ? std::min(next / pageSize, pageCount() - 1) : 0);
}

int CareerMapManager::pageCount() const {
    const int n = static_cast<int>(levelMarkers.size());
    // Rounds up, so a part-filled page counts: 25 markers at 10 a page give 34 / 10 = 3. The
    // result is at least 1 even without markers, which keeps the clamp range in showPage valid.
    return pageSize > 0 && n > 0 ? (n + pageSize - 1) / pageSize : 1;
}

void CareerMapManager::showPage(int page) {
    // Clamping here lets the page buttons pass page_ + 1 or page_ - 1 without knowing where the
    // map ends.
    page_ = std::clamp(page, 0, pageCount() - 1);
    for (std::size_t i = 0; i < markers_.size(); ++i) {
        if (!markers_[i]) continue;
        // The page follows from the marker's index, not its level number; a pageSize of 0 puts
        // every marker on page 0.
        const int on = pageSize > 0 ? static_cast<int>(i) / pageSize : 0;
        markers_[i]->setActive(on == page_);
    }
    if (nextPage) nextPage->setActive(page_ + 1 < pageCount());
    if (previousPage) previousPage->setActive(page_ > 0);
    if (pageLabel) {
        pageLabel->setActive(pageCount() > 1);
        if (auto* text = pageLabel->getComponent<engine::TextLabel>())
            text->text = std::to_string(page_ + 1) + " / " + std::to_string(pageCount());
    }
    showPageLook();
}

void CareerMapManager::showPageLook() {
    if (pages.empty()) return;
    // A map with more pages than looks reuses the last look for the rest.
    const MapPage& look = pages[std::min(static_cast<std::size_t>(page_), pages.size() - 1)];
    if (auto* art = pageArt ? pageArt->getComponent<engine::SpriteRenderer>() : nullptr)
        art->material = look.art;
    if (auto* label = regionLabel.get()) {
        std::string names;
        for (const std::string& key : look.regions)
            names += (names.empty() ? "" : "  \u00b7  ") + strings().text(key);
        label->text = names;
    }
}

void CareerMapManager::onLanguageChanged() {
    // Only the region names come from the strings tables; the page label is digits and needs no
    // refresh.
    showPageLook();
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

void CareerMapManager::layOutPages() {
    if (markerLayout.empty()) {
        if (levelCount != 0) sceneFault(*this, "levelCount", "needs a markerLayout to place them");
        return;
    }
    if (!levelMarkers.empty())
        sceneFault(*this, "levelMarkers", "a map with a markerLayout lists no markers of its own");
    const int spots = static_cast<int>(markerLayout.size());
    // 0 stands for "not set" and takes the layout's count below; another value has to agree with
    // it, because showPage derives a marker's page from pageSize while the positions repeat every
    // `spots` levels.
    if (pageSize != 0 && pageSize != spots) {
        sceneFault(*this, "pageSize",
                   "a page holds the layout's " + std::to_string(spots) + " markers, got " +
                       std::to_string(pageSize));
    }
    if (levelCount < 1 || levelCount > kMostLevels) {
        sceneFault(
            *this, "levelCount",
            "must be 1 to " + std::to_string(kMostLevels) + ", got " + std::to_string(levelCount));
    }
    pageSize = spots;
    levelMarkers.reserve(static_cast<std::size_t>(levelCount));
    // The layout repeats on each page: with 10 spots, level 11 takes spot 0 again and lands at
    // index 10, the first marker of the second page.
    for (int id = 1; id <= levelCount; ++id)
        levelMarkers.push_back({id, markerLayout[static_cast<std::size_t>((id - 1) % spots)]});
}

void CareerMapManager::placeMarkers() {
    if (!levelMarkers.empty() && !markerTemplate) {
        sceneFault(*this, "markerTemplate", "the level markers need a template to copy");
    }
    for (std::size_t i = 0; i < levelMarkers.size(); ++i) {
        const LevelMarkerEntry& entry = levelMarkers[i];
        if (entry.levelID < 1) {
            sceneFault(*this, "levelMarkers[" + std::to_string(i) + "].levelID",
                       "levels count from 1, got " + std::to_string(entry.levelID));
        }
        // Compares with earlier entries only, so the fault names the second of two equal numbers.
        for (std::size_t j = 0; j < i; ++j) {
            if (levelMarkers[j].levelID == entry.levelID) {
                sceneFault(*this, "levelMarkers[" + std::to_string(i) + "].levelID",
                           "level " + std::to_string(entry.levelID) + " has two markers");
            }
        }
        engine::GameObject& marker = instantiate(markerTemplate, entry.position);
        // Under the map, which lifts the road and its markers clear of a banner.
        marker.transform().setParent(&transform());
        char name[32];
        std::snprintf(name, sizeof name, "Level-%02d", entry.levelID);
        marker.setName(name);
        // One push per entry keeps markers_ index for index with levelMarkers, which showPage
        // relies on to find a marker's page.
        markers_.push_back(marker.ref());
        auto* setup = marker.getComponent<CareerLevelSetup>();
        if (!setup) {
            sceneFault(*this, "markerTemplate",
                       "\"" + markerTemplate.name + "\" carries no CareerLevelSetup");
        }
        setup->levelID = entry.levelID;
    }
}

void CareerMapManager::buildTapList() {
    taps.pointer = TapPointer::TouchThenMouse;
    taps.pressFactor = 1.1f;
    taps.animationSpeed = buttonAnimationSpeed;
    // This action and the next match the same tag and split on isOpen(), so a marker's tap fits
    // exactly one of them. Neither sets a sound, because their handlers play it: for a level it
    // depends on whether the payment went through.
    TapAction level{// Only open markers whose level exists start one.
                    .matches =
                        [](const engine::GameObject& o) {
                            auto* setup = o.getComponent<CareerLevelSetup>();
                            return o.compareTag("levelSelectionItem") && setup && setup->isOpen();
                        },
                    .clearGate = true,
                    .pressAnimation = true,
                    .animationHoldsGate = true,
                    .act = [this](const engine::ObjectRef& marker) { onLevelTapped(marker); }};
    TapAction locked{.matches =
                         [](const engine::GameObject& o) {
                             auto* setup = o.getComponent<CareerLevelSetup>();
                             return o.compareTag("levelSelectionItem") && setup && !setup->isOpen();
                         },
                     .pressAnimation = true,
                     .act = [this](const engine::ObjectRef& marker) { onLockedTapped(marker); }};
    TapAction back{.matches = byName("BtnBack"),
                   .pressAnimation = true,
                   .sound = menuTap,
                   .waitBeforeAct = kBackDelay,
                   .leadsAway = true,
                   .act = [this](const engine::ObjectRef&) { scenes().load("Menu"); }};
    TapAction forward{.matches = byName("BtnNextPage"),
                      .pressAnimation = true,
                      .sound = menuTap,
                      .act = [this](const engine::ObjectRef&) { showPage(page_ + 1); }};
    TapAction backward{.matches = byName("BtnPrevPage"),
                       .pressAnimation = true,
                       .sound = menuTap,
                       .act = [this](const engine::ObjectRef&) { showPage(page_ - 1); }};
    TapAction farm{.matches = byName("BtnFarm"),
                   .pressAnimation = true,
                   .sound = menuTap,
                   .waitBeforeAct = kBackDelay,
                   .leadsAway = true,
                   .act = [this](const engine::ObjectRef&) { scenes().load("Farm"); }};
    taps.actions = {std::move(level),   std::move(locked),   std::move(back),
                    std::move(forward), std::move(backward), std::move(farm)};
}

void CareerMapManager::onLevelTapped(const engine::ObjectRef& marker) {
    if (!marker) return;
    // Paid from the stored energy, not from the copy read when the map opened:
    // energy bought meanwhile (another copy of the game, a late reward) stays.
    // Paid before the wait: a level that starts has always been paid for, and
    // one that never opens (the game killed meanwhile) is paid back at the next start.
    const int levelID = marker->getComponent<CareerLevelSetup>()->levelID;
    const engine::ProfileStore::Spend paid =
        PlayerProfile(profile()).payForLevel(levelID, &playerEnergy);
    // Both failures play the refusal sound and leave the map usable. NotStored is logged and opens
    // no panel, since more energy would not help a save that failed.
    if (paid != engine::ProfileStore::Spend::Spent) {
        if (paid == engine::ProfileStore::Spend::NotStored)
            log().error("The energy for a level could not be saved; the level stays closed");
        playSfx(*this, insufficentEnergy);
        startRoutine(refuse());
        // No energy is no dead end: the panel says how to get more.
        if (paid == engine::ProfileStore::Spend::NotEnough && noEnergyPanel)
            noEnergyPanel->setActive(true);
        return;
    }
    playSfx(*this, menuTap);
    // The flag outlasts canTap, which a running press animation may set again; update then clears
    // it before the next tick of the tap list. Nothing here resets the flag, so leaving is final
    // for this map.
    leavingForLevel_ = true;
    canTap = false;
    // Both routines get the same delay, so the fade and the wait before loading run side by side.
    startRoutine(fadeToNextScene(*this, kLevelDelay));
    startRoutine(openLevel(levelID));
}

void CareerMapManager::onLockedTapped(const engine::ObjectRef& marker) {
    if (!marker) return;
    playOneshotSFX(*this, lockedSfx);
    auto* note = lockedNote ? lockedNote->getComponent<engine::TextLabel>() : nullptr;
    if (!note) return;
    const int levelID = marker->getComponent<CareerLevelSetup>()->levelID;
    const bool exists = marker->getComponent<CareerLevelSetup>()->sceneExists();
    // A missing scene wins over progress: the note then promises no level to beat. Otherwise
    // locked level 8 is told with n = 8 and m = 7, the level before it.
    note->text = exists ? strings().format("map.locked", {{"n", std::to_string(levelID)},
                                                          {"m", std::to_string(levelID - 1)}})
                        : strings().text("map.comingSoon");
    // Above the marker (below one at the top of the map), its whole box kept on the screen.
    const engine::Vec3 at = marker->transform().position();
    const float y = at.y > kNoteFlipHeight ? at.y - 1.0f : at.y + 0.95f;
    // Half the visible width in world units less half the note's scaled width: 1080 units at 100
    // per unit and a box 3 wide at scale 1 give 5.4 - 1.5 = 3.9, so a marker at x = 5 gets its
    // note at 3.9. fabs covers a mirrored scale, and the floor of 0 keeps the clamp's bounds in
    // order when the note is wider than the screen.
    const float room =
        std::max(0.0f, engine().visibleDesignSize().x / 2 / physics().pixelsPerUnit() -
                           note->box.x * std::fabs(lockedNote->transform().lossyScale().x) / 2);
    lockedNote->transform().setPosition({std::clamp(at.x, -room, room), y, -1.2f});
    lockedNote->setActive(true);
    // The raised count is this showing's ticket. If another locked marker is tapped before the
    // time is up, the first routine wakes with 1 while the count is 2 and leaves the newer note
    // alone.
    startRoutine(hideLockedNote(++lockedNotesShown_));
}

engine::Routine CareerMapManager::hideLockedNote(int shown) {
    co_await engine::waitSeconds(kLockedNoteTime);
    if (shown == lockedNotesShown_ && lockedNote) lockedNote->setActive(false);
}

engine::Routine CareerMapManager::refuse() {
    co_await engine::waitSeconds(kRefusalDelay);
    // Points at the energy display once the delay has passed. The reference is checked after the
    // wait, as the object may have gone by then.
    if (energyUI)
        startRoutine(animateButton(energyUI, taps.pressFactor, taps.animationSpeed, &canTap));
}

engine::Routine CareerMapManager::openLevel(int levelID) {
    co_await engine::waitSeconds(kLevelDelay);
    const std::string name = levelSceneName(levelID);
    log().info("loading level: " + name);
    // The level opens as this frame ends; the map (and this routine) go with it.
    if (!PlayerProfile(profile()).levelOpened()) {
        log().error(
            "The paid level could not be noted as opened; it stays closed and its "
            "energy is given back at the next start");
        // Loading the map afresh replaces this one, whose leavingForLevel_ would keep every tap
        // shut.
        scenes().load("Map");
        co_return;
    }
    scenes().load(name);
}

}  // namespace game
