#include "platform/sdl_render_backend.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_opengl.h>
#include <SDL_ttf.h>
#include <sched.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/draw_batcher.hpp"
#include "platform/font_shelf.hpp"
#include "platform/letterbox.hpp"
#include "platform/page_packer.hpp"
#include "platform/platform_log.hpp"
#include "platform/png_file.hpp"
#include "platform/png_reader.hpp"
#include "platform/sdl_window.hpp"
#include "platform/software_canvas.hpp"
#include "platform/text_layout.hpp"

namespace platform {

namespace {

// Decoding a scene's textures on more threads than this gains nothing.
constexpr unsigned kMaxDecodeThreads = 8;

// The cores this process may run on (not the machine's): more decoding
// threads than that only hold more half-decoded pictures at once.
unsigned coresToRunOn() {
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) != 0) return 1;
    return static_cast<unsigned>(CPU_COUNT(&cores));
}

// A PNG as pixels in the renderer's own layout, or null with the reason.
SDL_Surface* decodeTexture(const std::string& path, std::string& why) {
    // The baked textures, read directly; anything else goes to SDL_image.
    SDL_Surface* image = nullptr;
    std::string notBaked;
    const bool baked = readBakedPng(
        path,
        [&image](int width, int height, std::size_t room, std::size_t& pitch) -> std::uint32_t* {
            // The reader's room, not zeroed (it writes every pixel), owned by
            // the surface like one SDL allocated itself.
            void* pixels = SDL_malloc(room);
            if (!pixels) return nullptr;
            image = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4,
                                                       SDL_PIXELFORMAT_ARGB8888);
            if (!image) {
                SDL_free(pixels);
                return nullptr;
            }
            image->flags &= ~SDL_PREALLOC;
            pitch = static_cast<std::size_t>(image->pitch);
            return static_cast<std::uint32_t*>(image->pixels);
        },
        notBaked);
    if (baked) return image;
    if (image) SDL_FreeSurface(image);
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) {
        why = IMG_GetError();
        return nullptr;
    }
    // Converted here, so the copy to the GPU is a plain upload.
    image = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!image) why = SDL_GetError();
    return image;
}

// Enough for every label of a busy level at two window sizes.
constexpr std::size_t kTextCacheCap = 512;

Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

SDL_Color toSdl(engine::Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

SDL_Renderer* createRenderer(SDL_Window* window, bool vsync, std::string& problem) {
    // Not the software renderer: it leaves geometry tints on the texture.
    for (const char* driver : {"opengl", "opengles2"}) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
        // Naming a driver turns batching off unless asked for explicitly.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags)) return r;
        problem += std::string(problem.empty() ? "" : "; ") + driver + ": " + SDL_GetError();
    }
    return nullptr;
}

}  // namespace

struct SdlRenderBackend::Impl {
    struct TextImage {
        std::string key;
        SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr;  // drawing on the CPU: the image itself
        int width = 0, height = 0;
        std::uint64_t usedIn = 0;  // the draw that last used it
    };

