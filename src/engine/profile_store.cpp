/*
 * Builds compound profile operations from the store's single-value calls. Counts are read, changed
 * and written inside one transaction, whose result decides whether the caller is told the change
 * was stored. Separately, held_ keeps values for certain keys in memory, and the functions here
 * read or update its entries but do not add any.
 */
#include "engine/profile_store.hpp"

#include <algorithm>
#include <limits>

#include "engine/saturating.hpp"

namespace engine {

void ProfileStore::setInt64(const std::string& key, std::int64_t value) {
    // A store without wide integers keeps what fits.
    setInt(key, static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max())));
}

std::optional<std::int64_t> ProfileStore::heldNumber(const std::string& key) const {
    auto it = held_.find(key);
    if (it == held_.end()) return std::nullopt;
    return it->second.number;
}

std::optional<std::string> ProfileStore::heldText(const std::string& key) const {
    auto it = held_.find(key);
    if (it == held_.end()) return std::nullopt;
    return it->second.text;
}

// Returns false without taking the value when the key is not held, so the caller can tell that it
// still has to be put elsewhere.
bool ProfileStore::holdsNumber(const std::string& key, std::int64_t value) {
    auto it = held_.find(key);
    if (it == held_.end()) return false;
    it->second.number = value;
    return true;
}

bool ProfileStore::holdsText(const std::string& key, const std::string& value) {
    auto it = held_.find(key);
    if (it == held_.end()) return false;
    it->second.text = value;
    return true;
}

bool ProfileStore::setAll(const std::vector<ProfileEntry>& entries) {
    return transaction([&] {
        for (const ProfileEntry& e : entries) {
            if (e.isString) {
                setString(e.key, e.stringValue);
            } else {
                setInt(e.key, e.intValue);
            }
        }
        return true;
    });
}

std::optional<int> ProfileStore::addToCount(const std::string& key, int amount) {
    int value = 0;
    const bool stored = transaction([&] {
        // Counts stop at zero: 3 with an amount of -5 becomes 0.
        value = std::max(0, saturatingAdd(count(key), amount));
        setInt(key, value);
        return true;
    });
    if (!stored) return std::nullopt;
    return value;
}

ProfileStore::Spend ProfileStore::spendIfEnough(const std::string& key, int amount, int* left) {
    bool enough = false;
    int value = 0;
    const bool stored = transaction([&] {
        value = count(key);
        enough = value >= amount;
        // A shortfall still returns true, because it is an answer and not a storage failure: 5
        // held against 8 asked gives NotEnough with 5 left.
        if (!enough) return true;
        value -= amount;
        setInt(key, value);
        return true;
    });
    // After a failed transaction, value may already have the amount taken off, so the count is
    // read again.
    if (left) *left = stored ? value : count(key);
    if (!stored) return Spend::NotStored;
    return enough ? Spend::Spent : Spend::NotEnough;
}

ProfileStore::Grant ProfileStore::grantOnce(const std::string& recordKey,
                                            const std::string& countKey, int amount, int* value) {
    bool before = false;
    int after = 0;
    const bool stored = transaction([&] {
        // The record key marks the grant as made. It is written in the same transaction as the
        // count, so a repeated call finds it and leaves the count as it is.
        before = hasKey(recordKey);
        after = count(countKey);
        if (before) return true;
        after = std::max(0, saturatingAdd(after, amount));
        setInt(countKey, after);
        setInt(recordKey, 1);
        return true;
    });
    // On failure, after may include an amount that was not stored, so the caller gets a fresh
    // reading.
    if (value) *value = stored ? after : count(countKey);
    if (!stored) return Grant::NotStored;
    return before ? Grant::AlreadyGranted : Grant::Granted;
}

}  // namespace engine
