// A busy level's whole frame on the offscreen OpenGL renderer at 1280 x 720
// (update, draw list and drawing) against a raw batched draw of the same
// sprites: one geometry call per texture from vertices built in advance, in a
// renderer of its own in this process. Both wait for the driver the same way,
// each of the two ways in turn (a frame waits for itself, or for the one before
// it); the two sides alternate and medians compare. The goal is met by the way
// the game picks for the cores it has. Run it as it is (all cores) and under
// taskset for one and two cores.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_opengl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>

#include "bench_support.hpp"
#include "engine/refs.hpp"
#include "platform/letterbox.hpp"
#include "rendered_game.hpp"

namespace {

// An odd number of rounds makes the median one that was really measured, not the mean of two.
constexpr int kRounds = 9;
constexpr int kFramesPerRound = 20;

// The field the issue names: 30 animals, 60 products, 10 grass patches and the HUD.
void fillTheField(engine::Engine& engine) {
    // The x step spreads the animals from -3.5 to 3.25. Every fourth is a cow, which gives 7 cows
    // and 19 chickens, and the modulo puts the last one (i = 25) back at y -1.5.
    for (int i = 0; i < 26; ++i) {
        engine.instantiate(engine::TemplateRef{i % 4 == 0 ? "Cow" : "Chicken"},
                           {-3.5f + 0.27f * static_cast<float>(i),
                            -1.5f + 0.12f * static_cast<float>(i % 25), -0.1f},
                           {0, 180, 0});
    }
    for (int i = 0; i < 60; ++i) {
        engine.instantiate(
            engine::TemplateRef{i % 3 == 0 ? "Milk" : "Egg"},
            {-3.8f + 0.13f * static_cast<float>(i), 1.5f - 0.055f * static_cast<float>(i), -0.75f},
            {0, 180, 0});
    }
    for (int i = 0; i < 10; ++i) {
        engine.instantiate(
            engine::TemplateRef{"Grass"},
            {-3.5f + 0.75f * static_cast<float>(i), 0.6f * static_cast<float>(i % 3) - 1, -0.05f},
            {0, 180, 0});
    }
}

using Wait = platform::SdlRenderBackend::Wait;

// The same sprites drawn as plainly as SDL allows.
class RawBatch {
public:
    // Copies what it needs out of the list, so frame() does no per-sprite work and the list may
    // change or go away afterwards.
    RawBatch(const engine::DrawList& list, const std::string& assetDir)
        : window_(platform::SdlWindow::Options{.title = "raw", .offscreen = true}) {
        // Hints count only if set before the renderer is created. The fences and glFinish used
        // below need the OpenGL driver.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        // Asking SDL 2 for a driver by name turns its batching off by default, so it is asked for
        // as well.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        renderer_ = SDL_CreateRenderer(window_.handle(), -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) throw std::runtime_error(SDL_GetError());
        // These lookups need a current context, which creating the renderer has just provided.
        // Without glFenceSync, frame() falls back to finishing each frame.
        finish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
        fence_ = reinterpret_cast<PFNGLFENCESYNCPROC>(SDL_GL_GetProcAddress("glFenceSync"));
        clientWait_ =
            reinterpret_cast<PFNGLCLIENTWAITSYNCPROC>(SDL_GL_GetProcAddress("glClientWaitSync"));
        deleteSync_ = reinterpret_cast<PFNGLDELETESYNCPROC>(SDL_GL_GetProcAddress("glDeleteSync"));
        // The game's renderer has a context of its own in this process, so this one is kept to
        // switch back to before direct GL calls.
        context_ = SDL_GL_GetCurrentContext();
        const SDL_Color clear{static_cast<Uint8>(list.clear.r * 255),
                              static_cast<Uint8>(list.clear.g * 255),
                              static_cast<Uint8>(list.clear.b * 255), 255};
        clear_ = clear;
        // Sprites are grouped by texture name and drawn in the map's order, not the list's, so
        // overlapping ones may layer differently than in the game. Items of other kinds are left
        // out.
        for (const auto& item : list.items) {
            const auto* sprite = std::get_if<engine::SpriteDraw>(&item);
            if (!sprite) continue;
            Batch& batch = batches_[sprite->texture];
            if (!batch.texture) {
                batch.texture = IMG_LoadTexture(
                    renderer_, (assetDir + "/textures/" + sprite->texture + ".png").c_str());
                if (batch.texture) SDL_SetTextureBlendMode(batch.texture, SDL_BLENDMODE_BLEND);
            }
            // Corner i takes (u[i], v[i]), going round the quad: min-min, max-min, max-max,
            // min-max.
            const float u[4] = {sprite->uvMin.x, sprite->uvMax.x, sprite->uvMax.x, sprite->uvMin.x};
            const float v[4] = {sprite->uvMin.y, sprite->uvMin.y, sprite->uvMax.y, sprite->uvMax.y};
            const int base = static_cast<int>(batch.vertices.size());
            for (int i = 0; i < 4; ++i) {
                const engine::Vec2 p = sprite->corners[static_cast<std::size_t>(i)];
                // The list's y grows upwards and SDL's downwards, so a corner at y 700 lands at 20
                // on the 720-high target; v is flipped to match. White leaves the texture's
                // colours as they are.
                batch.vertices.push_back(
                    {{p.x, 720 - p.y}, {255, 255, 255, 255}, {u[i], 1 - v[i]}});
            }
            // Two triangles share the 0-2 diagonal. The second sprite of a batch has base 4 and
            // adds 4, 5, 6, 4, 6, 7.
            for (int i : {0, 1, 2, 0, 2, 3}) batch.indices.push_back(base + i);
            ++sprites_;
        }
    }
    // Waits first, so the pending fence is deleted while its context still exists. Textures go
    // before the renderer, which would free them itself and leave these pointers dangling.
    ~RawBatch() {
        finish();
        for (auto& [name, batch] : batches_) {
            if (batch.texture) SDL_DestroyTexture(batch.texture);
        }
        SDL_DestroyRenderer(renderer_);
    }