    SdlWindow* window = nullptr;  // from start() on; null drawing on the CPU
    float designWidth = 1280, designHeight = 720;
    bool software = false;  // pictures drawn on the CPU (SoftwareCanvas), no renderer
    std::string assetDir;
    const PlatformLog& log;
    SDL_Renderer* renderer = nullptr;
    Mode mode = Mode::Vsync;
    Wait wait = fastestWait();
    bool vsync = false;
    void (*glFinish)() = nullptr;  // waits until every queued command is drawn
    // Without a display to wait for, each frame waits for the one before it
    // rather than for itself, so the next frame's update and drawing overlap
    // the driver drawing this one. Null where the driver lacks fences.
    PFNGLFENCESYNCPROC glFenceSync = nullptr;
    PFNGLCLIENTWAITSYNCPROC glClientWaitSync = nullptr;
    PFNGLDELETESYNCPROC glDeleteSync = nullptr;
    SDL_GLContext context = nullptr;  // the renderer's, current while it draws
    GLsync lastFrame = nullptr;       // done once the last presented frame is drawn
    // A texture, or its window in a shared page (image coordinates, 0..1).
    struct TextureSlot {
        SDL_Texture* texture = nullptr;  // null: missing (or drawing on the CPU)
        SDL_Surface* image = nullptr;    // drawing on the CPU: the decoded picture
        float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
        bool shared = false;  // in a page of `pages`
    };
    std::unordered_map<std::string, TextureSlot> textures;
    std::string lastName;                   // the texture last looked up
    const TextureSlot* lastSlot = nullptr;  // its slot; slots never move
    // Pages holding a scene's smaller textures side by side, so sprites of
    // different pictures can go to the GPU in one draw.
    std::vector<SDL_Texture*> pages;
    FontShelf fonts;
    std::list<TextImage> textLru;  // most recently used first
    std::unordered_map<std::string, std::list<TextImage>::iterator> textIndex;
    engine::DrawList lastList;
    SDL_Texture* shotTarget = nullptr;  // screenshot-sized, for screenshots
    bool hasFrame = false;
    bool geometryRefused = false;                   // a refused batch has been logged
    int screenshotWidth = 0, screenshotHeight = 0;  // 0: the design size

    // Textures being decoded on other threads since the last scene loaded.
    struct Decoding {
        struct Result {
            SDL_Surface* image = nullptr;
            std::string why;
        };
        std::vector<std::string> names, paths;
        std::vector<Result> results;
        std::atomic<std::size_t> next{0};
        std::vector<std::jthread> threads;
        void work() {
            for (std::size_t i; (i = next++) < paths.size();) {
                results[i].image = decodeTexture(paths[i], results[i].why);
            }
        }
    };
    std::unique_ptr<Decoding> decoding;

    // Sprites sharing a texture go to SDL in one geometry call.
    DrawBatcher<SDL_Texture*, SDL_Vertex> batcher;
    std::uint64_t drawCount = 0;  // text images used in the current draw stay cached
    std::size_t lastDrawCalls = 0;

    Impl(std::string dir, const PlatformLog& l)
        : assetDir(std::move(dir)), log(l), fonts(assetDir, l) {
#ifdef __GLIBC__
        // Decoded pictures and the driver's copies of them are large and live
        // as long as a scene: mapped and given back whole, never left in the
        // heap (where glibc's moving threshold puts them once one is freed).
        mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    }

    ~Impl() {
        if (!renderer && decoding) {
            // Never started: nothing to upload the decoded images to.
            decoding->work();
            decoding->threads.clear();
            for (auto& result : decoding->results) {
                if (result.image) SDL_FreeSurface(result.image);
            }
            decoding.reset();
        }
        finishDecoding();
        waitForLastFrame();
        for (auto& image : textLru) {
            if (image.texture) SDL_DestroyTexture(image.texture);
            if (image.surface) SDL_FreeSurface(image.surface);
        }
        for (auto& [name, slot] : textures) {
            if (slot.texture && !slot.shared) SDL_DestroyTexture(slot.texture);
            if (slot.image) SDL_FreeSurface(slot.image);
        }
        for (SDL_Texture* page : pages) SDL_DestroyTexture(page);
        if (shotTarget) SDL_DestroyTexture(shotTarget);
        if (renderer) SDL_DestroyRenderer(renderer);
        TTF_Quit();
        IMG_Quit();
    }

    // Blocks until the last presented frame is drawn.
    void waitForLastFrame() {
        if (!lastFrame) return;
        // Another renderer in this process may have made its context current.
        if (SDL_GL_GetCurrentContext() != context) SDL_GL_MakeCurrent(window->handle(), context);
        constexpr GLuint64 kOneSecond = 1'000'000'000;
        while (glClientWaitSync(lastFrame, GL_SYNC_FLUSH_COMMANDS_BIT, kOneSecond) ==
               GL_TIMEOUT_EXPIRED) {
        }
        glDeleteSync(lastFrame);
        lastFrame = nullptr;
    }

