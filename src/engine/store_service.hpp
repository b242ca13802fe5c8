// The platform's in-app store of consumable products. Every answer comes
// later, on the main thread (the engine calls deliver() once a frame), through
// the listener handed to initialize(). A completed purchase stays pending with
// the store until its listener reports it complete, so one the game could not
// grant is delivered again (on the next start, or after a crash).
#pragma once

#include <string>
#include <vector>

namespace engine {

struct StoreProduct {
    std::string id;               // the game's product id, e.g. "coin.coin"
    std::string storeSpecificId;  // the store's own name for it; the id when empty
    bool availableToPurchase = true;
    std::string title;  // what the player is shown, e.g. "Coin pack: 1000 coins"
};

// The player's answer to a purchase the game itself asks about.
enum class PurchaseAnswer { Buy, Cancel, Decline };

struct StorePurchase {
    std::string productId;
    std::string transactionId;  // unique per purchase; a redelivery repeats it
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    UserCancelled,
    PaymentDeclined,
    Unknown
};
const char* toString(InitializationFailureReason reason);
const char* toString(PurchaseFailureReason reason);

// What the listener did with a delivered purchase.
enum class PurchaseProcessingResult {
    Complete,  // granted (or known to be granted): the store may consume it
    Pending,   // not granted: the store keeps it and delivers it again later
};

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void onInitialized() = 0;
    virtual void onInitializeFailed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult processPurchase(const StorePurchase& purchase) = 0;
    virtual void onPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
};

class StoreService {
public:
    virtual ~StoreService() = default;
    // Registers consumable products; the listener hears onInitialized or
    // onInitializeFailed once, and then any purchases still pending.
    virtual void initialize(const std::vector<StoreProduct>& products, StoreListener& listener) = 0;
    // The listener is going away: nothing more is delivered to it.
    virtual void removeListener(StoreListener& listener) = 0;
    // A registered product, or null.
    virtual const StoreProduct* product(const std::string& id) const = 0;
    // Starts buying a registered product; the answer comes through the listener.
    virtual void purchase(const std::string& productId) = 0;
    // Hands the answers due to the listener; called by the engine once a frame.
    virtual void deliver() = 0;

    // A store with no screens of its own (the sandbox) leaves it to the game
    // to ask the player: the product whose purchase waits for the player's
    // answer, or null. A store that asks by itself never has one.
    virtual const StoreProduct* awaitingAnswer() const { return nullptr; }
    // The player's answer to the purchase awaiting one; nothing when none waits.
    virtual void answerPurchase(PurchaseAnswer /*answer*/) {}
};

}  // namespace engine
