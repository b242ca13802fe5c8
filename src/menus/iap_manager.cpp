/*
 * Keeps one purchase manager alive across scenes, brings the store up and adds what was bought to
 * the profile. BuyProductID only asks the store to begin; the goods are given in processPurchase,
 * which the store calls with the purchase, and whose answer tells it whether the matter is closed
 * (Complete) or must stay open (Pending). Each grant is recorded under its transaction id, so the
 * same purchase can arrive more than once. Buying works only after the store has reported that it
 * is initialized.
 */
#include "menus/iap_manager.hpp"

#include "effects/reward_moment.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/profile_store.hpp"
#include "engine/scene.hpp"
#include "engine/scene_manager.hpp"
#include "engine/strings.hpp"
#include "menus/purchase_confirm_panel.hpp"
#include "shared/grant_shown.hpp"
#include "shared/player_profile.hpp"

namespace game {

// Passes over destroyed objects and managers marked as duplicates, so one that is on its way out
// is not taken for the live one.
IAPManager* IAPManager::live(const engine::Scene& scene) {
    for (const auto& object : scene.objects()) {
        if (object->isDestroyed()) continue;
        auto* manager = object->getComponent<IAPManager>();
        if (manager && !manager->duplicate_) return manager;
    }
    return nullptr;
}

void IAPManager::awake() {
    if (IAPManager* first = live(scene()); first && first != this) {
        // Set before the destroy call because start and onDestroy look at it: a duplicate must
        // neither start the store nor take a listener off it.
        duplicate_ = true;
        destroy(gameObject());
        return;
    }
    engine().dontDestroyOnLoad(gameObject());
    // A store without screens of its own asks the player through the game.
    if (!getComponent<PurchaseConfirmPanel>()) gameObject().addComponent<PurchaseConfirmPanel>();
}

void IAPManager::start() {
    if (duplicate_) return;
    if (!IsInitialized()) InitializePurchasing();
}

void IAPManager::onDestroy() {
    if (duplicate_) return;
    // The store was given a reference to this manager in InitializePurchasing, and it must not
    // call a destroyed one.
    if (engine::StoreService* store = engine().store()) store->removeListener(*this);
}

void IAPManager::InitializePurchasing() {
    // Covers both a store that is up and one still starting, so repeated calls lead to one
    // initialize at a time.
    if (IsInitialized() || initializing_) return;
    engine::StoreService* store = engine().store();
    if (!store) {
        onInitializeFailed(engine::InitializationFailureReason::PurchasingUnavailable);
        return;
    }
    // Raised before the call: if the store answers from inside initialize, the callback's reset to
    // false is the last word.
    initializing_ = true;
    store->initialize({{.id = eneryid, .title = strings().text(titleKey(eneryid))},
                       {.id = coinid, .title = strings().text(titleKey(coinid))}},
                      *this);
}

// Null for any id but the two sold here, so a caller with another id has to check.
const char* IAPManager::titleKey(const std::string& productId) const {
    if (productId == eneryid) return "store.energyPack";
    if (productId == coinid) return "store.coinPack";
    return nullptr;
}

void IAPManager::onInitialized() {
    log().debug("OnInitialized: PASS");
    initializing_ = false;
    m_StoreController = engine().store();
}

void IAPManager::onInitializeFailed(engine::InitializationFailureReason reason) {
    // Lowered so that a later InitializePurchasing can try again.
    initializing_ = false;
    log().warning(std::string("OnInitializeFailed InitializationFailureReason:") +
                  engine::toString(reason));
}

void IAPManager::BuyProductID(const std::string& productId) {
    if (!IsInitialized()) {
        log().warning("BuyProductID FAIL. Not initialized.");
        return;
    }
    // The product may be null for an id the store does not know; that and a product not for sale
    // end in the same warning.
    const engine::StoreProduct* product = m_StoreController->product(productId);
    if (product && product->availableToPurchase) {
        log().info("Purchasing product asychronously: '" + product->id + "'");
        m_StoreController->purchase(product->id);
    } else {
        log().warning(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available "
            "for purchase");
    }
}

engine::PurchaseProcessingResult IAPManager::processPurchase(
    const engine::StorePurchase& purchase) {
    // The product id picks the profile entry to raise; null marks a product this game cannot
    // grant.
    const char* key = purchase.productId == eneryid  ? PlayerProfile::kPlayerEnergy
                      : purchase.productId == coinid ? PlayerProfile::kPlayerMoney
                                                     : nullptr;
    if (!key) {
        // Not granted, so not consumed: the store keeps it and offers it again.
        log().error("Purchase Failed: unknown product '" + purchase.productId + "' (" +
                    purchase.transactionId + ") left pending with the store");
        return engine::PurchaseProcessingResult::Pending;
    }
    // Compares pointers, not text, which works because key was set from this same constant just
    // above.
    const bool energy = key == PlayerProfile::kPlayerEnergy;
    const int amount = energy ? kEnergyPack : kCoinPack;
    int value = 0;
    // The count and the record that it was granted go in one write, read and
    // checked inside it: a redelivery, a crash or a second copy cannot grant twice.
    switch (profile().grantOnce(kGrantedPrefix + purchase.transactionId, key, amount, &value)) {
        case engine::ProfileStore::Grant::NotStored:
            // Acknowledged only once the grant is kept: the store delivers it again.
            log().error("Purchase " + purchase.transactionId +
                        " could not be saved; the store keeps it to deliver again");
            return engine::PurchaseProcessingResult::Pending;
        case engine::ProfileStore::Grant::AlreadyGranted:
            // Delivered again after the grant (the store never heard it was done).
            log().info("Purchase " + purchase.transactionId + " was granted before; nothing more");
            return engine::PurchaseProcessingResult::Complete;
        case engine::ProfileStore::Grant::Granted:
            break;
    }
    (energy ? playerEnergy : playerMoney) = value;
    // Reached only after a new grant: a redelivered purchase has returned above and brings no
    // second celebration. The request comes before showGrant, which may reload the scene.
    RewardMoment::request(scene(), energy ? RewardKind::Energy : RewardKind::Coins);
    showGrant(engine());
    log().debug(std::to_string(amount));
    return engine::PurchaseProcessingResult::Complete;
}

void IAPManager::onPurchaseFailed(const engine::StoreProduct& product,
                                  engine::PurchaseFailureReason reason) {
    // The store's own id is preferred for the log, with the game's id where the store gave none.
    // There is nothing to undo here, since goods are granted only in processPurchase.
    const std::string& id = product.storeSpecificId.empty() ? product.id : product.storeSpecificId;
    log().warning("OnPurchaseFailed: FAIL. Product: '" + id +
                  "', PurchaseFailureReason: " + engine::toString(reason));
}

void IAPManager::RestorePurchases() {
    if (!IsInitialized()) {
        log().warning("RestorePurchases FAIL. Not initialized.");
        return;
    }
    // Only Apple's stores restore consumables; this game runs elsewhere.
    log().warning("RestorePurchases FAIL. Not supported on this platform. Current = Linux");
}

}  // namespace game
