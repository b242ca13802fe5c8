// Farmstead in a browser: the engine and the game on the WebGL 2, Web Audio
// and page platform, stepped once per animation frame. The page shows a fault
// that stops the game (a bad scene names its file, object and field) in its
// error panel rather than leaving a blank canvas.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/log_printer.hpp"
#include "app/profile_notice.hpp"
#include "app/start_scene.hpp"
#include "engine/component_registry.hpp"
#include "engine/engine.hpp"
#include "engine/physics.hpp"
#include "engine/scene_error.hpp"
#include "engine/state_dump.hpp"
#include "game/game_components.hpp"
#include "platform/letterbox.hpp"
#include "platform/platform_log.hpp"
#include "platform/sandbox_ad_network.hpp"
#include "platform/sandbox_store.hpp"
#include "platform/sandbox_video_ads.hpp"
#include "platform/system_clock.hpp"
#include "platform/web/web_audio_backend.hpp"
#include "platform/web/web_device.hpp"
#include "platform/web/web_input.hpp"
#include "platform/web/web_page.hpp"
#include "platform/web/web_profile_store.hpp"
#include "platform/web/web_render_backend.hpp"
#include "platform/web/web_share.hpp"

// In farm_web.js.
extern "C" {
void farm_load_fonts(const char* folder, void (*then)());
double farm_page_option(const char* name);  // NaN when the address has none
char* farm_page_text(const char* name);     // malloc'd; null when the address has none
}

namespace {

constexpr const char* kCanvas = "#canvas";  // web/index.html's
constexpr const char* kAssetDir = "/assets";
constexpr const char* kDataDir = "/data";
// A stall (a background tab, a breakpoint) must not fling creatures across the field.
constexpr float kMaxFrameTime = 0.1f;

void showError(const std::string& text) {
    std::cerr << text << '\n';
    platform::web_page::showError(text);
}

// A number given in the page's address (?seed=7&fps=60), if any.
std::optional<double> pageOption(const char* name) {
    const double value = farm_page_option(name);
    if (std::isnan(value)) return std::nullopt;
    return value;
}

// Everything a running game holds; made once, never torn down (a page does not quit).
struct WebGame {
    platform::PlatformLog platformLog;
    platform::WebRenderBackend renderer{kCanvas, kAssetDir, platformLog};
    platform::WebAudioBackend audio{kAssetDir, platformLog};
    // The browser's storage; play goes on from memory (with the banner) where it is refused.
    std::unique_ptr<engine::ProfileStore> profile = platform::makeWebProfileStore(platformLog);
    platform::SystemClock clock;
    platform::WebDevice device{kDataDir, platformLog};
    platform::WebInput input{kCanvas};
    // A page, like the desktop, has no advert network: no banner, interstitial
    // or video button unless the address asks for the test adverts
    // (?sandbox-ads=1, as --sandbox-ads does).
    bool sandboxAds = pageOption("sandbox-ads").value_or(0) != 0;
    platform::SandboxVideoAds videoAds{platform::SandboxMode::Interactive, platformLog};
    platform::SandboxAdNetwork adNetwork{platform::SandboxMode::Interactive, platformLog};
    platform::WebShare sharing{platformLog};
    // Purchases wait for the player's answer on the game's own panel, as on the desktop.
    platform::SandboxStore store{*profile, platformLog};
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::Engine> engine;
    app::ProfileNotice profileNotice;
    double lastFrame = -1;
    std::optional<float> fixedStep;  // seconds a frame, else the real time between frames
    bool stopped = false;
    bool shown = false;  // the first frame is on the page
    bool held = false;   // frames run only when a test steps them
    // While the browser has taken the WebGL context away the game stands
    // still: the player sees nothing, so no clock, creature or timer may run.
    bool contextLost = false;
    std::string dump;        // the last state dump handed to the page
    std::string sceneShown;  // the scene the page was last told of

    WebGame() {
        game::registerGameComponents(registry);
        engine::EngineConfig config;
        config.assetDir = kAssetDir;
        // Tests replay a run: a fixed seed and a fixed frame time (one step of
        // 1/fps a frame) make it play out as in a headless run.
        const auto seed = pageOption("seed");
        config.seed = seed && *seed >= 0 && *seed < 1.8e19
                          ? static_cast<std::uint64_t>(*seed)
                          : static_cast<std::uint64_t>(emscripten_get_now() * 1000);
        if (const auto fps = pageOption("fps"); fps && *fps >= 1 && *fps <= 1000) {
            fixedStep = static_cast<float>(1.0 / *fps);
        }
        config.developerKeys = pageOption("dev").value_or(0) != 0;
        // ?draw=0: frames are built but not drawn, for the benchmark's logic figure.
        renderer.setDrawing(pageOption("draw").value_or(1) != 0);
        engine = std::make_unique<engine::Engine>(
            registry,
            engine::EngineServices{renderer, audio, *profile, clock, device,
                                   sandboxAds ? &videoAds : nullptr,
                                   sandboxAds ? &adNetwork : nullptr, &sharing, &store},
            config);
        app::printLogToStderr(engine->log());
        platformLog.setTarget(&engine->log());
    }

    void stop(const std::string& why) {
        stopped = true;
        showError(why);
    }

