/*
 * Shows the refusal with a small engine of its own instead of the game's. showRefusal joins the
 * caller's window, renderer and audio to a fresh engine with a throwaway profile, and
 * addRefusalScreen fills its empty scene with a camera and three texts. A loop then polls input,
 * measures time and steps the engine until the player leaves. The language has to be applied
 * before the texts are added, because each is looked up once, when its label is made.
 */
#include "app/refusal_screen.hpp"

#include <chrono>
#include <thread>

#include "engine/camera.hpp"
#include "engine/component_registry.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/strings.hpp"
#include "engine/text_label.hpp"
#include "platform/memory_profile_store.hpp"
#include "platform/sdl_device.hpp"
#include "platform/sdl_input.hpp"
#include "platform/sdl_render_backend.hpp"
#include "platform/sdl_window.hpp"
#include "platform/sqlite_profile_store.hpp"
#include "platform/system_clock.hpp"
#include "shared/language_setting.hpp"

namespace app {

namespace {

// Breaks the message into lines that fit the window.
std::string wrap(const std::string& text, std::size_t width) {
    // Fills each line greedily: a word joins while line, space and word fit the width. At width
    // 10, "the profile is" breaks after "the" (3 + 1 + 7 = 11), and "profile is" stays together at
    // exactly 10.
    std::string out, line;
    std::size_t start = 0;
    // The last word sets end to the text's size, so start passes it by one and the loop ends. At
    // start equal to the size, substr gives an empty word and does not throw.
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        // The check for an empty line lets a word longer than the width stand on its own line,
        // uncut, with no blank line before it.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + '\n';
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    return out + line;
}

void addText(engine::Engine& engine, const std::string& text, float y, float size,
             engine::Color color) {
    engine::GameObject& object = engine.createObject("Message");
    object.transform().setLocalPosition({0, y, 0});
    auto& label = object.addComponent<engine::TextLabel>();
    label.setTypeName("TextLabel");
    label.text = text;
    label.font = "DejaVuSans-Bold";
    label.fontSize = size;
    label.color = color;
}

}  // namespace

void addRefusalScreen(engine::Engine& engine, const platform::ProfileError& refusal) {
    engine::GameObject& camera = engine.createObject("Main Camera");
    camera.setTag("MainCamera");
    // Ten units in front of the plane z = 0, where addText places the texts.
    camera.transform().setLocalPosition({0, 0, -10});
    auto& lens = camera.addComponent<engine::Camera>();
    lens.setTypeName("Camera");
    lens.background = {0.16f, 0.1f, 0.05f, 1};
    const engine::Strings& strings = engine.strings();
    addText(engine, strings.text("refusal.title"), 2.2f, 0.6f, {1, 0.85f, 0.4f, 1});
    // The other refusals name what the system answered, which has no words
    // but English.
    std::string sentence =
        refusal.heldProfile().empty()
            ? refusal.what()
            : strings.format("refusal.inUse", {{"profile", refusal.heldProfile()}});
    // Makes the first letter a capital: 'p' (112) less 32 is 'P' (80). The range test leaves
    // capitals, digits and bytes of non-ASCII letters as they are.
    if (!sentence.empty() && sentence[0] >= 'a' && sentence[0] <= 'z') sentence[0] -= 'a' - 'A';
    addText(engine, wrap(sentence, 52), 0, 0.34f, {1, 1, 1, 1});
    addText(engine, strings.text("refusal.leave"), -3.2f, 0.3f, {0.8f, 0.75f, 0.65f, 1});
}

void showRefusal(platform::SdlWindow& window, platform::SdlRenderBackend& renderer,
                 engine::AudioBackend& audio, const std::string& assetDir,
                 const std::string& dataDir, const platform::ProfileError& refusal,
                 const platform::PlatformLog& log) {
    // The real profile stays untouched: this screen keeps nothing.
    platform::MemoryProfileStore nothingKept;
    platform::SystemClock clock;
    platform::SdlDevice device(dataDir, log);
    platform::SdlInput input(window);
    // Can stay empty, since the screen's components are added in code by type and no scene file is
    // loaded.
    engine::ComponentRegistry registry;
    engine::EngineConfig config;
    config.assetDir = assetDir;
    engine::Engine engine(registry, {renderer, audio, nothingKept, clock, device}, config);
    game::LanguageSetting::applyAtStart(engine);
    addRefusalScreen(engine, refusal);

    auto last = std::chrono::steady_clock::now();
    while (!device.quitRequested()) {
        // Starting the input frame must come before polling, so that a key pressed now counts as
        // newly down in the checks below.
        engine.input().beginFrame();
        input.pollEvents(engine.input(), device);
        const engine::Input& in = engine.input();
        if (in.keyDown(engine::Key::Escape) || in.keyDown(engine::Key::Return) ||
            in.keyDown(engine::Key::Space) || in.mouseButtonDown(0))
            break;
        const auto now = std::chrono::steady_clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        // Read anew each frame, so the layout follows a window that is resized.
        const engine::Vec2 size = window.size();
        engine.setScreenSize(size.x, size.y);
        // Caps a long pause: after a stall of 3 s the engine moves on by 0.1 s only.
        engine.step(std::min(dt, 0.1f));
        // Without vsync nothing else paces the loop, and it would keep a processor core busy; 16
        // ms holds it to about 60 frames a second.
        if (!renderer.vsync()) std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
}

}  // namespace app
