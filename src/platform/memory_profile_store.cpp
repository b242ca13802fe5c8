/*
 * Keeps a profile in two maps: one entry per key, and beside it the full 64-bit numbers. Number
 * and text calls ask the inherited held-value helpers first and reach the maps only when those do
 * not answer. Writing an int or a string drops the key's wide number.
 */
#include "platform/memory_profile_store.hpp"

namespace platform {

int MemoryProfileStore::getInt(const std::string& key) const {
    if (auto held = heldNumber(key)) return static_cast<int>(*held);
    auto it = values_.find(key);
    return it == values_.end() || it->second.isString ? 0 : it->second.intValue;
}

void MemoryProfileStore::setInt(const std::string& key, int value) {
    if (holdsNumber(key, value)) return;
    values_[key] = {key, false, value, {}};
    // getInt64 looks in wide_ first: without this, writing 5000000000 and then 5 would still read
    // back as 5000000000.
    wide_.erase(key);
}

std::int64_t MemoryProfileStore::getInt64(const std::string& key) const {
    if (auto held = heldNumber(key)) return *held;
    auto it = wide_.find(key);
    return it == wide_.end() ? getInt(key) : it->second;
}

void MemoryProfileStore::setInt64(const std::string& key, std::int64_t value) {
    if (holdsNumber(key, value)) return;
    engine::ProfileStore::setInt64(key, value);
    // Stored last, because a setInt on the same key erases it.
    wide_[key] = value;
}

// Puts back copies of both maps taken beforehand, so a nested transaction that gives up undoes
// only its own writes.
bool MemoryProfileStore::transaction(const std::function<bool()>& change) {
    auto values = values_;
    auto wide = wide_;
    if (change()) return true;
    values_ = std::move(values);
    wide_ = std::move(wide);
    return false;
}

std::string MemoryProfileStore::getString(const std::string& key) const {
    if (auto held = heldText(key)) return *held;
    auto it = values_.find(key);
    return it == values_.end() || !it->second.isString ? std::string() : it->second.stringValue;
}

void MemoryProfileStore::setString(const std::string& key, const std::string& value) {
    if (holdsText(key, value)) return;
    values_[key] = {key, true, 0, value};
    wide_.erase(key);
}

bool MemoryProfileStore::hasKey(const std::string& key) const {
    return values_.count(key) > 0;
}

std::vector<engine::ProfileEntry> MemoryProfileStore::entries() const {
    std::vector<engine::ProfileEntry> out;
    out.reserve(values_.size());
    for (const auto& [key, entry] : values_) out.push_back(entry);
    return out;
}

}  // namespace platform
