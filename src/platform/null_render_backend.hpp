// A renderer that draws nothing and keeps the last draw list for tests to inspect;
// it can be told to take frames only when the engine has one saved or replaced.
#pragma once

#include <string>
#include <vector>

#include "engine/render_backend.hpp"

namespace platform {

class NullRenderBackend final : public engine::RenderBackend {
public:
    void render(const engine::DrawList& list) override {
        last_ = list;
        ++frames_;
    }
    // There is no picture to save.
    bool screenshot(const std::string& /*path*/) override { return false; }
    bool drawsEveryFrame() const override { return everyFrame_; }
    void setDrawsEveryFrame(bool on) { everyFrame_ = on; }
    void prepareTextures(const std::vector<std::string>& names) override { prepared_ = names; }
    // What the last scene load asked to have ready.
    const std::vector<std::string>& preparedTextures() const { return prepared_; }

    const engine::DrawList& lastDrawList() const { return last_; }
    int framesRendered() const { return frames_; }

private:
    engine::DrawList last_;
    int frames_ = 0;
    bool everyFrame_ = true;
    std::vector<std::string> prepared_;
};

}  // namespace platform
