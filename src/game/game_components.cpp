/*
 * Fills the engine's component registry in one pass: types go in under the names scenes use, and
 * class-wide values under dotted names such as "PauseManager.isPaused". A value is given either by
 * naming a member of a state class or as a function that takes the engine and fetches the value
 * itself. Apart from the music flag, those functions look for the scene's LevelState when they are
 * called, not when they are registered, so registering needs no loaded level. Where the scene has
 * none, they write what a freshly made state would hold. addStorehouseValue wraps that pattern for
 * the storehouse.
 */
#include "game/game_components.hpp"

#include "effects/ambient_life.hpp"
#include "effects/atlas_texture_animator.hpp"
#include "effects/confetti_burst.hpp"
#include "effects/heart_beat_animation_effect.hpp"
#include "effects/reward_moment.hpp"
#include "effects/rise_and_fade.hpp"
#include "effects/scale_bump.hpp"
#include "effects/size_animator.hpp"
#include "engine/component_registry.hpp"
#include "engine/engine.hpp"
#include "field/animal_look.hpp"
#include "field/bear_manager.hpp"
#include "field/dog_manager.hpp"
#include "field/grass_controller.hpp"
#include "field/pet_manager.hpp"
#include "field/player_input_manager.hpp"
#include "field/well_controller.hpp"
#include "game/daily_farm_maker.hpp"
#include "game/demo_bouncer.hpp"
#include "game/demo_tap_counter.hpp"
#include "game/gallery_controller.hpp"
#include "goods/factory_controller.hpp"
#include "goods/hunger_controller.hpp"
#include "goods/item_quantity_counter.hpp"
#include "goods/mission_mark.hpp"
#include "goods/mission_sale_warning.hpp"
#include "goods/product_controller.hpp"
#include "goods/product_picture.hpp"
#include "goods/store_feedback.hpp"
#include "goods/truck_load_panel_controller.hpp"
#include "goods/truck_manager.hpp"
#include "goods/truck_sell_btn_controller.hpp"
#include "level/game_controller.hpp"
#include "level/hint_hand.hpp"
#include "level/mission_pill_layout.hpp"
#include "level/mission_ticks.hpp"
#include "level/pause_manager.hpp"
#include "level/pet_shop.hpp"
#include "level/result_panel.hpp"
#include "level/result_panel_show.hpp"
#include "level/start_panel_notes.hpp"
#include "menus/career_level_setup.hpp"
#include "menus/career_map_manager.hpp"
#include "menus/credits_controller.hpp"
#include "menus/daily_farm_panel.hpp"
#include "menus/energy_controller.hpp"
#include "menus/farm_controller.hpp"
#include "menus/iap_manager.hpp"
#include "menus/init_manager.hpp"
#include "menus/menu_controller.hpp"
#include "menus/money_controller.hpp"
#include "menus/music_player.hpp"
#include "menus/no_energy_panel.hpp"
#include "menus/purchase_confirm_panel.hpp"
#include "menus/scene_music.hpp"
#include "menus/shop_manager.hpp"
#include "services/ad_manager.hpp"
#include "services/ad_service_initializer.hpp"
#include "services/rate_us.hpp"
#include "services/rewarded_video_button.hpp"
#include "services/sharing_system.hpp"
#include "shared/banner_clearance.hpp"
#include "shared/level_state.hpp"
#include "shared/screen_anchor.hpp"
#include "shared/screen_cover.hpp"
#include "shared/settings_panel.hpp"

