// The desktop's language for messages, as POSIX sets it: LC_ALL, else
// LC_MESSAGES, else LANG, the first that is set and not empty.
#pragma once

#include <functional>
#include <string>

namespace platform {

// `lookup` reads a variable of the environment (null or "" when unset).
std::string messagesLocale(const std::function<const char*(const char*)>& lookup);
// The same from this process's environment.
std::string messagesLocale();

}  // namespace platform