    void frame(double now) {
        if (contextLost) {
            lastFrame = now;  // the first frame back is not handed the time away
            return;
        }
        engine::Engine& e = *engine;
        const float dt = fixedStep       ? *fixedStep
                         : lastFrame < 0 ? 0
                                         : static_cast<float>((now - lastFrame) / 1000.0);
        lastFrame = now;
        const engine::Vec2 size = renderer.fitCanvas();
        e.input().beginFrame();
        input.pump(e.input(), size);
        if (auto focused = input.takeFocusChange()) e.setApplicationFocus(*focused);
        e.setScreenSize(size.x, size.y);
        e.step(std::clamp(dt, 0.0f, kMaxFrameTime));
        profileNotice.update(e);
        if (auto shot = device.takeScreenshotRequest()) {
            device.screenshotTaken(e.saveScreenshot(*shot));
        }
        if (e.scenes().activeName() != sceneShown) {
            sceneShown = e.scenes().activeName();
            platform::web_page::sceneShown(sceneShown);
        }
        if (!shown) {
            shown = true;
            platform::web_page::started();  // the loading cover goes
        }
    }
};

WebGame* theGame = nullptr;  // the page's one game, for the page's hooks

// Runs one frame; false once a fault has stopped the game.
bool runFrame(double now) {
    try {
        theGame->frame(now);
    } catch (const engine::SceneError& e) {
        theGame->stop(e.what());
    } catch (const std::exception& e) {
        theGame->stop(std::string("farmstead: ") + e.what());
    }
    return !theGame->stopped;
}

EM_BOOL onFrame(double now, void*) {
    if (!theGame || theGame->stopped) return EM_FALSE;
    if (theGame->held) return EM_TRUE;  // a test steps the frames itself
    return runFrame(now) ? EM_TRUE : EM_FALSE;
}

EM_BOOL onContextLost(int, const void*, void*) {
    if (theGame) {
        theGame->contextLost = true;
        theGame->renderer.contextLost();
    }
    return EM_TRUE;  // asks the browser to restore it
}

EM_BOOL onContextRestored(int, const void*, void*) {
    if (theGame) {
        theGame->renderer.contextRestored();
        theGame->contextLost = false;
    }
    return EM_TRUE;
}

// Once the fonts are in: the first scene, then a frame per animation frame.
void begin() {
    try {
        app::AppOptions options;
        // ?scene=NAME opens on that scene, as --scene does.
        if (char* scene = farm_page_text("scene")) {
            options.scene = std::string(scene);
            std::free(scene);
        }
        if (!app::loadStartScene(options, *theGame->engine)) {
            theGame->stop("farmstead: there is no scene to open");
            return;
        }
        theGame->profileNotice.update(*theGame->engine);
    } catch (const engine::SceneError& e) {
        theGame->stop(e.what());
        return;
    } catch (const std::exception& e) {
        theGame->stop(std::string("farmstead: ") + e.what());
        return;
    }
    // ?hold=1: a replay steps every frame from the first (farm_step).
    if (pageOption("hold").value_or(0) != 0) {
        theGame->held = true;
        platform::web_page::started();
    }
    emscripten_request_animation_frame_loop(onFrame, nullptr);
}

}  // namespace

// The page's test hook: the same JSON state dump as a headless run's.
extern "C" EMSCRIPTEN_KEEPALIVE const char* farm_state_dump() {
    if (!theGame || !theGame->engine) return "";
    theGame->dump = engine::dumpState(*theGame->engine);
    return theGame->dump.c_str();
}

// For the page's tests, which tap where a player would: a world point as a
// point on the page (CSS pixels from the canvas's top left) in `out`.
extern "C" EMSCRIPTEN_KEEPALIVE void farm_world_to_page(double x, double y, double* out) {
    out[0] = out[1] = 0;
    if (!theGame || !theGame->engine) return;
    const engine::Vec3 design =
        theGame->engine->physics().worldToScreen({static_cast<float>(x), static_cast<float>(y), 0});
    const engine::Vec2 size = theGame->renderer.fitCanvas();
    const platform::Letterbox box = platform::Letterbox::fit(size.x, size.y);
    const engine::Vec2 page = box.designToWindow({design.x, design.y});
    out[0] = page.x;
    out[1] = page.y;
}

// The benchmark's memory figure: bytes of the wasm heap in use (not the
// heap's reserved size, which only grows).
extern "C" EMSCRIPTEN_KEEPALIVE double farm_heap_in_use() {
    return static_cast<double>(mallinfo().uordblks);
}

// The frames stepped so far, so a test can wait for frame N of a replay.
extern "C" EMSCRIPTEN_KEEPALIVE double farm_frame() {
    return theGame && theGame->engine ? static_cast<double>(theGame->engine->time().frameCount())
                                      : 0;
}

// For tests that replay a run frame by frame: while held, animation frames
// step nothing and farm_step() runs `count` frames at once (with ?fps=N, each
// of the same length), feeding in the touches that arrived before it.
extern "C" EMSCRIPTEN_KEEPALIVE void farm_hold(int held) {
    if (theGame) theGame->held = held != 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void farm_step(int count) {
    for (int i = 0; theGame && !theGame->stopped && i < count; ++i) {
        runFrame(emscripten_get_now());
    }
}

int main() {
    try {
        theGame = new WebGame();
    } catch (const std::exception& e) {
        showError(std::string("farmstead: ") + e.what());
        return 1;
    }
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_TRUE, onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_TRUE, onContextRestored);
    farm_load_fonts("/assets/fonts", begin);
    return 0;
}
