// The persistent key-value store of integers and strings behind the player
// profile. Every write is durable once it returns (where the backend can be).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ProfileEntry {
    std::string key;
    bool isString = false;
    int intValue = 0;
    std::string stringValue;
};

class ProfileStore {
public:
    virtual ~ProfileStore() = default;
    // 0 when absent; a stored value that is no 32-bit integer is reported once
    // (naming the key) and held (see reportOnce()).
    virtual int getInt(const std::string& key) const = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual std::string getString(const std::string& key) const = 0;  // "" when absent
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual bool hasKey(const std::string& key) const = 0;
    virtual std::vector<ProfileEntry> entries() const = 0;  // sorted by key
    // A whole number wider than 32 bits (a time in seconds); a value stored in
    // 32 bits reads as it is. 0 when absent or not a whole number.
    virtual std::int64_t getInt64(const std::string& key) const { return getInt(key); }
    virtual void setInt64(const std::string& key, std::int64_t value);

    // Runs `change` as one transaction: its reads see what is stored, and its
    // writes reach the store all together or not at all, even across a crash
    // or another copy of the game writing at the same time. Returns false,
    // keeping none of its writes, when `change` returns false or a write in it
    // could not be stored. Every store must implement it; a store whose writes
    // land in memory in one step may run `change` directly and undo its writes
    // itself if the final save fails.
    virtual bool transaction(const std::function<bool()>& change) = 0;

    // Writes every entry or none (see transaction()); false when none was stored.
    bool setAll(const std::vector<ProfileEntry>& entries);

    // Counts (energy, money): the stored value read as a count (outside
    // [0, max int] it is reported once and held).
    int count(const std::string& key) const { return getIntInRange(key, 0, kMaxCount); }
    // One atomic read-modify-write: the stored count plus `amount`, held to
    // [0, max int]. The new count, or nothing when it could not be stored.
    std::optional<int> addToCount(const std::string& key, int amount);
    enum class Spend { Spent, NotEnough, NotStored };
    // One atomic read-modify-write: takes `amount` from the stored count only
    // when it holds at least that much; `left` gets the count afterwards.
    Spend spendIfEnough(const std::string& key, int amount, int* left = nullptr);
    enum class Grant { Granted, AlreadyGranted, NotStored };
    // A grant made exactly once: unless `recordKey` is present, adds `amount`
    // to the count under `countKey` and writes `recordKey` = 1, in one
    // transaction. `value` gets the count afterwards (also when granted before).
    Grant grantOnce(const std::string& recordKey, const std::string& countKey, int amount,
                    int* value = nullptr);

    // Why the latest writes are not being kept, naming where the profile lives;
    // empty while every write is stored. The game shows it to the player.
    virtual std::string writeProblem() const { return {}; }

    // An integer that must lie in [min, max]. A stored value outside it is
    // reported once (naming the key) and held: it reads as 0, as an absent
    // key does.
    int getIntInRange(const std::string& key, int min, int max) const {
        const int value = getInt(key);
        if (value >= min && value <= max) return value;
        reportOnce(key, std::to_string(value) + " is outside " + std::to_string(min) + " to " +
                            std::to_string(max));
        return 0;
    }

    static constexpr int kMaxCount = 2147483647;

    bool isHeld(const std::string& key) const { return held_.count(key) > 0; }

protected:
    // A stored value that cannot be read (wrong type, out of range) is held:
    // it stays on disk exactly as it is, for the player or a later version to
    // mend, and is never written over. This session reads and writes a value
    // of its own for the key instead, starting from the safe default 0. The
    // log hears of it once, with the key.
    void reportOnce(const std::string& key, const std::string& why) const {
        if (held_.emplace(key, Held{}).second) reportBadValue(key, why);
    }
    // Where reportOnce() goes; a store without a log keeps quiet.
    virtual void reportBadValue(const std::string& /*key*/, const std::string& /*why*/) const {}

    // For the stores' reads: the session's number for a held key, and the
    // text this session wrote under it, else nothing.
    std::optional<std::int64_t> heldNumber(const std::string& key) const;
    std::optional<std::string> heldText(const std::string& key) const;
    // For the stores' writes: true when `key` is held, the write then landing
    // in the session's value only.
    bool holdsNumber(const std::string& key, std::int64_t value);
    bool holdsText(const std::string& key, const std::string& value);

private:
    struct Held {
        std::int64_t number = 0;
        std::optional<std::string> text;  // once this session wrote one
    };
    mutable std::map<std::string, Held> held_;
};

}  // namespace engine
