/*
 * Looks up a player's text, using the caller's English without tables.
 */
#include "engine/share_service.hpp"

#include "engine/strings.hpp"

namespace engine {

std::string ShareService::text(const char* key, const char* english) const {
    return strings_ ? strings_->text(key) : english;
}

}  // namespace engine
