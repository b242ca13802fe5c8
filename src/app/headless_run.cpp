/*
 * Plays one scene without a window, from checking the options to the exit code. The folders, the
 * script and the picture renderer are settled first, so a run that cannot work stops before an
 * engine exists. The engine is then wired to a manual clock, a profile in memory or in SQLite, and
 * sandbox services that the script answers, and a ScriptRunner steps the frames. After each frame
 * serveScreenshots saves what the game asked for. The state dump and the final screenshot are
 * written once the script is done.
 */
#include "app/headless_run.hpp"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/log_printer.hpp"
#include "app/profile_notice.hpp"
#include "app/script.hpp"
#include "app/script_runner.hpp"
#include "app/start_scene.hpp"
#include "engine/asset_name.hpp"
#include "engine/component_registry.hpp"
#include "engine/engine.hpp"
#include "engine/scene_error.hpp"
#include "engine/state_dump.hpp"
#include "game/game_components.hpp"
#include "platform/atomic_file.hpp"
#include "platform/headless_audio_backend.hpp"
#include "platform/headless_device.hpp"
#include "platform/manual_clock.hpp"
#include "platform/memory_profile_store.hpp"
#include "platform/null_render_backend.hpp"
#include "platform/platform_log.hpp"
#include "platform/sandbox_ad_network.hpp"
#include "platform/sandbox_share.hpp"
#include "platform/sandbox_store.hpp"
#include "platform/sandbox_video_ads.hpp"
#include "platform/sqlite_profile_store.hpp"

