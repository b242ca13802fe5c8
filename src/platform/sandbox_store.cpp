#include "platform/sandbox_store.hpp"

#include <algorithm>
#include <limits>
#include <sstream>

#include "engine/profile_store.hpp"

namespace platform {

using engine::PurchaseFailureReason;
using engine::StoreProduct;
using engine::StorePurchase;

SandboxStore::SandboxStore(engine::ProfileStore& profile, Confirm confirm)
    : profile_(profile), confirm_(std::move(confirm)) {}

void SandboxStore::initialize(const std::vector<StoreProduct>& products,
                              engine::StoreListener& listener) {
    products_ = products;
    listener_ = &listener;
    events_.push_back({Event::Kind::Initialized, {}, {}, {}});
    // What an earlier run bought but never had granted comes again.
    for (const StorePurchase& p : pendingPurchases()) {
        events_.push_back({Event::Kind::Purchased, p, {}, {}});
    }
}

void SandboxStore::removeListener(engine::StoreListener& listener) {
    if (listener_ != &listener) return;
    listener_ = nullptr;
    initialized_ = false;
    events_.clear();
}

const StoreProduct* SandboxStore::product(const std::string& id) const {
    auto it = std::find_if(products_.begin(), products_.end(),
                           [&id](const StoreProduct& p) { return p.id == id; });
    return it == products_.end() ? nullptr : &*it;
}

void SandboxStore::purchase(const std::string& productId) {
    const StoreProduct* known = product(productId);
    if (!initialized_ || !known) {
        fail(known ? *known : StoreProduct{productId, productId, false},
             initialized_ ? PurchaseFailureReason::ProductUnavailable
                          : PurchaseFailureReason::PurchasingUnavailable);
        return;
    }
    if (waiting_) {
        fail(*known, PurchaseFailureReason::ExistingPurchasePending);
        return;
    }
    std::optional<Answer> now = confirm_ ? confirm_(*known) : std::nullopt;
    if (now) {
        apply(*known, *now);
    } else {
        waiting_ = *known;
    }
}

bool SandboxStore::answer(Answer answer) {
    if (!waiting_) return false;
    const StoreProduct product = *waiting_;
    waiting_.reset();
    apply(product, answer);
    return true;
}

void SandboxStore::apply(const StoreProduct& product, Answer answer) {
    switch (answer) {
        case Answer::Cancel:
            fail(product, PurchaseFailureReason::UserCancelled);
            return;
        case Answer::Fail:
            fail(product, PurchaseFailureReason::PaymentDeclined);
            return;
        case Answer::Complete:
            break;
    }
    // The number is taken from the profile so ids stay unique across runs.
    int next = profile_.getInt(kNextIdKey);
    if (next < 1 || next == std::numeric_limits<int>::max()) next = 1;
    StorePurchase bought{product.id, "sandbox-" + std::to_string(next)};
    profile_.setInt(kNextIdKey, next + 1);
    std::vector<StorePurchase> pending = pendingPurchases();
    pending.push_back(bought);
    write(kPendingKey, pending);
    events_.push_back({Event::Kind::Purchased, bought, {}, {}});
}

void SandboxStore::fail(const StoreProduct& product, PurchaseFailureReason reason) {
    events_.push_back({Event::Kind::Failed, {}, product, reason});
}

std::string SandboxStore::answerByName(const std::string& name) {
    if (name == "redeliver") return redeliver() ? "" : "no completed purchase to deliver again";
    const Answer a = name == "complete" ? Answer::Complete
                     : name == "cancel" ? Answer::Cancel
                                        : Answer::Fail;
    return answer(a) ? "" : "no purchase is waiting for an answer";
}

bool SandboxStore::redeliver() {
    std::vector<StorePurchase> completed = completedPurchases();
    if (completed.empty()) return false;
    const StorePurchase again = completed.back();
    completed.pop_back();
    write(kCompletedKey, completed);
    std::vector<StorePurchase> pending = pendingPurchases();
    pending.push_back(again);
    write(kPendingKey, pending);
    events_.push_back({Event::Kind::Purchased, again, {}, {}});
    return true;
}

void SandboxStore::deliver() {
    while (!events_.empty() && listener_) {
        const Event event = events_.front();
        events_.pop_front();
        switch (event.kind) {
            case Event::Kind::Initialized:
                initialized_ = true;
                listener_->onInitialized();
                break;
            case Event::Kind::Failed:
                listener_->onPurchaseFailed(event.product, event.reason);
                break;
            case Event::Kind::Purchased: {
                if (listener_->processPurchase(event.purchase) !=
                    engine::PurchaseProcessingResult::Complete) {
                    break;  // stays pending, to come again on the next start
                }
                std::vector<StorePurchase> pending = pendingPurchases();
                std::erase_if(pending, [&event](const StorePurchase& p) {
                    return p.transactionId == event.purchase.transactionId;
                });
                write(kPendingKey, pending);
                std::vector<StorePurchase> completed = completedPurchases();
                completed.push_back(event.purchase);
                if (completed.size() > kCompletedKept) completed.erase(completed.begin());
                write(kCompletedKey, completed);
                break;
            }
        }
    }
}

std::vector<StorePurchase> SandboxStore::pendingPurchases() const {
    return read(kPendingKey);
}

std::vector<StorePurchase> SandboxStore::completedPurchases() const {
    return read(kCompletedKey);
}

// One purchase a line: "<transaction id> <product id>".
std::vector<StorePurchase> SandboxStore::read(const char* key) const {
    std::vector<StorePurchase> out;
    std::istringstream in(profile_.getString(key));
    for (std::string line; std::getline(in, line);) {
        const auto space = line.find(' ');
        if (space == std::string::npos || space == 0 || space + 1 == line.size()) continue;
        out.push_back({line.substr(space + 1), line.substr(0, space)});
    }
    return out;
}

void SandboxStore::write(const char* key, const std::vector<StorePurchase>& purchases) {
    std::string text;
    for (const StorePurchase& p : purchases) text += p.transactionId + " " + p.productId + "\n";
    profile_.setString(key, text);
}

}  // namespace platform
