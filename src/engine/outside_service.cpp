/*
 * Looks up a service's on-screen texts, using the caller's English, with {n} filled in for counts,
 * while strings_ is null.
 */
#include "engine/outside_service.hpp"

#include "engine/strings.hpp"

namespace engine {

std::string OutsideService::text(const char* key, const char* english) const {
    return strings_ ? strings_->text(key) : english;
}

std::string OutsideService::count(const char* key, long long n, const char* english) const {
    return strings_ ? strings_->count(key, n) : Strings::fill(english, {{"n", std::to_string(n)}});
}

}  // namespace engine
