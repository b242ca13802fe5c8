// The career map: places one marker per level (from the scene's list, or the
// levels 1 to `levelCount` on one page layout repeated page after page), starts
// an open level for one unit of energy (with none, a sound, a pulse of the
// energy label and the panel of ways to more energy), answers a tap on a
// locked marker with a note beside it saying which level opens it, and leads
// back to the menu. A long
// career shows its markers a page at a time ("BtnNextPage", "BtnPrevPage"),
// opening on the page of the next level to play, each page with the picture
// and the names of the regions its road runs through.
#pragma once

#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/material.hpp"
#include "engine/math.hpp"
#include "engine/text_label.hpp"
#include "shared/tap_pattern.hpp"

namespace game {

// Where the marker of one level stands on the map.
struct LevelMarkerEntry {
    static void describe(engine::Fields<LevelMarkerEntry>& f) {
        f.field("levelID", &LevelMarkerEntry::levelID)
            .field("position", &LevelMarkerEntry::position);
    }
    int levelID = 1;
    engine::Vec3 position;
};

// One page of the map: its picture and the regions its stretch of road runs
// through, named at the top ("The meadow · The orchard hills").
struct MapPage {
    static void describe(engine::Fields<MapPage>& f) {
        f.field("art", &MapPage::art).field("regions", &MapPage::regions);
    }
    engine::Material art;
    std::vector<std::string> regions;  // strings keys, in road order
};

// What the map scene's markers share, in the scene's state slot.
struct CareerMapState {
    // Levels passed, loaded from the profile when the map is created.
    int userLevelAdvance = 0;
};

class CareerMapManager final : public engine::Component {
public:
    static void describe(engine::Fields<CareerMapManager>& f) {
        f.field("menuTap", &CareerMapManager::menuTap)
            .field("insufficentEnergy", &CareerMapManager::insufficentEnergy)
            .field("canTap", &CareerMapManager::canTap)
            .field("playerEnergy", &CareerMapManager::playerEnergy)
            .field("energyUI", &CareerMapManager::energyUI)
            .field("noEnergyPanel", &CareerMapManager::noEnergyPanel)
            .field("markerTemplate", &CareerMapManager::markerTemplate)
            .field("levelMarkers", &CareerMapManager::levelMarkers)
            .field("markerLayout", &CareerMapManager::markerLayout)
            .field("levelCount", &CareerMapManager::levelCount)
            .field("pageSize", &CareerMapManager::pageSize)
            .field("nextPage", &CareerMapManager::nextPage)
            .field("previousPage", &CareerMapManager::previousPage)
            .field("pageLabel", &CareerMapManager::pageLabel)
            .field("pages", &CareerMapManager::pages)
            .field("pageArt", &CareerMapManager::pageArt)
            .field("regionLabel", &CareerMapManager::regionLabel)
            .field("lockedSfx", &CareerMapManager::lockedSfx)
            .field("lockedNote", &CareerMapManager::lockedNote);
    }

    static constexpr float buttonAnimationSpeed = 9;
    static constexpr float kLevelDelay = 0.25f;
    static constexpr float kRefusalDelay = 0.3f;
    static constexpr float kBackDelay = 1;
    static constexpr float kLockedNoteTime = 2.5f;  // seconds the note stays
    static constexpr float kNoteFlipHeight = 3;     // markers higher get it below
    static constexpr int kMostLevels = 999;         // a layout's levelCount at most

    engine::ClipRef menuTap;
    engine::ClipRef insufficentEnergy;
    bool canTap = true;
    int playerEnergy = 0;        // copy of the stored energy, kept in step with this map's writes
    engine::ObjectRef energyUI;  // pulses when the energy is short
    // Shown when the energy is short: what the player can do about it.
    engine::ObjectRef noEnergyPanel;
    engine::TemplateRef markerTemplate;
    std::vector<LevelMarkerEntry> levelMarkers;
    // Where a page's markers stand, in level order: level n stands on spot
    // (n - 1) mod the layout's size, every page the same. With a layout the
    // map shows levels 1 to `levelCount`, a page the layout's size, and
    // `levelMarkers` stays empty.
    std::vector<engine::Vec3> markerLayout;
    int levelCount = 0;
    // Markers per page, in list order; 0 shows them all on one.
    int pageSize = 0;
    engine::ObjectRef nextPage, previousPage;  // shown only where there is a page to go to
    engine::ObjectRef pageLabel;               // "1 / 2", with a text label
    // The pages' pictures and region names, in page order; a page beyond the
    // list keeps the last one's.
    std::vector<MapPage> pages;
    engine::ObjectRef pageArt;  // the picture behind the road, with a sprite renderer
    engine::ComponentRef<engine::TextLabel> regionLabel;
    engine::ClipRef lockedSfx;  // a tap on a locked marker
    // Shown above a tapped locked marker: "Win level 4 to open level 5".
    engine::ObjectRef lockedNote;

    // The page on screen, from 0.
    int page() const { return page_; }
    int pageCount() const;
    void showPage(int page);

    // Map creation: the gate, the energy copy, the advance, the markers.
    void awake() override;
    // Keeps the screen awake while the player chooses.
    void start() override;
    void update() override;
    void onLanguageChanged() override;

    // "GameLevel-09" for 9, "GameLevel-10" for 10.
    static std::string levelSceneName(int levelID);

private:
    void layOutPages();
    void placeMarkers();
    void showPageLook();
    void buildTapList();
    void onLevelTapped(const engine::ObjectRef& marker);
    engine::Routine refuse();
    void onLockedTapped(const engine::ObjectRef& marker);
    engine::Routine hideLockedNote(int shown);
    int lockedNotesShown_ = 0;  // the latest note alone hides it
    engine::Routine openLevel(int levelID);
    TapPattern taps;
    std::vector<engine::ObjectRef> markers_;  // in list order
    int page_ = 0;
    bool leavingForLevel_ = false;  // paid for a level; the gate stays shut until it loads
};

}  // namespace game