    // Presents the drawn frame; without vsync the driver is kept at most one
    // frame behind.
    void present() {
        if (vsync) {
            SDL_RenderPresent(renderer);
            return;
        }
        if (!glFenceSync || wait == Wait::ThisFrame) {
            SDL_RenderPresent(renderer);
            if (glFinish) glFinish();
            return;
        }
        // Before any of this frame reaches the driver: two frames in the
        // driver at once cost about 45 MB more.
        waitForLastFrame();
        SDL_RenderPresent(renderer);
        context = SDL_GL_GetCurrentContext();
        lastFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    }

    std::string texturePath(const std::string& name) const {
        return assetDir + "/textures/" + name + ".png";
    }

    // Keeps the decoded image (or its absence, with the reason) as `name`'s texture.
    TextureSlot* addTexture(const std::string& name, SDL_Surface* image, const std::string& why) {
        if (software) {
            // Drawn from as decoded: no copy.
            if (!image) {
                log.warning("texture \"" + name + "\" cannot be loaded from " + texturePath(name) +
                            ": " + why + "; sprites using it are not drawn");
            }
            return &textures.emplace(name, TextureSlot{nullptr, image}).first->second;
        }
        SDL_Texture* tex = image ? SDL_CreateTextureFromSurface(renderer, image) : nullptr;
        if (!tex) {
            log.warning("texture \"" + name + "\" cannot be loaded from " + texturePath(name) +
                        ": " + (image ? std::string(SDL_GetError()) : why) +
                        "; sprites using it are not drawn");
        } else {
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        }
        if (image) SDL_FreeSurface(image);
        return &textures.emplace(name, TextureSlot{tex, nullptr}).first->second;
    }

    const TextureSlot* texture(const std::string& name) {
        finishDecoding();
        // Sprites in depth order often share a picture: skip the hashing then.
        if (lastSlot && name == lastName) return lastSlot;
        auto it = textures.find(name);
        if (it != textures.end()) {
            lastSlot = &it->second;
        } else {
            std::string why;
            SDL_Surface* image = decodeTexture(texturePath(name), why);
            lastSlot = addTexture(name, image, why);
        }
        lastName = name;
        return lastSlot;
    }

