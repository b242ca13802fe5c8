// Something outside the game that answers it later: an advert network, the
// share sheet. The engine gives each one a turn at the start of every frame on
// the main thread, which is where their answers reach the game, however the
// platform delivered them. One that covers the screen takes the pointer before
// the scene sees it and draws over the scene.
#pragma once

namespace engine {

class Input;
struct DrawList;

// The part of the screen the player sees, in design pixels: the design screen,
// or more of the world on two sides when the screen has another shape.
struct ScreenArea {
    float x = 0, y = 0, width = 1280, height = 720;
};

class OutsideService {
public:
    virtual ~OutsideService() = default;

    // Every frame before beginFrame(): where the visible screen lies, so what
    // the service shows covers it whatever its shape.
    virtual void setScreenArea(const ScreenArea& /*area*/) {}

    // Start of every frame, before any component starts or updates: calls the
    // game's callbacks for answers that arrived since the last frame, and may
    // claim this frame's pointer (Input::claimPointer) while it covers the game.
    virtual void beginFrame(float unscaledDt, Input& input) = 0;
    // Appends what it shows over the scene, in design pixels, after the scene's
    // own items (so in front of them).
    virtual void drawOver(DrawList& list) const = 0;
    // True while it plays sound of its own (a video): the game's music steps back.
    virtual bool playsSound() const { return false; }
};

}  // namespace engine
