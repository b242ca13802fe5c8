/*
 * Keeps the whole profile in memory as JSON and writes it back as one stored item. Opening reads
 * the item and adopts its values, sets a damaged text aside, or stops keeping. Getters then answer
 * from memory; setters change memory and call store(), unless a transaction is open, which stores
 * once at its end. store() first compares the item with lastStored_, the text this tab last read
 * or wrote, and stops keeping when they differ. Once keeping has stopped, play goes on from memory
 * alone.
 */
#include "platform/web/web_profile_store.hpp"

#include <chrono>
#include <limits>
#include <optional>

#include "platform/platform_log.hpp"
#include "platform/web/browser_storage.hpp"

namespace platform {

namespace {

using nlohmann::json;

const char* const kNotKept = "Progress is not being kept: ";

// Why a stored item is not a profile of this format; empty when it is.
std::string shapeProblem(const json& doc) {
    if (!doc.is_object()) return "it is not a JSON object";
    auto format = doc.find("format");
    if (format == doc.end() || !format->is_number_integer()) return "it has no \"format\"";
    auto values = doc.find("values");
    // Only the container is checked; a wrong entry inside it does not condemn the profile, and
    // getInt reports it when it is read.
    if (values == doc.end() || !values->is_object()) return "it has no \"values\" object";
    return {};
}

}  // namespace

WebProfileStore::WebProfileStore(std::unique_ptr<BrowserStorage> storage, const PlatformLog& log)
    : storage_(std::move(storage)), log_(log) {
    open();
}

WebProfileStore::~WebProfileStore() = default;

void WebProfileStore::open() {
    std::optional<std::string> text;
    if (storage_->read(kItemKey, text) != BrowserStorage::Status::Ok) {
        stopKeeping("this browser does not let the game store data in " + storage_->where() +
                    " (private mode or storage turned off)");
        return;
    }
    if (!text) return;  // a new player
    json doc = json::parse(*text, nullptr, false);
    std::string problem = doc.is_discarded() ? "it is not JSON" : shapeProblem(doc);
    if (!problem.empty()) {
        setAside(*text, problem);
        return;
    }
    const auto format = doc["format"].get<std::int64_t>();
    if (format != kFormat) {
        // A newer game wrote it: replacing it would lose what that game keeps.
        stopKeeping("the profile in " + storage_->where() + " has format " +
                    std::to_string(format) + ", which this version of the game cannot read; " +
                    "it is left as it is");
        return;
    }
    values_ = std::move(doc["values"]);
    // The raw text, not a new dump: store() compares it byte for byte, and the same JSON spaced
    // differently would look like another tab's write.
    lastStored_ = *text;
}

void WebProfileStore::setAside(const std::string& text, const std::string& problem) {
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // Two copies made in one second share this base; the second gets "-2" added, the next "-3".
    const std::string base = std::string(kItemKey) + ".damaged-" + std::to_string(now);
    std::string aside = base;
    // Never over an earlier set-aside copy: that would lose it.
    for (int n = 2;; ++n) {
        std::optional<std::string> existing;
        if (storage_->read(aside, existing) != BrowserStorage::Status::Ok) break;
        if (!existing) break;
        aside = base + "-" + std::to_string(n);
    }
    const std::string damaged =
        "the profile in " + storage_->where() + " is damaged (" + problem + ")";
    // The copy comes before the item is replaced, so a failure here leaves the only text where it
    // was.
    if (storage_->write(aside, text) != BrowserStorage::Status::Ok) {
        stopKeeping(damaged + " and could not be copied aside; it is left as it is");
        return;
    }
    setAsideKey_ = aside;
    // Leaving the damaged item in place would set it aside again on every start.
    const std::string fresh = json{{"format", kFormat}, {"values", json::object()}}.dump();
    if (storage_->write(kItemKey, fresh) != BrowserStorage::Status::Ok) {
        stopKeeping(damaged + "; it was copied to \"" + aside +
                    "\" but a fresh profile cannot be stored");
        return;
    }
    // values_ is still the empty object it began as, which matches the fresh item. lastStored_ has
    // to follow, or the first store() would take the fresh item for another tab's write.
    lastStored_ = fresh;
    log_.error(damaged + "; copied it to \"" + aside + "\" and started a fresh profile");
}

void WebProfileStore::stopKeeping(const std::string& why) {
    keeping_ = false;
    // The first reason stays for the player; nothing sets keeping_ back to true.
    if (writeProblem_.empty()) writeProblem_ = kNotKept + why;
    log_.error(writeProblem_);
}

const json* WebProfileStore::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &*it;
}

void WebProfileStore::reportBadValue(const std::string& key, const std::string& why) const {
    log_.warning("profile in " + storage_->where() + ": the value of \"" + key + "\", " + why +
                 "; it is kept as it is, never written over, and this session plays on with 0");
}

