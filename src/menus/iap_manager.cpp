#include "menus/iap_manager.hpp"

#include <algorithm>
#include <limits>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/profile_store.hpp"
#include "engine/saturating.hpp"
#include "engine/scene.hpp"
#include "engine/scene_manager.hpp"
#include "shared/player_profile.hpp"

namespace game {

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
        duplicate_ = true;
        destroy(gameObject());
        return;
    }
    engine().dontDestroyOnLoad(gameObject());
}

void IAPManager::start() {
    if (duplicate_) return;
    if (!IsInitialized()) InitializePurchasing();
}

void IAPManager::onDestroy() {
    if (duplicate_) return;
    if (engine::StoreService* store = engine().store()) store->removeListener(*this);
}

void IAPManager::InitializePurchasing() {
    if (IsInitialized() || initializing_) return;
    engine::StoreService* store = engine().store();
    if (!store) {
        onInitializeFailed(engine::InitializationFailureReason::PurchasingUnavailable);
        return;
    }
    initializing_ = true;
    store->initialize({{eneryid}, {coinid}}, *this);
}

void IAPManager::onInitialized() {
    log().debug("OnInitialized: PASS");
    initializing_ = false;
    m_StoreController = engine().store();
}

void IAPManager::onInitializeFailed(engine::InitializationFailureReason reason) {
    initializing_ = false;
    log().warning(std::string("OnInitializeFailed InitializationFailureReason:") +
                  engine::toString(reason));
}

void IAPManager::BuyProductID(const std::string& productId) {
    if (!IsInitialized()) {
        log().warning("BuyProductID FAIL. Not initialized.");
        return;
    }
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
    const std::string record = kGrantedPrefix + purchase.transactionId;
    if (profile().hasKey(record)) {
        // Delivered again after the grant (the store never heard it was done).
        log().info("Purchase " + purchase.transactionId + " was granted before; nothing more");
        return engine::PurchaseProcessingResult::Complete;
    }
    if (purchase.productId == eneryid) {
        playerEnergy = grant(PlayerProfile::kPlayerEnergy, kEnergyPack, purchase);
        scenes().reloadActive();
        log().debug("20");
    } else if (purchase.productId == coinid) {
        playerMoney = grant(PlayerProfile::kPlayerMoney, kCoinPack, purchase);
        scenes().reloadActive();
        log().debug("1000");
    } else {
        // Not granted, so not consumed: the store keeps it and offers it again.
        log().error("Purchase Failed: unknown product '" + purchase.productId + "' (" +
                    purchase.transactionId + ") left pending with the store");
        return engine::PurchaseProcessingResult::Pending;
    }
    return engine::PurchaseProcessingResult::Complete;
}

int IAPManager::grant(const char* key, int amount, const engine::StorePurchase& purchase) {
    engine::ProfileStore& store = profile();
    // A damaged stored value reads as 0, like the other profile counts.
    const int value =
        std::max(0, engine::saturatingAdd(
                        store.getIntInRange(key, 0, std::numeric_limits<int>::max()), amount));
    engine::ProfileEntry granted{.key = key, .intValue = value};
    engine::ProfileEntry record{.key = kGrantedPrefix + purchase.transactionId, .intValue = 1};
    store.setAll({granted, record});
    return value;
}

void IAPManager::onPurchaseFailed(const engine::StoreProduct& product,
                                  engine::PurchaseFailureReason reason) {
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
