#include "engine/scene_manager.hpp"

#include <algorithm>

#include "engine/engine.hpp"

namespace engine {

void SceneManager::load(const std::string& name) {
    if (!allows(name)) {
        engine_.log().error("Scene \"" + name +
                            "\" couldn't be loaded: it is not in the build list");
        return;
    }
    pending_ = name;
}

void SceneManager::reloadActive() {
    load(activeName_);
}

int SceneManager::activeBuildIndex() const {
    return buildIndexOf(activeName_);
}

int SceneManager::buildIndexOf(const std::string& name) const {
    auto it = std::find(buildList_.begin(), buildList_.end(), name);
    return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

void SceneManager::addToBuildList(const std::string& name) {
    if (buildIndexOf(name) < 0) buildList_.push_back(name);
}

bool SceneManager::allows(const std::string& name) const {
    if (buildIndexOf(name) >= 0) return true;
    return !fixed_ && engine_.loader().hasScene(name);
}

std::optional<std::string> SceneManager::takePending() {
    return std::exchange(pending_, std::nullopt);
}

}  // namespace engine
