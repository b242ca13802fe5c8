/*
 * Rejects a name by its length, then by single characters, then by a double dot anywhere in it.
 */
#include "engine/asset_name.hpp"

namespace engine {

bool isPlainName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    // The explicit length 4 keeps the NUL in the set; otherwise the string would end at the colon.
    if (name.find_first_of(std::string("/\\:\0", 4)) != std::string::npos) return false;
    return name.find("..") == std::string::npos;
}

}  // namespace engine