    // Packs the smaller decoded images into shared pages (shelves, tallest
    // first, each image ringed by copies of its edge pixels so filtering at its
    // border never reaches a neighbour). Returns the indices left to stand alone.
    std::vector<std::size_t> packPages(std::vector<std::string>& names,
                                       std::vector<Decoding::Result>& results) {
        std::vector<PageImage> sizes;
        std::vector<std::size_t> alone;
        // Shared pages save draw calls on the GPU; drawing on the CPU reads
        // each picture where it was decoded, and a page would be one more copy.
        if (software) {
            for (std::size_t i = 0; i < names.size(); ++i) alone.push_back(i);
            return alone;
        }
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (SDL_Surface* s = results[i].image) {
                sizes.push_back({i, s->w, s->h});
            } else {
                alone.push_back(i);
            }
        }
        for (const PagePlan& plan : planPages(std::move(sizes), alone)) {
            SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, kPageSize, plan.height, 32,
                                                               SDL_PIXELFORMAT_ARGB8888);
            SDL_Texture* tex = nullptr;
            if (page) {
                SDL_FillRect(page, nullptr, 0);
                for (const auto& p : plan.placed) {
                    SDL_Surface* s = results[p.index].image;
                    copyPadded(static_cast<const std::uint32_t*>(s->pixels), s->w, s->h, s->pitch,
                               static_cast<std::uint32_t*>(page->pixels), page->pitch, p.x, p.y);
                }
                tex = SDL_CreateTextureFromSurface(renderer, page);
                SDL_FreeSurface(page);
            }
            if (!tex) {
                // Left to stand alone, as without pages.
                for (const auto& p : plan.placed) alone.push_back(p.index);
                continue;
            }
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
            pages.push_back(tex);
            const float w = kPageSize, h = static_cast<float>(plan.height);
            for (const auto& p : plan.placed) {
                SDL_Surface* s = results[p.index].image;
                textures.emplace(
                    names[p.index],
                    TextureSlot{tex, nullptr, static_cast<float>(p.x) / w,
                                static_cast<float>(p.y) / h, static_cast<float>(p.x + s->w) / w,
                                static_cast<float>(p.y + s->h) / h, true});
                SDL_FreeSurface(s);
                results[p.index].image = nullptr;
            }
        }
        return alone;
    }

    // Starts decoding the textures not loaded yet side by side, largest first,
    // and returns: the game goes on loading while they decode. The first frame
    // that wants a texture waits for them (finishDecoding).
    void prepare(const std::vector<std::string>& names) {
        // Drawn only when saved: the saved frame decodes just what it draws.
        if (mode == Mode::OnDemand) return;
        finishDecoding();
        releaseUnnamed(names);
        startDecoding(names);
    }

    // A scene's textures go with it: those the next scene does not name are
    // released (a page once none of its pictures is named), so memory holds
    // at the largest scene instead of growing with every scene played. One
    // drawn later all the same is read again then; a missing one stays known
    // as missing, so it is reported once.
    void releaseUnnamed(const std::vector<std::string>& names) {
        const std::unordered_set<std::string> wanted(names.begin(), names.end());
        std::unordered_set<SDL_Texture*> keptPages;
        for (const auto& [name, slot] : textures) {
            if (slot.shared && wanted.count(name)) keptPages.insert(slot.texture);
        }
        [[maybe_unused]] bool released = false;
        for (auto it = textures.begin(); it != textures.end();) {
            const TextureSlot& slot = it->second;
            if (!slot.texture || wanted.count(it->first) ||
                (slot.shared && keptPages.count(slot.texture))) {
                ++it;
                continue;
            }
            if (!slot.shared) SDL_DestroyTexture(slot.texture);
            it = textures.erase(it);
            released = true;
        }
        std::erase_if(pages, [&keptPages](SDL_Texture* page) {
            if (keptPages.count(page)) return false;
            SDL_DestroyTexture(page);
            return true;
        });
        lastSlot = nullptr;
        lastName.clear();
#ifdef __GLIBC__
        // The freed pixels go back to the system rather than waiting in the
        // heap for allocations of their size.
        if (released) malloc_trim(0);
#endif
    }

    void startDecoding(const std::vector<std::string>& names) {
        finishDecoding();
        std::vector<std::pair<std::uintmax_t, std::string>> bySize;
        for (const auto& name : names) {
            const bool known = textures.count(name) ||
                               std::any_of(bySize.begin(), bySize.end(),
                                           [&name](const auto& e) { return e.second == name; });
            if (known) continue;
            std::error_code ec;
            const std::uintmax_t size = std::filesystem::file_size(texturePath(name), ec);
            bySize.emplace_back(ec ? 0 : size, name);
        }
        if (bySize.empty()) return;
        std::sort(bySize.begin(), bySize.end(), std::greater<>());
        decoding = std::make_unique<Decoding>();
        for (auto& entry : bySize) decoding->names.push_back(std::move(entry.second));
        decoding->results.resize(decoding->names.size());
        decoding->paths.reserve(decoding->names.size());
        for (const auto& name : decoding->names) decoding->paths.push_back(texturePath(name));
        const std::size_t threads = std::min<std::size_t>(
            std::clamp(coresToRunOn(), 1u, kMaxDecodeThreads), decoding->names.size());
        for (std::size_t t = 0; t < threads; ++t) {
            decoding->threads.emplace_back([d = decoding.get()] { d->work(); });
        }
    }

    // Waits for the decoding begun by prepare() (helping with it) and makes the
    // GPU copies here on the calling thread, as SDL's renderer requires.
    void finishDecoding() {
        if (!decoding) return;
        decoding->work();
        decoding->threads.clear();  // joins
        for (std::size_t i : packPages(decoding->names, decoding->results)) {
            addTexture(decoding->names[i], decoding->results[i].image, decoding->results[i].why);
        }
        decoding.reset();
    }

    void placeSprite(const engine::SpriteDraw& sprite, const Letterbox& box) {
        const TextureSlot* slot = texture(sprite.texture);
        if (!slot || !slot->texture) return;
        const SDL_Color colour = toSdl(sprite.tint);
        const SpriteQuad quad = spriteQuad(sprite, box, slot->x0, slot->y0, slot->x1, slot->y1);
        SDL_Vertex corners[4];
        for (std::size_t i = 0; i < 4; ++i) {
            corners[i] = {
                {quad.corners[i].x, quad.corners[i].y}, colour, {quad.uv[i].x, quad.uv[i].y}};
        }
        batcher.addSprite(slot->texture, quad.bounds, corners);
    }

    void drawBatches() {
        for (const auto& b : batcher) {
            if (b.text) {
                const SDL_FRect dest{b.bounds.x0, b.bounds.y0, b.bounds.x1 - b.bounds.x0,
                                     b.bounds.y1 - b.bounds.y0};
                SDL_RenderCopyF(renderer, b.texture, nullptr, &dest);
            } else {
                // SDL refuses a whole batch for one bad vertex: say so once,
                // as the sprites of that batch are missing from the screen.
                if (SDL_RenderGeometry(renderer, b.texture, b.vertices.data(),
                                       static_cast<int>(b.vertices.size()), b.indices.data(),
                                       static_cast<int>(b.indices.size())) != 0 &&
                    !geometryRefused) {
                    geometryRefused = true;
                    log.warning(std::string("a batch of ") + std::to_string(b.indices.size() / 6) +
                                " sprites was not drawn: " + SDL_GetError());
                }
            }
        }
        lastDrawCalls = batcher.size();
        batcher.clear();
    }

    const TextImage* textImage(const std::string& line, const std::string& fontName, int pixels,
                               engine::Color colour, engine::Color outline) {
        SDL_Color fg = toSdl(colour), ol = toSdl(outline);
        std::string key = line + '\x1f' + fontName + '\x1f' + std::to_string(pixels);
        for (Uint8 b : {fg.r, fg.g, fg.b, fg.a, ol.r, ol.g, ol.b, ol.a})
            key += static_cast<char>(b);
        if (auto it = textIndex.find(key); it != textIndex.end()) {
            textLru.splice(textLru.begin(), textLru, it->second);
            it->second->usedIn = drawCount;
            return &*it->second;
        }
        TTF_Font* f = fonts.font(fontName, pixels);
        if (!f) return nullptr;
        SDL_Color opaque{fg.r, fg.g, fg.b, 255};
        SDL_Surface* surface = TTF_RenderUTF8_Blended(f, line.c_str(), opaque);
        if (!surface) {
            log.warning("text \"" + line + "\" cannot be drawn: " + TTF_GetError());
            return nullptr;
        }
        if (ol.a > 0) {
            int width = std::max(1, pixels / 16);
            TTF_SetFontOutline(f, width);
            SDL_Surface* around =
                TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{ol.r, ol.g, ol.b, 255});
            TTF_SetFontOutline(f, 0);
            if (around) {
                SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
                SDL_Rect at{width, width, surface->w, surface->h};
                SDL_BlitSurface(surface, nullptr, around, &at);
                SDL_FreeSurface(surface);
                surface = around;
            }
        }
        TextImage image{key, nullptr, nullptr, surface->w, surface->h};
        if (software) {
            image.surface = surface;
        } else {
            SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surface);
            SDL_FreeSurface(surface);
            if (!tex) return nullptr;
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
            SDL_SetTextureAlphaMod(tex, fg.a);
            image.texture = tex;
        }
        textLru.push_front(std::move(image));
        textIndex[key] = textLru.begin();
        textLru.front().usedIn = drawCount;
        // An image placed in this draw is drawn after it was made: it stays.
        while (textLru.size() > kTextCacheCap && textLru.back().usedIn != drawCount) {
            if (textLru.back().texture) SDL_DestroyTexture(textLru.back().texture);
            if (textLru.back().surface) SDL_FreeSurface(textLru.back().surface);
            textIndex.erase(textLru.back().key);
            textLru.pop_back();
        }
        return &textLru.front();
    }

    // Makes (and caches) the images of a label's lines without drawing them.
    void prepareText(const engine::TextDraw& text, const Letterbox& box) {
        const int pixels = textPixels(text, box);
        std::string fontName = fonts.fontFor(text.font, pixels, text.text).second;
        for (const std::string& line : splitLines(text.text)) {
            if (!line.empty()) textImage(line, fontName, pixels, text.color, text.outline);
        }
    }

    void placeText(const engine::TextDraw& text, const Letterbox& box) {
        const int pixels = textPixels(text, box);
        // One font for the whole label, so its lines match.
        std::string fontName = fonts.fontFor(text.font, pixels, text.text).second;
        const std::vector<std::string> lines = splitLines(text.text);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].empty()) continue;
            const TextImage* image =
                textImage(lines[i], fontName, pixels, text.color, text.outline);
            if (!image) continue;
            batcher.addText(image->texture,
                            lineRect(text, i, lines.size(), box, static_cast<float>(image->width),
                                     static_cast<float>(image->height)));
        }
    }

    // Drawing on the CPU: lets go of every decoded picture (a missing one
    // stays known as missing, so it is reported once).
    void releaseDecodedImages() {
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.image) {
                SDL_FreeSurface(it->second.image);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
        lastSlot = nullptr;
        lastName.clear();
    }

    // The textures the last frame draws, each once.
    std::vector<std::string> drawnTextures() const {
        std::vector<std::string> drawn;
        for (const auto& item : lastList.items) {
            if (const auto* sprite = std::get_if<engine::SpriteDraw>(&item)) {
                if (drawn.empty() || drawn.back() != sprite->texture)
                    drawn.push_back(sprite->texture);
            }
        }
        std::sort(drawn.begin(), drawn.end());
        drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
        return drawn;
    }

    // The frame drawn on the CPU, in the draw list's order, as draw() would.
    void drawOnCanvas(const engine::DrawList& list, const Letterbox& box, SoftwareCanvas& canvas) {
        const Letterbox::Area shown =
            box.shownArea(static_cast<float>(canvas.width()), static_cast<float>(canvas.height()));
        const SDL_Color clear = toSdl(list.clear);
        canvas.clear(std::uint32_t{clear.r} << 16 | std::uint32_t{clear.g} << 8 | clear.b,
                     static_cast<int>(std::lround(shown.x)), static_cast<int>(std::lround(shown.y)),
                     static_cast<int>(std::lround(shown.width)),
                     static_cast<int>(std::lround(shown.height)));
        ++drawCount;
        auto view = [](const SDL_Surface* s) {
            return ArgbView{s->w, s->h, static_cast<std::size_t>(s->pitch) / 4,
                            static_cast<const std::uint32_t*>(s->pixels)};
        };
        for (const auto& item : list.items) {
            if (const auto* sprite = std::get_if<engine::SpriteDraw>(&item)) {
                const TextureSlot* slot = texture(sprite->texture);
                if (!slot || !slot->image) continue;
                const SpriteQuad quad = spriteQuad(*sprite, box, 0, 0, 1, 1);
                const SDL_Color c = toSdl(sprite->tint);
                const std::uint8_t tint[4] = {c.r, c.g, c.b, c.a};
                canvas.drawQuad(quad.corners, quad.uv, view(slot->image), tint);
                continue;
            }
            const auto& text = std::get<engine::TextDraw>(item);
            const int pixels = textPixels(text, box);
            const std::string fontName = fonts.fontFor(text.font, pixels, text.text).second;
            const std::vector<std::string> lines = splitLines(text.text);
            const std::uint8_t tint[4] = {255, 255, 255, toSdl(text.color).a};
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (lines[i].empty()) continue;
                const TextImage* image =
                    textImage(lines[i], fontName, pixels, text.color, text.outline);
                if (!image || !image->surface) continue;
                const DrawRect r =
                    lineRect(text, i, lines.size(), box, static_cast<float>(image->width),
                             static_cast<float>(image->height));
                const engine::Vec2 corners[4] = {
                    {r.x0, r.y1}, {r.x1, r.y1}, {r.x1, r.y0}, {r.x0, r.y0}};
                const engine::Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
                canvas.drawQuad(corners, uv, view(image->surface), tint);
            }
        }
    }

    void draw(const engine::DrawList& list, const Letterbox& box, int outputWidth,
              int outputHeight) {
        const Letterbox::Area shown =
            box.shownArea(static_cast<float>(outputWidth), static_cast<float>(outputHeight));
        SDL_Rect area{static_cast<int>(std::lround(shown.x)),
                      static_cast<int>(std::lround(shown.y)),
                      static_cast<int>(std::lround(shown.width)),
                      static_cast<int>(std::lround(shown.height))};
        SDL_Color clear = toSdl(list.clear);
        if (area.x <= 0 && area.y <= 0 && area.w >= outputWidth && area.h >= outputHeight) {
            // No bars: one clear in the background colour.
            SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
            SDL_RenderClear(renderer);
        } else {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
            SDL_RenderFillRect(renderer, &area);
        }
        // The world shows around the design screen up to the widest and
        // narrowest screens; nothing spills into the bars beyond.
        SDL_RenderSetClipRect(renderer, &area);
        ++drawCount;
        // While textures decode, the text images can be made meanwhile.
        if (decoding) {
            for (const auto& item : list.items) {
                if (const auto* text = std::get_if<engine::TextDraw>(&item))
                    prepareText(*text, box);
            }
        }
        for (const auto& item : list.items) {
            if (const auto* sprite = std::get_if<engine::SpriteDraw>(&item)) {
                placeSprite(*sprite, box);
            } else {
                placeText(std::get<engine::TextDraw>(item), box);
            }
        }
        drawBatches();
        SDL_RenderSetClipRect(renderer, nullptr);
    }
};