int WebProfileStore::getInt(const std::string& key) const {
    if (auto held = heldNumber(key)) return static_cast<int>(*held);
    const json* v = find(key);
    if (!v) return 0;
    if (v->is_object() && v->contains("s")) {
        reportOnce(key, v->find("s")->dump() + " is text, not a whole number");
        return 0;
    }
    if (!v->is_object()) {
        reportOnce(key, v->dump() + " is not a value this game wrote");
        return 0;
    }
    auto i = v->find("i");
    if (i != v->end() && i->is_number_integer()) {
        // Read into 64 bits first, so a number out of range is noticed and not cut: 2147483648 is
        // one past the limit, so it is reported and reads as 0.
        const auto n = i->get<std::int64_t>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            return static_cast<int>(n);
        reportOnce(key, std::to_string(n) + " does not fit a 32-bit integer");
        return 0;
    }
    reportOnce(key, (i == v->end() ? v->dump() : i->dump()) + " is not a whole number");
    return 0;
}

std::string WebProfileStore::getString(const std::string& key) const {
    if (auto held = heldText(key)) return *held;
    const json* v = find(key);
    // Unlike getInt, a value of the wrong kind gives an empty string without a report.
    if (!v || !v->is_object()) return {};
    auto s = v->find("s");
    return s != v->end() && s->is_string() ? s->get<std::string>() : std::string();
}

bool WebProfileStore::hasKey(const std::string& key) const {
    return find(key) != nullptr;
}

std::vector<engine::ProfileEntry> WebProfileStore::entries() const {
    std::vector<engine::ProfileEntry> out;
    for (const auto& [key, v] : values_.items()) {
        engine::ProfileEntry e;
        e.key = key;
        // Having "s" alone decides the kind; everything else, even a malformed value, goes through
        // getInt, which reports what it cannot read.
        e.isString = v.is_object() && v.contains("s");
        if (e.isString) {
            e.stringValue = getString(key);
        } else {
            e.intValue = getInt(key);
        }
        out.push_back(std::move(e));
    }
    return out;  // a JSON object keeps its keys sorted
}

void WebProfileStore::setInt(const std::string& key, int value) {
    // When holdsNumber takes the value, neither values_ nor the stored item changes.
    if (holdsNumber(key, value)) return;
    values_[key] = json{{"i", value}};
    if (holding_ == 0) store();
}

void WebProfileStore::setString(const std::string& key, const std::string& value) {
    if (holdsText(key, value)) return;
    values_[key] = json{{"s", value}};
    if (holding_ == 0) store();
}

bool WebProfileStore::transaction(const std::function<bool()>& change) {
    // A full copy at each level of nesting: when an inner change returns false only its own writes
    // are undone, and the outer one's earlier writes stay.
    const json before = values_;
    ++holding_;
    const bool wanted = change();
    --holding_;
    if (!wanted) {
        values_ = before;
        return false;
    }
    // An inner transaction's writes go out with the outer one's.
    if (holding_ > 0 || store()) return true;
    // The store failed: this also undoes inner transactions that had already returned true.
    values_ = before;
    return false;
}

// The call that stops keeping returns false, so its transaction is rolled back. Later calls return
// true at once, and their changes live in memory.
bool WebProfileStore::store() {
    // A page that already plays from memory (the player was told) keeps doing so.
    if (!keeping_) return true;
    // An absent item counts as "", which equals lastStored_ for a new player, so the first write
    // passes. An item deleted during play differs and stops keeping.
    std::optional<std::string> current;
    if (storage_->read(kItemKey, current) != BrowserStorage::Status::Ok) {
        stopKeeping("this browser stopped letting the game store data in " + storage_->where());
        return false;
    }
    // Another tab of the game wrote since: writing over it would lose its progress.
    if (current.value_or("") != lastStored_) {
        stopKeeping("the game is open in another tab or window, which keeps the progress");
        return false;
    }
    const std::string text = json{{"format", kFormat}, {"values", values_}}.dump();
    switch (storage_->write(kItemKey, text)) {
        case BrowserStorage::Status::Ok:
            lastStored_ = text;
            return true;
        case BrowserStorage::Status::Full:
            // Nothing was replaced; the next write tries again with everything.
            if (writeProblem_.empty()) {
                writeProblem_ = std::string(kNotKept) + storage_->where() + " is full";
                log_.error(writeProblem_);
            }
            // setInt and setString ignore this false and keep the value in memory; a transaction
            // rolls back.
            return false;
        case BrowserStorage::Status::Refused:
            stopKeeping("this browser stopped letting the game store data in " + storage_->where());
            return false;
    }
    return false;
}

}  // namespace platform
