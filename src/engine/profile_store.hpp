// The persistent key-value store of integers and strings behind the player
// profile. Every write is durable once it returns (where the backend can be).
#pragma once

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
    virtual int getInt(const std::string& key) const = 0;  // 0 when absent
    virtual void setInt(const std::string& key, int value) = 0;
    virtual std::string getString(const std::string& key) const = 0;  // "" when absent
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual bool hasKey(const std::string& key) const = 0;
    virtual std::vector<ProfileEntry> entries() const = 0;  // sorted by key

    // Writes every entry or, where the backend can tell, none: a grant and the
    // record that it was made must not be parted by a crash.
    virtual void setAll(const std::vector<ProfileEntry>& entries);
};

}  // namespace engine