SdlRenderBackend::SdlRenderBackend(SdlWindow& window, std::string assetDir, const PlatformLog& log,
                                   Mode mode)
    : SdlRenderBackend(std::move(assetDir), log, mode) {
    start(window);
}

SdlRenderBackend::SdlRenderBackend(std::string assetDir, const PlatformLog& log, Mode mode)
    : impl_(std::make_unique<Impl>(std::move(assetDir), log)) {
    impl_->mode = mode;
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
    IMG_Init(IMG_INIT_PNG);
}

void SdlRenderBackend::start(SdlWindow& window) {
    assert(!impl_->window);
    impl_->window = &window;
    impl_->designWidth = window.designWidth();
    impl_->designHeight = window.designHeight();
    const bool vsync = impl_->mode == Mode::Vsync;
    std::string problem;
    impl_->renderer = createRenderer(window.handle(), vsync, problem);
    if (!impl_->renderer) throw std::runtime_error("no OpenGL renderer: " + problem);
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(impl_->renderer, &info) == 0) {
        impl_->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    impl_->glFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    impl_->glFenceSync = reinterpret_cast<PFNGLFENCESYNCPROC>(SDL_GL_GetProcAddress("glFenceSync"));
    impl_->glClientWaitSync =
        reinterpret_cast<PFNGLCLIENTWAITSYNCPROC>(SDL_GL_GetProcAddress("glClientWaitSync"));
    impl_->glDeleteSync =
        reinterpret_cast<PFNGLDELETESYNCPROC>(SDL_GL_GetProcAddress("glDeleteSync"));
    if (!impl_->glClientWaitSync || !impl_->glDeleteSync) impl_->glFenceSync = nullptr;
}

