#include "engine/profile_store.hpp"

namespace engine {

void ProfileStore::setAll(const std::vector<ProfileEntry>& entries) {
    for (const ProfileEntry& e : entries) {
        if (e.isString) {
            setString(e.key, e.stringValue);
        } else {
            setInt(e.key, e.intValue);
        }
    }
}

}  // namespace engine
