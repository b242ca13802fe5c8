// A store that moves no money, for the desktop, the browser and headless
// runs. Each purchase is confirmed, cancelled or failed by whoever answers
// it: the player on the game's own confirmation panel, or in a headless run
// a `store` script line (or a tap on that panel).
// Like a real store it keeps its purchases in the profile database: a purchase
// stays pending until the game reports it complete, so one the game did not
// grant is delivered again when the store next starts. redeliver() repeats
// the last completed purchase, as a store does after a crash between the
// grant and its acknowledgement.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/store_service.hpp"

namespace engine {
class ProfileStore;
}

namespace platform {

class PlatformLog;

class SandboxStore final : public engine::StoreService {
public:
    enum class Answer { Complete, Cancel, Fail };
    // Asks for an answer at once (the desktop dialog); nothing means the
    // purchase waits for answer().
    using Confirm = std::function<std::optional<Answer>(const engine::StoreProduct&)>;

    // Profile keys of the sandbox's own records.
    static constexpr const char* kPendingKey = "sandboxStore.pending";
    static constexpr const char* kCompletedKey = "sandboxStore.completed";
    static constexpr const char* kNextIdKey = "sandboxStore.nextTransaction";
    static constexpr std::size_t kCompletedKept = 20;
    static constexpr const char* kTransactionPrefix = "sandbox-";

    explicit SandboxStore(engine::ProfileStore& profile, Confirm confirm = {});
    // Says in the log why a purchase could not be recorded.
    SandboxStore(engine::ProfileStore& profile, const PlatformLog& log, Confirm confirm = {});

    void initialize(const std::vector<engine::StoreProduct>& products,
                    engine::StoreListener& listener) override;
    void removeListener(engine::StoreListener& listener) override;
    const engine::StoreProduct* product(const std::string& id) const override;
    void purchase(const std::string& productId) override;
    void deliver() override;
    const engine::StoreProduct* awaitingAnswer() const override {
        return waiting_ ? &*waiting_ : nullptr;
    }
    void answerPurchase(engine::PurchaseAnswer answer) override;

    // Answers the purchase waiting for one; false when none waits.
    bool answer(Answer answer);
    // Delivers the last completed purchase again; false when there is none.
    bool redeliver();
    bool purchaseWaiting() const { return waiting_.has_value(); }
    // The answer a `store` script line names ("complete", "cancel", "fail",
    // "redeliver"); returns why it cannot be given now, or "".
    std::string answerByName(const std::string& answer);

    // The purchases the store still holds, oldest first.
    std::vector<engine::StorePurchase> pendingPurchases() const;
    std::vector<engine::StorePurchase> completedPurchases() const;

private:
    struct Event {
        enum class Kind { Initialized, Purchased, Failed } kind;
        engine::StorePurchase purchase;  // Purchased
        engine::StoreProduct product;    // Failed
        engine::PurchaseFailureReason reason = engine::PurchaseFailureReason::Unknown;
    };
    void apply(const engine::StoreProduct& product, Answer answer);
    void fail(const engine::StoreProduct& product, engine::PurchaseFailureReason reason);
    std::vector<engine::StorePurchase> read(const char* key) const;
    std::int64_t nextTransactionNumber(const std::vector<engine::StorePurchase>& pending) const;
    void write(const char* key, const std::vector<engine::StorePurchase>& purchases);

    engine::ProfileStore& profile_;
    Confirm confirm_;
    const PlatformLog* log_ = nullptr;
    std::vector<engine::StoreProduct> products_;
    engine::StoreListener* listener_ = nullptr;
    bool initialized_ = false;
    std::optional<engine::StoreProduct> waiting_;
    std::deque<Event> events_;
};

}  // namespace platform