namespace game {

namespace {

// The storehouse's values keep the names they have always had in the dump.
template <class Read>
void addStorehouseValue(engine::ComponentRegistry& registry, const std::string& field, Read read) {
    using V = std::decay_t<decltype(read(std::declval<const Storehouse&>()))>;
    // The prefix names the component although the value lives in LevelState's storehouse, so
    // "totalSpace" is registered as "HungerController.totalSpace". The reader is captured by copy
    // because the registered function can be called after this one has returned, when a reference
    // to the parameter would dangle.
    registry.addStatic("HungerController." + field, [read](const engine::Engine& engine) {
        // Looked up anew on each call: the current scene decides which state is read, and a
        // pointer kept from registration could outlive its scene. Null means the scene holds no
        // LevelState, as a menu may not.
        const LevelState* level = engine.scene().findState<LevelState>();
        // V is the plain type the reader returns, so the codec follows from the lambda and a new
        // value needs no type spelled out. Without a level the reader runs on a default
        // Storehouse; that temporary lives until the whole expression ends, long enough for the
        // value to be written.
        return engine::FieldCodec<V>::write(level ? read(level->storehouse) : read(Storehouse{}));
    });
}

}  // namespace

// One line per component type; keep each subsystem's lines together.
void registerGameComponents(engine::ComponentRegistry& registry) {
    // Visual effects.
    registry.add<SizeAnimator>("SizeAnimator");
    // The string is the name scenes look the type up by, separate from the C++ class name.
    // Renaming the class alone leaves scenes working, while changing the string breaks the scenes
    // that use the old one.
    registry.add<AtlasTextureAnimator>("AtlasTextureAnimator");
    registry.add<HeartBeatAnimationEffect>("HeartBeatAnimationEffect");
    registry.add<ScaleBump>("ScaleBump");
    registry.add<RiseAndFade>("RiseAndFade");
    registry.add<ConfettiBurst>("ConfettiBurst");
    registry.add<AmbientLife>("AmbientLife");

    // Farm field.
    registry.add<GrassController>("GrassController");
    registry.add<PetManager>("PetManager");
    registry.add<AnimalLook>("AnimalLook");
    registry.add<WellController>("WellController");
    registry.add<PlayerInputManager>("PlayerInputManager");
    registry.add<BearManager>("BearManager");
    registry.add<DogManager>("DogManager");
    // The value belongs to LevelState, not to WellController; only its registered name carries the
    // component. Moving the field between classes therefore means changing the pointer here and
    // keeping the string.
    registry.addStatic("WellController.fullCapacity", &LevelState::wellFullCapacity);

    // Goods on the field.
    registry.add<ProductController>("ProductController");
    registry.add<ProductPicture>("ProductPicture");
    registry.add<StoreFeedback>("StoreFeedback");
    registry.add<FactoryController>("FactoryController");
    registry.add<TruckManager>("TruckManager");
    registry.add<TruckLoadPanelController>("TruckLoadPanelController");
    registry.add<TruckSellBtnController>("TruckSellBtnController");
    registry.add<ItemQuantityCounter>("ItemQuantityCounter");
    // Also level state under a component's name: the total is readable here without finding a
    // panel object in the scene.
    registry.addStatic("TruckLoadPanelController.selectedItemsPrice",
                       &LevelState::selectedItemsPrice);
    registry.addStatic("TruckManager.truckLoadPanelIsActive", &LevelState::truckLoadPanelIsActive);

    // Level play and the storehouse.
    registry.add<GameController>("GameController");
    registry.add<PetShop>("PetShop");
    registry.add<ResultPanel>("ResultPanel");
    registry.add<HungerController>("HungerController");
    registry.add<HintHand>("HintHand");
    registry.add<MissionTicks>("MissionTicks");
    registry.add<MissionPillLayout>("MissionPillLayout");
    registry.add<ResultPanelShow>("ResultPanelShow");
    registry.add<ScreenAnchor>("ScreenAnchor");
    registry.add<BannerClearance>("BannerClearance");
    registry.add<StartPanelNotes>("StartPanelNotes");
    registry.add<MissionMark>("MissionMark");
    registry.add<MissionSaleWarning>("MissionSaleWarning");
    registry.add<RewardMoment>("RewardMoment");
    registry.add<ScreenCover>("ScreenCover");
    registry.add<PauseManager>("PauseManager");
    registry.addStatic("PauseManager.isPaused", &LevelState::isPaused);
    // Money is read through a method call and so gets a function of its own instead of a member's
    // address. With no level it writes the amount a new LevelState reports, so the entry is an int
    // in both cases.
    registry.addStatic("GameController.playerMoney", [](const engine::Engine& engine) {
        const LevelState* level = engine.scene().findState<LevelState>();
        return engine::FieldCodec<int>::write(level ? level->money() : LevelState{}.money());
    });
    registry.addStatic("GameController.gameIsFinished", &LevelState::gameIsFinished);
    registry.addStatic("GameController.gameIsWon", &LevelState::gameIsWon);
    registry.addStatic("GameController.isBearInTheScene", &LevelState::isBearInTheScene);
    registry.addStatic("GameController.isDogAvailable", &LevelState::isDogAvailable);
    // These lambdas only pick a value out of the storehouse; finding the level and falling back to
    // defaults is left to addStorehouseValue. Each must work on a default Storehouse too, since
    // that is what it gets outside a level.
    addStorehouseValue(registry, "totalSpace", [](const Storehouse& s) { return s.totalSpace; });
    addStorehouseValue(registry, "freeSpace", [](const Storehouse& s) { return s.freeSpace; });
    addStorehouseValue(registry, "usedSpace", [](const Storehouse& s) { return s.usedSpace; });
    addStorehouseValue(registry, "totalItemsPrice",
                       [](const Storehouse& s) { return s.totalItemsPrice; });
    // The registered name differs from the accessor: what is written is the list of stored items.
    // A lambda with no stated return type returns by value, so the list is copied and stays valid
    // even when it came from the temporary Storehouse.
    addStorehouseValue(registry, "availableProductIDs",
                       [](const Storehouse& s) { return s.items(); });

    // Menus and the career.
    registry.add<InitManager>("InitManager");
    registry.add<MenuController>("MenuController");
    registry.add<CareerMapManager>("CareerMapManager");
    registry.add<CareerLevelSetup>("CareerLevelSetup");
    registry.add<NoEnergyPanel>("NoEnergyPanel");
    registry.add<DailyFarmPanel>("DailyFarmPanel");
    registry.add<DailyFarmMaker>("DailyFarmMaker");
    registry.add<EnergyController>("EnergyController");
    registry.add<MoneyController>("MoneyController");
    registry.add<CreditsController>("CreditsController");
    registry.add<ShopManager>("ShopManager");
    registry.add<FarmController>("FarmController");
    registry.add<IAPManager>("IAPManager");
    registry.add<PurchaseConfirmPanel>("PurchaseConfirmPanel");
    registry.add<MusicPlayer>("MusicPlayer");
    registry.add<SceneMusic>("SceneMusic");
    registry.add<SettingsPanel>("SettingsPanel");
    // Read from the engine's audio instead of a scene's state, so it has an answer in scenes with
    // no level and needs no fallback.
    registry.addStatic("MusicPlayer.globalSoundPlayFlag", [](const engine::Engine& engine) {
        return engine::Value(engine.audio().musicOn());
    });
    // The one value here taken from CareerMapState; the other members registered by address belong
    // to LevelState.
    registry.addStatic("CareerMapManager.userLevelAdvance", &CareerMapState::userLevelAdvance);
    // Adverts, sharing and rating.
    registry.add<AdServiceInitializer>("AdServiceInitializer");
    // Before the menu's own taps, so a hidden video button is never hit.
    registry.add<RewardedVideoButton>("RewardedVideoButton", -10);
    registry.add<AdManager>("AdManager");
    registry.add<SharingSystem>("SharingSystem");
    registry.add<RateUs>("RateUs");

    // The engine's demo scene.
    registry.add<DemoTapCounter>("DemoTapCounter");
    registry.add<DemoBouncer>("DemoBouncer");

    // The art review scene.
    registry.add<GalleryController>("GalleryController");
}

}  // namespace game
