// BrowserStorage on this page's window.localStorage (browser build only).
#pragma once

#include "platform/web/browser_storage.hpp"

namespace platform {

class LocalStorage final : public BrowserStorage {
public:
    Status read(const std::string& key, std::optional<std::string>& value) const override;
    Status write(const std::string& key, const std::string& value) override;
    Status remove(const std::string& key) override;
    std::vector<std::string> keys() const override;
    std::string where() const override;
};

}  // namespace platform