    void frame() {
        SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, 255);
        SDL_RenderClear(renderer_);
        for (auto& [name, batch] : batches_) {
            if (!batch.texture) continue;
            SDL_RenderGeometry(renderer_, batch.texture, batch.vertices.data(),
                               static_cast<int>(batch.vertices.size()), batch.indices.data(),
                               static_cast<int>(batch.indices.size()));
        }
        // Finishing after the present makes this frame pay for its own drawing.
        if (wait_ == Wait::ThisFrame || !fence_) {
            SDL_RenderPresent(renderer_);
            if (finish_) finish_();
            return;
        }
        // Waiting for the previous fence before presenting keeps at most one earlier frame
        // unfinished. The new fence comes after the present, so it covers all of this frame's
        // commands.
        waitForLast();
        SDL_RenderPresent(renderer_);
        last_ = fence_(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    }
    // The finish-each path never looks at last_, so a fence left by the other way is settled
    // before switching.
    void setWait(Wait wait) {
        finish();
        wait_ = wait;
    }
    // Until every frame so far is drawn.
    void finish() {
        // GL calls act on whichever context is current, and that may be the game's after its
        // round.
        if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_.handle(), context_);
        waitForLast();
        if (finish_) finish_();
    }
    int sprites() const { return sprites_; }
    int drawCalls() const { return static_cast<int>(batches_.size()); }

private:
    struct Batch {
        SDL_Texture* texture = nullptr;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    void waitForLast() {
        if (!last_) return;
        if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_.handle(), context_);
        // The timeout is one second in nanoseconds, and running out just waits again. The flush
        // bit makes sure the fence has been sent to the driver; otherwise the loop might never
        // end.
        while (clientWait_(last_, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000) ==
               GL_TIMEOUT_EXPIRED) {
        }
        deleteSync_(last_);
        // Null marks that nothing is pending, so a second wait returns at once.
        last_ = nullptr;
    }