namespace app {

namespace {

// With an in-memory profile every run starts on the same day, so runs repeat
// exactly (2026-01-01 00:00 UTC). A profile file gets the real time instead.
constexpr std::int64_t kFixedStartTime = 1767225600;

// Runs without a data option share one folder under the system's temporary directory. Looking that
// directory up can throw; the call is made inside the try block of runHeadlessWith, which turns
// this into exit code 1.
std::string headlessDataDir(const AppOptions& options) {
    if (options.data) return *options.data;
    return (std::filesystem::temp_directory_path() / "farmstead-headless").string();
}

// Saves the screenshots the game asked for during the frame just rendered.
void serveScreenshots(platform::HeadlessDevice& device, engine::Engine& engine) {
    // Each request is answered through screenshotTaken, refused and failed ones too, so the game
    // learns the outcome. A refused name does not stop the names after it.
    engine::Log& log = engine.log();
    for (const std::string& name : device.takeScreenshotRequests()) {
        if (!engine::isPlainName(name)) {
            log.warning("refused screenshot name \"" + name + "\": it must be a plain file name");
            device.screenshotTaken(name, false);
            continue;
        }
        // The error code overload keeps a failed folder from throwing out of the frame; what the
        // device is told rests on the result of saveScreenshot.
        std::error_code ec;
        std::filesystem::create_directories(device.persistentDataPath(), ec);
        std::string path = device.persistentDataPath() + "/" + name;
        const bool saved = engine.saveScreenshot(path);
        if (saved) log.info("screenshot saved to " + path);
        device.screenshotTaken(name, saved);
    }
}

}  // namespace

// The script is parsed here only to look for pictures and then dropped; runHeadlessWith loads it
// again for the run. With the screenshot option set the script is not opened here, so its errors
// show up only in the run.
bool savesPictures(const AppOptions& options) {
    if (options.screenshot) return true;
    return options.script && loadScript(*options.script).takesScreenshot();
}

int runHeadlessWith(const AppOptions& options, const std::string& assetDir,
                    PictureRendererMaker makePictureRenderer) {
    if (const std::string problem = folderProblem(options, assetDir); !problem.empty()) {
        std::cerr << "farmstead: " << problem << '\n';
        return 1;
    }
    // Without a script option this stays empty, and a single frame is played further down.
    Script script;
    if (options.script) {
        try {
            script = loadScript(*options.script);
        } catch (const ScriptError& e) {
            std::cerr << e.what() << '\n';
            return 2;
        }
    }

    // Declared ahead of the renderer and the try block, so it is destroyed after the renderer, the
    // profile store and the sandboxes that are handed it.
    platform::PlatformLog platformLog;
    // Just one of these two gets filled. It keeps ownership for the whole run, while the plain
    // pointer taken below serves the engine.
    std::unique_ptr<PictureRenderer> pictures;
    std::unique_ptr<engine::RenderBackend> nothingDrawn;
    if (options.screenshot || script.takesScreenshot()) {
        // The program without SDL passes a null maker. Its main hands picture runs over before
        // they get here, so this catches only callers that did not.
        if (!makePictureRenderer) {
            std::cerr << "farmstead: this program saves no screenshots\n";
            return 1;
        }
        try {
            pictures = makePictureRenderer(options, assetDir, platformLog);
        } catch (const std::exception& e) {
            std::cerr << "farmstead: screenshots cannot be drawn: " << e.what() << '\n';
            return 1;
        }
    } else {
        nothingDrawn = std::make_unique<platform::NullRenderBackend>();
    }
    engine::RenderBackend* renderer = pictures ? &pictures->renderer() : nothingDrawn.get();

    // Locals are destroyed in reverse order, so the engine has to be declared after each service
    // it is given; moved above one, it would outlive it.
    try {
        platform::HeadlessAudioBackend audio(assetDir);
        std::unique_ptr<engine::ProfileStore> profile;
        if (options.profile) {
            profile = std::make_unique<platform::SqliteProfileStore>(*options.profile, platformLog);
        } else {
            profile = std::make_unique<platform::MemoryProfileStore>();
        }
        platform::ManualClock clock =
            options.profile ? platform::ManualClock() : platform::ManualClock(kFixedStartTime);
        platform::HeadlessDevice device(headlessDataDir(options));
        if (options.locale) device.setLocale(*options.locale);
        // Adverts answer only the script's `ad` lines; shares land in the real pictures folder.
        platform::SandboxVideoAds videoAds(platform::SandboxMode::Scripted, platformLog);
        platform::SandboxAdNetwork adNetwork(platform::SandboxMode::Scripted, platformLog);
        platform::SandboxShare sharing(platformLog);
        // Purchases wait for the script's `store` lines.
        platform::SandboxStore store(*profile, platformLog);

        engine::ComponentRegistry registry;
        game::registerGameComponents(registry);
        engine::EngineConfig config;
        config.assetDir = assetDir;
        // The seed falls back to a fixed 1, not to something that varies, which keeps runs without
        // the option repeatable.
        config.seed = options.seed.value_or(1);
        // Without a picture to save there is nothing to draw.
        config.render = pictures != nullptr;
        engine::Engine engine(
            registry,
            {*renderer, audio, *profile, clock, device, &videoAds, &adNetwork, &sharing, &store},
            config);
        engine.log().setDebugEnabled(options.debugLog);
        printLogToStderr(engine.log());
        platformLog.setTarget(&engine.log());
        // Must come after the engine: its destructor then runs first, while the log that
        // platformLog points at still exists.
        platform::LogTargetReset resetLog{platformLog};
        if (options.screen) {
            engine.setScreenSize(static_cast<float>(options.screen->first),
                                 static_cast<float>(options.screen->second));
        }

        if (!loadStartScene(options, engine)) return 1;
        ProfileNotice profileNotice;
        profileNotice.update(engine);

        // The callbacks capture locals of this block by reference, so the host and the runner must
        // not outlive it.
        ScriptHost host;
        host.moveClock = [&clock](std::int64_t seconds) { clock.advance(seconds); };
        host.afterFrame = [&] {
            // Screenshots go first, so they are taken before the notice creates or changes its
            // banner.
            serveScreenshots(device, engine);
            profileNotice.update(engine);
        };
        host.videoAds = &videoAds;
        host.adNetwork = &adNetwork;
        host.answerStore = [&store](const std::string& answer) {
            return store.answerByName(answer);
        };
        ScriptRunner runner(engine, options.fps, host);
        if (options.script) {
            runner.run(script);
        } else {
            // One frame gives the dump and the screenshot a scene that has been stepped and, if
            // pictures are on, drawn.
            runner.frame();
        }

        // The dump comes before the screenshot, and a failed dump ends the run without writing the
        // picture.
        if (options.dump) {
            // Whole or not at all, as screenshots are: a full disk leaves no half dump.
            const std::string text = engine::dumpState(engine);
            std::string problem;
            if (!platform::writeFileAtomically(*options.dump, text.data(), text.size(), problem)) {
                std::cerr << "farmstead: cannot write the dump: " << problem << '\n';
                return 1;
            }
        }
        if (options.screenshot && !engine.saveScreenshot(*options.screenshot)) {
            std::cerr << "farmstead: cannot write the screenshot " << *options.screenshot << '\n';
            return 1;
        }
        return 0;
    } catch (const ScriptError& e) {
        // ScriptError is a std::runtime_error, so its handler must stand before the general one,
        // which would return 1 where 2 is promised. It covers commands that fail while the script
        // plays; parse errors returned earlier.
        std::cerr << e.what() << '\n';
        return 2;
    } catch (const engine::SceneError& e) {
        std::cerr << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "farmstead: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace app
