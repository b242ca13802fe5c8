// A profile kept in memory only: tests and headless runs without a profile file.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/profile_store.hpp"

namespace platform {

class MemoryProfileStore final : public engine::ProfileStore {
public:
    int getInt(const std::string& key) const override;
    void setInt(const std::string& key, int value) override;
    std::string getString(const std::string& key) const override;
    void setString(const std::string& key, const std::string& value) override;
    bool hasKey(const std::string& key) const override;
    std::vector<engine::ProfileEntry> entries() const override;
    std::int64_t getInt64(const std::string& key) const override;
    void setInt64(const std::string& key, std::int64_t value) override;
    // Writes in memory cannot fail; a change that gives up is undone.
    bool transaction(const std::function<bool()>& change) override;

    void clear() {
        values_.clear();
        wide_.clear();
    }

private:
    std::map<std::string, engine::ProfileEntry> values_;
    std::map<std::string, std::int64_t> wide_;  // values written as 64 bits
};

}  // namespace platform
