// The player profile in a browser: the whole profile is one JSON item of the
// browser's storage, so every write (and a grant with its transaction id) is
// one atomic replacement of that item. A stored profile that is not readable
// JSON of this game is copied aside under a new key for a fresh one; one
// from another version of the game, or one changed meanwhile by another tab,
// is left as it is and this tab plays on without keeping progress. Storage
// that is refused or full is reported through writeProblem().
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/profile_store.hpp"

namespace platform {

class BrowserStorage;
class PlatformLog;

class WebProfileStore final : public engine::ProfileStore {
public:
    static constexpr const char* kItemKey = "farmstead-profile";
    // Damaged profiles set aside are kept for a look, the newest few only:
    // a profile damaged on every start must not fill the origin's storage.
    static constexpr std::size_t kDamagedCopiesKept = 3;
    static constexpr int kFormat = 1;

    WebProfileStore(std::unique_ptr<BrowserStorage> storage, const PlatformLog& log);
    ~WebProfileStore() override;

    int getInt(const std::string& key) const override;
    void setInt(const std::string& key, int value) override;
    std::string getString(const std::string& key) const override;
    void setString(const std::string& key, const std::string& value) override;
    bool hasKey(const std::string& key) const override;
    std::vector<engine::ProfileEntry> entries() const override;
    // The change's writes go out as one write of the whole item: all are kept or
    // none is (the values go back to what they were).
    bool transaction(const std::function<bool()>& change) override;
    std::string writeProblem() const override { return writeProblem_; }

    // The key a damaged stored profile was copied to when this store opened;
    // empty otherwise.
    const std::string& setAsideKey() const { return setAsideKey_; }

private:
    void open();
    void setAside(const std::string& text, const std::string& problem);
    // Removes all but the newest kDamagedCopiesKept set-aside copies.
    void pruneDamagedCopies();
    bool store();
    void stopKeeping(const std::string& why);
    const nlohmann::json* find(const std::string& key) const;
    void reportBadValue(const std::string& key, const std::string& why) const override;

    std::unique_ptr<BrowserStorage> storage_;
    const PlatformLog& log_;
    nlohmann::json values_ = nlohmann::json::object();  // key -> {"i": n} or {"s": text}
    std::string lastStored_;  // the item as this tab last read or wrote it
    bool keeping_ = true;     // false: writes stay in memory only
    int holding_ = 0;         // open transactions: their writes wait for the last to end
    std::string writeProblem_;
    std::string setAsideKey_;
};

// The profile on this page's window.localStorage (only in the browser build).
std::unique_ptr<engine::ProfileStore> makeWebProfileStore(const PlatformLog& log);

}  // namespace platform
