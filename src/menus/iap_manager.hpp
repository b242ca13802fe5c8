// The one purchase manager of the run: registers the energy and coin packs
// with the store, starts purchases and grants a completed one exactly once.
// It survives scene loads; a second copy (a scene that carries one too)
// removes itself and the first keeps its state.
#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/refs.hpp"
#include "engine/store_service.hpp"

namespace game {

class IAPManager final : public engine::Component, public engine::StoreListener {
public:
    static void describe(engine::Fields<IAPManager>& f) {
        f.field("playerMoney", &IAPManager::playerMoney)
            .field("playerEnergy", &IAPManager::playerEnergy);
    }

    static constexpr int kEnergyPack = 20;
    static constexpr int kCoinPack = 1000;
    // A granted purchase is recorded under this prefix and its transaction id.
    static constexpr const char* kGrantedPrefix = "grantedPurchase.";

    // The live manager of the run (the first one made that still exists), or null.
    static IAPManager* live(const engine::Scene& scene);

    const std::string eneryid = "coin.energy1";
    const std::string coinid = "coin.coin";
    int playerMoney = 0;   // what the last coin grant wrote
    int playerEnergy = 0;  // what the last energy grant wrote

    // Keeps the first manager and removes a newcomer.
    void awake() override;
    // The surviving manager starts the store.
    void start() override;
    void onDestroy() override;

    void InitializePurchasing();
    bool IsInitialized() const { return m_StoreController != nullptr; }
    void BuyProductID(const std::string& productId);
    void Buyenergy() { BuyProductID(eneryid); }
    void Buycoin() { BuyProductID(coinid); }
    // The strings key of a pack's name (what the store shows the player); null
    // for a product that is not one of the packs.
    const char* titleKey(const std::string& productId) const;
    void RestorePurchases();

    void onInitialized() override;
    void onInitializeFailed(engine::InitializationFailureReason reason) override;
    engine::PurchaseProcessingResult processPurchase(
        const engine::StorePurchase& purchase) override;
    void onPurchaseFailed(const engine::StoreProduct& product,
                          engine::PurchaseFailureReason reason) override;

private:
    engine::StoreService* m_StoreController = nullptr;  // set once the store answers
    bool duplicate_ = false;
    bool initializing_ = false;
};

}  // namespace game