void SdlRenderBackend::startSoftware(float designWidth, float designHeight) {
    assert(!impl_->renderer);
    impl_->software = true;
    impl_->designWidth = designWidth;
    impl_->designHeight = designHeight;
    // Nothing of SDL's to make: every picture is drawn into a SoftwareCanvas.
}

SdlRenderBackend::~SdlRenderBackend() = default;

void SdlRenderBackend::render(const engine::DrawList& list) {
    impl_->lastList = list;
    impl_->hasFrame = true;
    if (impl_->mode == Mode::OnDemand) return;  // drawn when saved
    int w = 0, h = 0;
    SDL_SetRenderTarget(impl_->renderer, nullptr);
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    Letterbox box = Letterbox::fit(static_cast<float>(w), static_cast<float>(h), impl_->designWidth,
                                   impl_->designHeight);
    impl_->draw(list, box, w, h);
    // Without the display to wait for, the driver would queue frames without end.
    impl_->present();
}

SdlRenderBackend::Wait SdlRenderBackend::fastestWait() {
    return coresToRunOn() > 2 ? Wait::PreviousFrame : Wait::ThisFrame;
}

void SdlRenderBackend::setWait(Wait wait) {
    impl_->waitForLastFrame();
    impl_->wait = wait;
}

SdlRenderBackend::Wait SdlRenderBackend::wait() const {
    return impl_->wait;
}

