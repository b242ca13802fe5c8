/*
 * Checks a link's scheme against a short list and rewrites app store links for a browser.
 */
#include "platform/url_policy.hpp"

#include <algorithm>
#include <cctype>

namespace platform {

bool isAllowedUrl(const std::string& url) {
    auto colon = url.find(':');
    // No colon, or nothing before it, means no scheme, so relative links are refused.
    if (colon == std::string::npos || colon == 0) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A link with nothing after the scheme opens nothing useful.
    if (colon + 1 >= url.size()) return false;
    return scheme == "http" || scheme == "https" || scheme == "market";
}

std::string storeWebPage(const std::string& url) {
    const std::string market = "market://details?id=";
    // Matches only at the very start; whatever follows the id is carried over.
    if (url.rfind(market, 0) == 0) {
        return "https://play.google.com/store/apps/details?id=" + url.substr(market.size());
    }
    return url;
}

}  // namespace platform
