#include "platform/memory_profile_store.hpp"

namespace platform {

int MemoryProfileStore::getInt(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() || it->second.isString ? 0 : it->second.intValue;
}

void MemoryProfileStore::setInt(const std::string& key, int value) {
    values_[key] = {key, false, value, {}};
}

std::string MemoryProfileStore::getString(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() || !it->second.isString ? std::string() : it->second.stringValue;
}

void MemoryProfileStore::setString(const std::string& key, const std::string& value) {
    values_[key] = {key, true, 0, value};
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
