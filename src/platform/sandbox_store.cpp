/*
 * Keeps purchases as text records in the profile and reports what happens to them through a queue
 * of events. A purchase is refused, answered at once by the confirm callback, or left waiting for
 * answer; an outcome is queued by apply or fail rather than told to the listener directly. deliver
 * empties the queue into the listener, and moves a purchase from the pending record to the
 * completed one when the listener calls it complete. Purchases are accepted only after initialize
 * has been called and its event delivered.
 */
#include "platform/sandbox_store.hpp"

#include <algorithm>
#include <limits>
#include <sstream>

#include "engine/profile_store.hpp"
#include "platform/platform_log.hpp"

namespace platform {

using engine::PurchaseFailureReason;
using engine::StoreProduct;
using engine::StorePurchase;

SandboxStore::SandboxStore(engine::ProfileStore& profile, Confirm confirm)
    : profile_(profile), confirm_(std::move(confirm)) {}

SandboxStore::SandboxStore(engine::ProfileStore& profile, const PlatformLog& log, Confirm confirm)
    : profile_(profile), confirm_(std::move(confirm)), log_(&log) {}

void SandboxStore::initialize(const std::vector<StoreProduct>& products,
                              engine::StoreListener& listener) {
    products_ = products;
    // The listener is held by pointer and not owned, so it has to be taken out with removeListener
    // before it is destroyed.
    listener_ = &listener;
    // Goes in ahead of the pending purchases below, so the listener hears that the store has
    // started before it is handed any of them.
    events_.push_back({Event::Kind::Initialized, {}, {}, {}});
    // What an earlier run bought but never had granted comes again.
    for (const StorePurchase& p : pendingPurchases()) {
        events_.push_back({Event::Kind::Purchased, p, {}, {}});
    }
}

void SandboxStore::removeListener(engine::StoreListener& listener) {
    // A listener that has already been replaced changes nothing here, so its late removal cannot
    // silence the current one.
    if (listener_ != &listener) return;
    listener_ = nullptr;
    initialized_ = false;
    // Dropping undelivered purchase events loses no purchase: their records stay pending in the
    // profile, and the next initialize queues them again.
    events_.clear();
}

const StoreProduct* SandboxStore::product(const std::string& id) const {
    auto it = std::find_if(products_.begin(), products_.end(),
                           [&id](const StoreProduct& p) { return p.id == id; });
    // Points into products_, so the result holds only until the next initialize replaces the list.
    return it == products_.end() ? nullptr : &*it;
}

void SandboxStore::purchase(const std::string& productId) {
    const StoreProduct* known = product(productId);
    if (!initialized_ || !known) {
        // A failure event has to carry a product, so an unknown id gets a makeshift one built from
        // the id itself. Not being started takes precedence over the id being unknown when the
        // reason is chosen.
        fail(known ? *known : StoreProduct{productId, productId, false},
             initialized_ ? PurchaseFailureReason::ProductUnavailable
                          : PurchaseFailureReason::PurchasingUnavailable);
        return;
    }
    if (waiting_) {
        fail(*known, PurchaseFailureReason::ExistingPurchasePending);
        return;
    }
    // Without a confirm callback, or when it returns nothing, the product is parked in waiting_
    // until answer is called.
    std::optional<Answer> now = confirm_ ? confirm_(*known) : std::nullopt;
    if (now) {
        apply(*known, *now);
    } else {
        waiting_ = *known;
    }
}

bool SandboxStore::answer(Answer answer) {
    if (!waiting_) return false;
    // Copied because the reset destroys the stored product; with waiting_ already empty, one
    // purchase cannot be answered twice.
    const StoreProduct product = *waiting_;
    waiting_.reset();
    apply(product, answer);
    return true;
}

void SandboxStore::answerPurchase(engine::PurchaseAnswer answer) {
    switch (answer) {
        case engine::PurchaseAnswer::Buy:
            this->answer(Answer::Complete);
            return;
        case engine::PurchaseAnswer::Cancel:
            this->answer(Answer::Cancel);
            return;
        case engine::PurchaseAnswer::Decline:
            this->answer(Answer::Fail);
            return;
    }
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
    // The id and the pending record go in one write: a crash leaves either
    // nothing bought or a pending purchase, never a purchase without a record.
    std::optional<StorePurchase> bought;
    // The pending list is read inside the transaction, so the number chosen and the list written
    // back come from the same state of the profile.
    const bool stored = profile_.transaction([&] {
        std::vector<StorePurchase> pending = pendingPurchases();
        const std::int64_t next = nextTransactionNumber(pending);
        if (next >= std::numeric_limits<int>::max()) return false;  // never reuse an id
        bought = StorePurchase{product.id, kTransactionPrefix + std::to_string(next)};
        pending.push_back(*bought);
        // The cast cannot overflow: next is below the largest int here, so next + 1 is at most
        // that value.
        profile_.setInt(kNextIdKey, static_cast<int>(next + 1));
        write(kPendingKey, pending);
        return true;
    });
    // The transaction's result decides, not bought, which may already be filled in when the write
    // itself fails.
    if (!stored) {
        if (log_) {
            log_->error("sandbox store: the purchase of \"" + product.id +
                        "\" could not be recorded; nothing was bought");
        }
        fail(product, PurchaseFailureReason::Unknown);
        return;
    }
    events_.push_back({Event::Kind::Purchased, *bought, {}, {}});
}

// Transaction ids never repeat: the next number lies beyond every id the
// store still records, whatever the stored counter says (missing, damaged,
// or behind because its write was lost).
std::int64_t SandboxStore::nextTransactionNumber(const std::vector<StorePurchase>& pending) const {
    // Starts from the stored counter, or 1 if that is lower, and is then raised past the recorded
    // ids. With a counter of 3 and a pending sandbox-7, the result is 8.
    std::int64_t next = std::max(1, profile_.getInt(kNextIdKey));
    auto beyond = [&next](const std::vector<StorePurchase>& purchases) {
        for (const StorePurchase& p : purchases) {
            if (p.transactionId.rfind(kTransactionPrefix, 0) != 0) continue;
            const std::string digits =
                p.transactionId.substr(std::string(kTransactionPrefix).size());
            // Ids that are not plain digits after the prefix are passed over. Ten digits at most
            // always fit in 64 bits, so stoll cannot throw; a number too large for an int is
            // caught later by apply.
            if (digits.empty() || digits.size() > 10 ||
                digits.find_first_not_of("0123456789") != std::string::npos)
                continue;
            next = std::max<std::int64_t>(next, std::stoll(digits) + 1);
        }
    };
    beyond(pending);
    beyond(completedPurchases());
    return next;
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
    // Moves the newest completed purchase back to pending under its old transaction id, so the
    // listener can recognise it as one it has seen. Both lists change in one transaction, and the
    // event waits for the next deliver.
    std::optional<StorePurchase> again;
    profile_.transaction([&] {
        std::vector<StorePurchase> completed = completedPurchases();
        if (completed.empty()) return false;
        again = completed.back();
        completed.pop_back();
        std::vector<StorePurchase> pending = pendingPurchases();
        pending.push_back(*again);
        write(kCompletedKey, completed);
        write(kPendingKey, pending);
        return true;
    });
    if (!again) return false;
    events_.push_back({Event::Kind::Purchased, *again, {}, {}});
    return true;
}

void SandboxStore::deliver() {
    // The listener is tested again on each turn because a callback may remove it. Events that a
    // callback queues are delivered in this same loop.
    while (!events_.empty() && listener_) {
        // Copied and popped before the callback runs, since a callback that calls removeListener
        // clears the queue and would destroy a referenced event.
        const Event event = events_.front();
        events_.pop_front();
        switch (event.kind) {
            case Event::Kind::Initialized:
                // Set before the call, so the listener can already purchase from inside
                // onInitialized.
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
                // Consumed in one write; if it is lost the purchase comes again
                // and the game, which recorded the grant, only acknowledges it.
                profile_.transaction([&] {
                    // Read afresh after the callback, which may itself have changed the records.
                    // Matching on the transaction id removes this purchase only, not another of
                    // the same product.
                    std::vector<StorePurchase> pending = pendingPurchases();
                    std::erase_if(pending, [&event](const StorePurchase& p) {
                        return p.transactionId == event.purchase.transactionId;
                    });
                    std::vector<StorePurchase> completed = completedPurchases();
                    completed.push_back(event.purchase);
                    // New entries go at the back, so the front is the oldest: the 21st completed
                    // purchase pushes out the first.
                    if (completed.size() > kCompletedKept) completed.erase(completed.begin());
                    write(kPendingKey, pending);
                    write(kCompletedKey, completed);
                    return true;
                });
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
        // Lines with no space, or with nothing on one side of it, are skipped. Only the first
        // space divides, so "sandbox-3 big pack" gives the id sandbox-3 and the product "big
        // pack".
        if (space == std::string::npos || space == 0 || space + 1 == line.size()) continue;
        out.push_back({line.substr(space + 1), line.substr(0, space)});
    }
    return out;
}

// Replaces the whole record under the key, so callers pass the full list and not just what
// changed.
void SandboxStore::write(const char* key, const std::vector<StorePurchase>& purchases) {
    std::string text;
    for (const StorePurchase& p : purchases) text += p.transactionId + " " + p.productId + "\n";
    profile_.setString(key, text);
}

}  // namespace platform
