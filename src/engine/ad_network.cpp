/*
 * Handlers sit in one shared list under increasing ids, and each subscription holds a callback
 * that erases its own id. Delivery walks the list in order of registration.
 */
#include "engine/ad_network.hpp"

#include <algorithm>

namespace engine {

AdSubscription& AdSubscription::operator=(AdSubscription&& o) noexcept {
    if (this != &o) {
        if (cancel_) cancel_();
        // Emptying the source leaves one owner of the callback, so it isn't run again when the
        // source is destroyed.
        cancel_ = std::exchange(o.cancel_, nullptr);
    }
    return *this;
}

AdSubscription::~AdSubscription() {
    if (cancel_) cancel_();
}

AdSubscription AdNetwork::subscribe(AdKind kind, AdEventHandler handler) {
    const int id = ++nextId_;
    handlers_->push_back({id, kind, std::move(handler)});
    // A weak pointer lets a late cancel find the list gone and do nothing.
    std::weak_ptr<std::vector<Entry>> list = handlers_;
    return AdSubscription([list, id] {
        if (auto entries = list.lock()) {
            std::erase_if(*entries, [id](const Entry& e) { return e.id == id; });
        }
    });
}

void AdNetwork::deliver(AdKind kind, const std::string& name, const std::string& message) {
    // A copy: a handler may register or drop handlers while this runs.
    const std::vector<Entry> entries = *handlers_;
    for (const Entry& e : entries) {
        if (e.kind != kind) continue;
        // The copy may still hold a handler that an earlier one has just dropped, whose owner may
        // be gone, so the live list decides.
        const bool stillThere = std::any_of(handlers_->begin(), handlers_->end(),
                                            [&e](const Entry& x) { return x.id == e.id; });
        if (stillThere) e.handler(name, message);
    }
}

}  // namespace engine
