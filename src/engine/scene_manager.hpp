// Scene flow: loads by name take effect at the end of the frame. The build list
// (assets/scenes/build.json) names every scene the game may load, in order.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Engine;

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    // Asks for a load at the end of this frame and answers whether it will
    // happen. A name not in the build list, or one without a scene file, logs
    // an error naming the scene and changes nothing.
    bool load(const std::string& name);
    bool reloadActive();
    // Whether load(name) would be accepted; logs nothing.
    bool canLoad(const std::string& name) const;
    const std::string& activeName() const { return activeName_; }
    // The scene shown before the active one ("" for the first); a reload
    // keeps it, so a way back survives a retry.
    const std::string& previousName() const { return previousName_; }
    int activeBuildIndex() const;
    int buildIndexOf(const std::string& name) const;  // -1 when absent

    // A list read from the build file is final: only its names may load.
    void setBuildList(std::vector<std::string> names) {
        buildList_ = std::move(names);
        fixed_ = true;
    }
    // Appends a scene registered in memory (tests, tools) if it is not listed yet.
    void addToBuildList(const std::string& name);
    // In the build list, or any scene the loader can find when there is no list file.
    bool allows(const std::string& name) const;
    const std::vector<std::string>& buildList() const { return buildList_; }

    // Engine bookkeeping.
    std::optional<std::string> takePending();
    void setActiveName(std::string name) {
        if (name != activeName_) previousName_ = std::exchange(activeName_, std::move(name));
    }

private:
    Engine& engine_;
    std::vector<std::string> buildList_;
    std::string activeName_, previousName_;
    std::optional<std::string> pending_;
    bool fixed_ = false;
};

}  // namespace engine
