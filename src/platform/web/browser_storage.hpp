// The browser's key-value storage (window.localStorage) as the profile sees
// it: whole items read and written synchronously, so a write that returned is
// in the browser's storage and a reload or a closed tab keeps it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

class BrowserStorage {
public:
    enum class Status {
        Ok,
        Full,     // the origin's quota is used up
        Refused,  // storage is turned off for the page (private mode, settings)
    };

    virtual ~BrowserStorage() = default;
    // The item's text in `value` (nullopt when absent) or why it cannot be read.
    virtual Status read(const std::string& key, std::optional<std::string>& value) const = 0;
    virtual Status write(const std::string& key, const std::string& value) = 0;
    virtual Status remove(const std::string& key) = 0;
    // Every item's key (empty when storage is refused).
    virtual std::vector<std::string> keys() const = 0;
    // What the page calls this storage in messages to the player.
    virtual std::string where() const = 0;
};

}  // namespace platform
