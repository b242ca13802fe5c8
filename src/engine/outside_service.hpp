// Something outside the game that answers it later: an advert network, the
// share sheet. The engine gives each one a turn at the start of every frame on
// the main thread, which is where their answers reach the game, however the
// platform delivered them. One that covers the screen takes the pointer before
// the scene sees it and draws over the scene.
#pragma once

#include <string>

namespace engine {

class Input;
class Strings;
struct DrawList;

// The part of the screen the player sees, in design pixels: the design screen,
// or more of the world on two sides when the screen has another shape.
struct ScreenArea {
    float x = 0, y = 0, width = 1280, height = 720;
};

class OutsideService {
public:
    virtual ~OutsideService() = default;

    // The player's texts, for what a service says on screen itself; the
    // engine hands over its own when it starts.
    void useStrings(const Strings& strings) { strings_ = &strings; }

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

protected:
    // The text of `key` in the player's language, or `english` before the
    // engine has handed its texts over.
    std::string text(const char* key, const char* english) const;
    // The same for a count: "<key>.one" or "<key>.other" with {n} the count;
    // before the texts are handed over, `english` with {n} filled in.
    std::string count(const char* key, long long n, const char* english) const;

private:
    const Strings* strings_ = nullptr;
};

}  // namespace engine
