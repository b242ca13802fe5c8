/*
 * Binds each clip name to the function that renders it, and gives all clips the same finishing.
 * Callers walk the table through sfxCatalogue and pass an entry to renderClip, which runs the
 * recipe, levels the result and, for clips that do not loop, trims the tail and fades the edges.
 * The table is constant and no state is kept between calls.
 */
#include "sfx_catalogue.hpp"

#include <array>

#include "animal_sounds.hpp"
#include "farm_sounds.hpp"
#include "herd_sounds.hpp"
#include "lakeside_sounds.hpp"
#include "loudness.hpp"
#include "mixer.hpp"
#include "ui_sounds.hpp"

namespace synth {

namespace {

// The array's size is deduced, so a new clip needs only a new row. Names must stay unique, since
// each becomes a file name and a repeat would overwrite the earlier file. An entry is one-shot
// unless its third value is true.
constexpr std::array kCatalogue{
    SfxEntry{"sfx_tap", renderTap},
    SfxEntry{"sfx_buy", renderBuy},
    SfxEntry{"sfx_plant", renderPlant},
    SfxEntry{"sfx_empty", renderEmpty},
    SfxEntry{"sfx_refill", renderRefill},
    SfxEntry{"sfx_take", renderTake},
    SfxEntry{"sfx_not_possible", renderNotPossible},
    SfxEntry{"sfx_chicken_hungry", renderChickenHungry},
    SfxEntry{"sfx_chicken_die", renderChickenDie},
    SfxEntry{"sfx_cow_hungry", renderCowHungry},
    SfxEntry{"sfx_cow_die", renderCowDie},
    SfxEntry{"sfx_lay_egg", renderLayEgg},
    SfxEntry{"sfx_lay_milk", renderLayMilk},
    SfxEntry{"sfx_sheep_hungry", renderSheepHungry},
    SfxEntry{"sfx_sheep_die", renderSheepDie},
    SfxEntry{"sfx_shear", renderShear},
    SfxEntry{"sfx_goat_hungry", renderGoatHungry},
    SfxEntry{"sfx_goat_die", renderGoatDie},
    SfxEntry{"sfx_lay_goat_milk", renderLayGoatMilk},
    SfxEntry{"sfx_bees_hungry", renderBeeHungry},
    SfxEntry{"sfx_bees_die", renderBeeDie},
    SfxEntry{"sfx_lay_honey", renderLayHoney},
    SfxEntry{"sfx_goose_hungry", renderGooseHungry},
    SfxEntry{"sfx_goose_die", renderGooseDie},
    SfxEntry{"sfx_lay_feather", renderLayFeather},
    SfxEntry{"sfx_churn", renderChurn},
    SfxEntry{"sfx_oven", renderOven},
    SfxEntry{"sfx_honey_bakery", renderHoneyBakery},
    SfxEntry{"sfx_pie_shop", renderPieShop},
    SfxEntry{"sfx_toy_maker", renderToyMaker},
    SfxEntry{"sfx_cage_tap", renderCageTap},
    SfxEntry{"sfx_cage_break", renderCageBreak},
    SfxEntry{"sfx_bear_walk", renderBearWalk},
    SfxEntry{"sfx_bear_caught", renderBearCaught},
    SfxEntry{"sfx_horn", renderHorn},
    SfxEntry{"sfx_alarm", renderAlarm},
    SfxEntry{"sfx_truck", renderTruck},
    SfxEntry{"sfx_factory", renderFactory, true},
    SfxEntry{"sfx_camera", renderCamera},
    SfxEntry{"sfx_level_won", renderLevelWon},
    SfxEntry{"sfx_level_lost", renderLevelLost},
    SfxEntry{"sfx_no_energy", renderNoEnergy},
    SfxEntry{"sfx_prize", renderPrize},
    SfxEntry{"sfx_coin", renderCoin},
    SfxEntry{"sfx_whoosh", renderWhoosh},
};

}  // namespace

// The span views a constant with static storage, so it stays valid for the whole run.
std::span<const SfxEntry> sfxCatalogue() {
    return kCatalogue;
}

Samples renderClip(const SfxEntry& entry) {
    Samples clip = entry.render();
    // Trimming comes first, so the threshold (-80 dBFS) applies to the recipe's raw level. The 20
    // ms kept leaves room for the 8 ms fade-out below.
    if (!entry.loops) trimTail(clip, 1e-4f, 0.02);
    matchLoudness(clip, kClipLoudnessDb, kClipCeilingDb);
    // A loop keeps its length and edges; its recipe ends near silence.
    if (!entry.loops) fadeEdges(clip, 0.002, 0.008);
    return clip;
}

}  // namespace synth
