/*
 * Screens load requests by name and parks the accepted one in pending_ until takePending()
 * collects it; no scene is built here.
 */
#include "engine/scene_manager.hpp"

#include <algorithm>

#include "engine/engine.hpp"

namespace engine {

bool SceneManager::load(const std::string& name) {
    if (!allows(name)) {
        engine_.log().error("Scene \"" + name +
                            "\" couldn't be loaded: it is not in the build list");
        return false;
    }
    // A listed name can still lack a file, so allows() alone is not enough.
    if (!engine_.loader().hasScene(name)) {
        engine_.log().error("Scene \"" + name + "\" couldn't be loaded: no such scene file");
        return false;
    }
    // A later accepted request replaces an earlier one still waiting; a refused request leaves it
    // in place.
    pending_ = name;
    return true;
}

bool SceneManager::reloadActive() {
    return load(activeName_);
}

bool SceneManager::canLoad(const std::string& name) const {
    return allows(name) && engine_.loader().hasScene(name);
}

int SceneManager::activeBuildIndex() const {
    return buildIndexOf(activeName_);
}

int SceneManager::buildIndexOf(const std::string& name) const {
    auto it = std::find(buildList_.begin(), buildList_.end(), name);
    return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

// Leaves fixed_ as it is, so adding a name does not by itself shut out unlisted scenes.
void SceneManager::addToBuildList(const std::string& name) {
    if (buildIndexOf(name) < 0) buildList_.push_back(name);
}

bool SceneManager::allows(const std::string& name) const {
    if (buildIndexOf(name) >= 0) return true;
    return !fixed_ && engine_.loader().hasScene(name);
}

std::optional<std::string> SceneManager::takePending() {
    // Empties pending_ while returning it, so one request is handed out once.
    return std::exchange(pending_, std::nullopt);
}

}  // namespace engine
