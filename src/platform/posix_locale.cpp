/*
 * Tries the variables in order of precedence through the given lookup.
 */
#include "platform/posix_locale.hpp"

#include <cstdlib>

namespace platform {

std::string messagesLocale(const std::function<const char*(const char*)>& lookup) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(name);
        // With LC_ALL set to "" and LANG to "de_DE.UTF-8", LANG wins.
        if (value && *value) return value;
    }
    return {};
}

std::string messagesLocale() {
    return messagesLocale([](const char* name) { return std::getenv(name); });
}

}  // namespace platform