void SdlRenderBackend::finishFrames() {
    impl_->waitForLastFrame();
    // Presents that wait for the display or for themselves leave no fence, and
    // a present only queues the frame: wait for the driver to have drawn it.
    if (impl_->glFinish) impl_->glFinish();
}

void SdlRenderBackend::prepareTextures(const std::vector<std::string>& names) {
    impl_->prepare(names);
}

bool SdlRenderBackend::drawsEveryFrame() const {
    return impl_->mode != Mode::OnDemand;
}

bool SdlRenderBackend::screenshot(const std::string& path) {
    Impl& im = *impl_;
    if (!im.hasFrame) {
        im.log.error("screenshot " + path + " refused: no frame has been rendered yet");
        return false;
    }
    int w = im.screenshotWidth > 0 ? im.screenshotWidth : static_cast<int>(im.designWidth);
    int h = im.screenshotHeight > 0 ? im.screenshotHeight : static_cast<int>(im.designHeight);
    if (im.software) {
        im.startDecoding(im.drawnTextures());
        SoftwareCanvas canvas(w, h);
        im.drawOnCanvas(im.lastList,
                        Letterbox::fit(static_cast<float>(w), static_cast<float>(h), im.designWidth,
                                       im.designHeight),
                        canvas);
        // Drawn: the decoded pictures make way for the file's buffers (a
        // headless run's next picture, if any, is another frame).
        im.releaseDecodedImages();
        std::string problem;
        const bool saved = writeRgbPng(path, w, h, canvas.packRgbRows(), w * 3, problem);
        if (!saved) im.log.error("screenshot " + path + " failed: " + problem);
        return saved;
    }
    // Made once for the screenshot size.
    if (!im.shotTarget) {
        im.shotTarget = SDL_CreateTexture(im.renderer, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, w, h);
    }
    SDL_Texture* target = im.shotTarget;
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    bool ok = target && image && SDL_SetRenderTarget(im.renderer, target) == 0;
    if (ok) {
        im.startDecoding(im.drawnTextures());
        im.draw(im.lastList,
                Letterbox::fit(static_cast<float>(w), static_cast<float>(h), im.designWidth,
                               im.designHeight),
                w, h);
        // Read back before anything is presented: the buffer is undefined after.
        ok = SDL_RenderReadPixels(im.renderer, nullptr, SDL_PIXELFORMAT_RGB24, image->pixels,
                                  image->pitch) == 0;
    }
    std::string problem = ok ? "" : SDL_GetError();
    SDL_SetRenderTarget(im.renderer, nullptr);
    if (ok) {
        ok = writeRgbPng(path, w, h, static_cast<const std::uint8_t*>(image->pixels), image->pitch,
                         problem);
    }
    if (image) SDL_FreeSurface(image);
    if (!ok) im.log.error("screenshot " + path + " failed: " + problem);
    return ok;
}

void SdlRenderBackend::setScreenshotSize(int width, int height) {
    impl_->screenshotWidth = width;
    impl_->screenshotHeight = height;
    // A target of the old size is made again at the next screenshot.
    if (impl_->shotTarget) {
        SDL_DestroyTexture(impl_->shotTarget);
        impl_->shotTarget = nullptr;
    }
}

std::string SdlRenderBackend::rendererName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(impl_->renderer, &info) != 0) return "unknown";
    return info.name;
}

std::size_t SdlRenderBackend::drawCalls() const {
    return impl_->lastDrawCalls;
}

bool SdlRenderBackend::vsync() const {
    return impl_->vsync;
}

}  // namespace platform
