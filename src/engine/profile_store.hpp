// The persistent key-value store of integers and strings behind the player
// profile. Every write is durable once it returns (where the backend can be).
#pragma once

#include <set>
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
    // (naming the key) and reads as 0 too.
    virtual int getInt(const std::string& key) const = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual std::string getString(const std::string& key) const = 0;  // "" when absent
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual bool hasKey(const std::string& key) const = 0;
    virtual std::vector<ProfileEntry> entries() const = 0;  // sorted by key

    // Writes every entry or, where the backend can tell, none: a grant and the
    // record that it was made must not be parted by a crash.
    virtual void setAll(const std::vector<ProfileEntry>& entries);

    // Why the latest writes are not being kept, naming where the profile lives;
    // empty while every write is stored. The game shows it to the player.
    virtual std::string writeProblem() const { return {}; }

    // An integer that must lie in [min, max]. A stored value outside it is
    // reported once (naming the key) and reads as 0, as an absent key does.
    int getIntInRange(const std::string& key, int min, int max) const {
        const int value = getInt(key);
        if (value >= min && value <= max) return value;
        reportOnce(key, std::to_string(value) + " is outside " + std::to_string(min) + " to " +
                            std::to_string(max));
        return 0;
    }

protected:
    // Tells the log that the stored value of `key` is unusable and reads as 0,
    // the first time only.
    void reportOnce(const std::string& key, const std::string& why) const {
        if (reported_.insert(key).second) reportBadValue(key, why);
    }
    // Where reportOnce() goes; a store without a log keeps quiet.
    virtual void reportBadValue(const std::string& /*key*/, const std::string& /*why*/) const {}

private:
    mutable std::set<std::string> reported_;
};

}  // namespace engine