    // Members are destroyed after the destructor's body, so the window outlives the renderer and
    // context made on it.
    platform::SdlWindow window_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_GLContext context_ = nullptr;
    Wait wait_ = Wait::ThisFrame;
    void (*finish_)() = nullptr;
    PFNGLFENCESYNCPROC fence_ = nullptr;
    PFNGLCLIENTWAITSYNCPROC clientWait_ = nullptr;
    PFNGLDELETESYNCPROC deleteSync_ = nullptr;
    GLsync last_ = nullptr;
    SDL_Color clear_{};
    std::map<std::string, Batch> batches_;
    int sprites_ = 0;
};

// All measuring is done before the benchmark loop, so the results are in the counters and the
// library's own time means nothing here.
void BM_BusyLevelFrameAgainstRawBatch(benchmark::State& state) {
    auto game = openRenderedGame(state, platform::SdlRenderBackend::Mode::EveryFrame, 5);
    if (!game) return;
    game->startFirstLevel();
    fillTheField(game->engine());
    game->frames(30);
    // A snapshot: the raw side redraws this one list while the game goes on updating and building
    // new ones.
    const engine::DrawList list = game->engine().buildDrawList();
    RawBatch raw(list, FARM_TEST_ASSET_DIR);
    // One untimed frame keeps first-use costs out of the rounds.
    raw.frame();
    const Wait chosen = platform::SdlRenderBackend::fastestWait();
    const std::pair<Wait, const char*> ways[] = {{Wait::ThisFrame, "finish_each"},
                                                 {Wait::PreviousFrame, "wait_previous"}};
    double chosenRatio = 0;
    for (const auto& [way, name] : ways) {
        game->renderer().setWait(way);
        raw.setWait(way);
        // Lets the game settle into the new way of waiting before it is timed.
        game->frames(5);
        std::vector<double> gameTimes, rawTimes;
        for (int round = 0; round < kRounds; ++round) {
            // Until its last frame is drawn, so none of it spills into the other round.
            gameTimes.push_back(bench::secondsOf([&] {
                game->frames(kFramesPerRound);
                game->renderer().finishFrames();
            }));
            rawTimes.push_back(bench::secondsOf([&] {
                for (int i = 0; i < kFramesPerRound; ++i) raw.frame();
                raw.finish();
            }));
        }
        // A round's median in seconds becomes milliseconds a frame: 0.1 s over 20 frames is 5 ms.
        const double gameMs = bench::median(gameTimes) / kFramesPerRound * 1000;
        const double rawMs = bench::median(rawTimes) / kFramesPerRound * 1000;
        state.counters[std::string("ms_game_") + name] = gameMs;
        state.counters[std::string("ms_raw_") + name] = rawMs;
        state.counters[std::string("ratio_") + name] = gameMs / rawMs;
        if (way == chosen) chosenRatio = gameMs / rawMs;
    }
    // The library expects its loop to run, even with nothing left to time.
    for (auto _ : state) {
    }
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.SetLabel(std::string("llvmpipe threads: ") + (threads ? threads : "all") +
                   "; the game waits " +
                   (chosen == Wait::ThisFrame ? "for each frame" : "for the frame before"));
    state.counters["items"] = static_cast<double>(list.items.size());
    state.counters["game_draw_calls"] = static_cast<double>(game->renderer().drawCalls());
    state.counters["sprites"] = raw.sprites();
    state.counters["raw_draw_calls"] = raw.drawCalls();
    state.counters["ratio_game_to_raw"] = chosenRatio;  // goal: at most 1.1
}

}  // namespace

BENCHMARK(BM_BusyLevelFrameAgainstRawBatch)->Iterations(1)->Unit(benchmark::kMillisecond);
