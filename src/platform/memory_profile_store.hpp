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

    void clear() { values_.clear(); }

private:
    std::map<std::string, engine::ProfileEntry> values_;
};

}  // namespace platform
