// Which links the game may open, and where a store link goes without a store app.
#pragma once

#include <string>

namespace platform {

// http, https and market links only: nothing the player did not mean to open.
bool isAllowedUrl(const std::string& url);
// A market:// link as the store's web page; any other link as it is.
std::string storeWebPage(const std::string& url);

}  // namespace platform
