#include "app/game_loop.hpp"

#include <chrono>
#include <iostream>
#include <memory>
#include <thread>

#include "app/log_printer.hpp"
#include "app/profile_notice.hpp"
#include "app/refusal_screen.hpp"
#include "app/start_scene.hpp"
#include "engine/component_registry.hpp"
#include "engine/device.hpp"
#include "engine/engine.hpp"
#include "engine/scene_error.hpp"
#include "game/game_components.hpp"
#include "platform/data_dir.hpp"
#include "platform/late_audio_backend.hpp"
#include "platform/platform_log.hpp"
#include "platform/sandbox_ad_network.hpp"
#include "platform/sandbox_share.hpp"
#include "platform/sandbox_store.hpp"
#include "platform/sandbox_video_ads.hpp"
#include "platform/sdl_device.hpp"
#include "platform/sdl_input.hpp"
#include "platform/sdl_render_backend.hpp"
#include "platform/sdl_window.hpp"
#include "platform/sqlite_profile_store.hpp"
#include "platform/system_clock.hpp"

namespace app {

namespace {

// A stall (a dragged window, a breakpoint) must not fling creatures across the field.
constexpr float kMaxFrameTime = 0.1f;
// One sixtieth of a second, used only when presents do not wait for the display.
constexpr auto kFramePeriod = std::chrono::microseconds(16'667);

// The steady clock's tick count differs from one start to the next, so play varies unless --seed
// fixes it.
std::uint64_t seedFromTime() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

int runWindowed(const AppOptions& options, const std::string& assetDir) {
    if (const std::string problem = folderProblem(options, assetDir); !problem.empty()) {
        std::cerr << "farmstead: " << problem << '\n';
        return 1;
    }
    platform::PlatformLog platformLog;
    try {
        std::string dataDir = platform::resolveDataDir(options.data);
        // The window and its renderer open after the first scene has loaded,
        // while that scene's textures decode on other threads.
        std::unique_ptr<platform::SdlWindow> window;
        auto openWindow = [&window] {
            if (!window)
                window = std::make_unique<platform::SdlWindow>(platform::SdlWindow::Options{});
            return window.get();
        };
        // Started before the sound device opens on its own thread.
        platform::SdlVideo video;
        platform::SdlRenderBackend renderer(assetDir, platformLog,
                                            platform::SdlRenderBackend::Mode::Vsync);
        platform::LateAudioBackend audio(
            platform::LateAudioBackend::sdlDevice(assetDir, platformLog), assetDir, platformLog);
        std::unique_ptr<platform::SqliteProfileStore> opened;
        try {
            opened = std::make_unique<platform::SqliteProfileStore>(dataDir + "/profile.db",
                                                                    platformLog);
        } catch (const platform::ProfileError& e) {
            // Starting over the top of a profile the game cannot use would lose it.
            std::cerr << "farmstead: " << e.what() << '\n';
            renderer.start(*openWindow());
            showRefusal(*window, renderer, audio, assetDir, dataDir, e, platformLog);
            return 1;
        }
        platform::SqliteProfileStore& profile = *opened;
        platform::SystemClock clock;
        platform::SdlDevice device(dataDir, platformLog);
        // A desktop has no advert network: the engine's no-advert services stand in
        // unless the player asks for the test adverts.
        platform::SandboxVideoAds videoAds(platform::SandboxMode::Interactive, platformLog);
        platform::SandboxAdNetwork adNetwork(platform::SandboxMode::Interactive, platformLog);
        platform::SandboxShare sharing(platformLog);
        // Purchases wait for the player's answer on the game's own panel.
        platform::SandboxStore store(profile, platformLog);

        engine::ComponentRegistry registry;
        game::registerGameComponents(registry);
        engine::EngineConfig config;
        config.assetDir = assetDir;
        config.seed = options.seed.value_or(seedFromTime());
        config.developerKeys = options.dev;
        engine::Engine engine(
            registry,
            {renderer, audio, profile, clock, device, options.sandboxAds ? &videoAds : nullptr,
             options.sandboxAds ? &adNetwork : nullptr, &sharing, &store},
            config);
        engine.log().setDebugEnabled(options.debugLog);
        printLogToStderr(engine.log());
        platformLog.setTarget(&engine.log());
        // The backends outlive the engine; they must not write to its log after it.
        platform::LogTargetReset resetLog{platformLog};
        if (!loadStartScene(options, engine)) return 1;
        renderer.start(*openWindow());
        platform::SdlInput input(*window);
        engine.log().info("rendering with " + renderer.rendererName() + ", data in " + dataDir);
        ProfileNotice profileNotice;
        profileNotice.update(engine);

        auto last = std::chrono::steady_clock::now();
        while (!device.quitRequested()) {
            engine.input().beginFrame();
            input.pollEvents(engine.input(), device);
            if (auto focused = input.takeFocusChange()) engine.setApplicationFocus(*focused);
            if (device.quitRequested()) break;
            auto now = std::chrono::steady_clock::now();
            float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            const engine::Vec2 size = window->size();
            engine.setScreenSize(size.x, size.y);
            engine.step(std::min(dt, kMaxFrameTime));
            if (options.timeFirstFrame) {
                renderer.finishFrames();
                std::cout << std::chrono::steady_clock::now().time_since_epoch().count()
                          << std::endl;
                return 0;
            }
            profileNotice.update(engine);
            if (auto shot = device.takeScreenshotRequest()) {
                device.screenshotTaken(engine.saveScreenshot(*shot));
            }
            // Where presents do not wait for the display, keep to about 60 frames a second.
            if (!renderer.vsync()) {
                auto busy = std::chrono::steady_clock::now() - now;
                if (busy < kFramePeriod) std::this_thread::sleep_for(kFramePeriod - busy);
            }
        }
        return 0;
    } catch (const engine::SceneError& e) {
        std::cerr << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "farmstead: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace app
