/*
 * Draws the engine's list of sprites and text with WebGL 2. fitCanvas() sizes the canvas buffer,
 * so it has to run before render(), which keeps a copy of the list and hands it to Impl::draw.
 * There sprites look up a texture, packed into a page by prepare or loaded on first use, and text
 * lines come from a cache of images drawn by the browser. DrawBatcher collects the quads, which go
 * out in one upload and one draw call per batch. After a lost context the pipeline and textures
 * are built again; screenshots redraw the kept list off screen.
 */
#include "platform/web/web_render_backend.hpp"

#include <GLES3/gl3.h>
#include <emscripten/html5.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <stdexcept>
#include <unordered_map>

#include "platform/draw_batcher.hpp"
#include "platform/letterbox.hpp"
#include "platform/page_packer.hpp"
#include "platform/platform_log.hpp"
#include "platform/text_layout.hpp"

// Drawn by the browser (farm_web.js): a line of text as a new texture, its
// size in `size` (width, height); 0 when the text cannot be drawn.
extern "C" unsigned farm_text_texture(const char* text, const char* font, int pixels, unsigned rgb,
                                      unsigned outline, int outlineWidth, int* size);

namespace platform {

namespace {

// Enough for every label of a busy level at two window sizes.
constexpr std::size_t kTextCacheCap = 512;

// The vertex layout of SDL's geometry, so both renderers batch alike.
struct Vertex {
    // Positions are pixels of the target with y down; the colour is four bytes that the pipeline
    // scales to 0..1. A vertex takes 20 bytes, with the colour at offset 8 and u, v at 12.
    float x, y;
    std::uint8_t r, g, b, a;
    float u, v;
};

std::uint8_t channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

unsigned packed(engine::Color c) {
    // Red is in the top byte and alpha in the lowest: opaque red is 0xFF0000FF, and shifting right
    // by 8 leaves the plain RGB 0xFF0000.
    return (unsigned{channel(c.r)} << 24) | (unsigned{channel(c.g)} << 16) |
           (unsigned{channel(c.b)} << 8) | channel(c.a);
}

// Maps pixels to clip space and turns y over: on a 1000 by 500 target (0, 0) goes to (-1, 1), the
// top left, and (500, 250) to (0, 0), the middle.
const char* kVertexShader = R"(#version 300 es
in vec2 aPos;
in vec4 aColor;
in vec2 aUv;
uniform vec2 uScreen;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
})";

const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
    outColor = texture(uTexture, vUv) * vColor;
})";

// A shader that fails is still returned, with its log in `problem`; createPipeline finds out when
// the link fails and throws there.
GLuint compile(GLenum kind, const char* source, std::string& problem) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        problem = log;
    }
    return shader;
}

// Null pixels only reserve the storage, as screenshot() does for its target. No mipmaps are made,
// so the minifying filter has to be one that needs none, or the texture would be incomplete.
GLuint upload(int width, int height, const void* pixels) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return tex;
}

}  // namespace

// Its address is given to the browser's resize callback, so it must stay in one place for as long
// as that callback is registered.
struct WebRenderBackend::Impl {
    struct Image {
        int width = 0, height = 0;
        stbi_uc* pixels = nullptr;  // RGBA rows, top first
        std::string why;
    };
    // A texture, or its window in a shared page (image coordinates, 0..1).
    struct TextureSlot {
        GLuint texture = 0;  // 0: missing
        float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
    };
    struct TextImage {
        std::string key;
        GLuint texture = 0;
        int width = 0, height = 0;
        std::uint64_t usedIn = 0;  // the draw that last used it
    };

    std::string canvas, assetDir;
    const PlatformLog& log;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    bool lost = false;
    bool drawing = true;
    GLuint program = 0, vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    GLint screenUniform = -1;
    // Slots with texture 0 are kept too, so a missing file is read and warned about once. lastSlot
    // points into this map, which works because unordered_map does not move its elements when it
    // grows; forgetGpu resets both.
    std::unordered_map<std::string, TextureSlot> textures;
    std::vector<GLuint> pages;
    std::string lastName;
    const TextureSlot* lastSlot = nullptr;
    std::vector<std::string> prepared;  // the last scene's textures, made again after a loss
    std::list<TextImage> textLru;       // most recently used first
    // List nodes keep their place in memory when spliced, so these iterators hold until the entry
    // is erased.
    std::unordered_map<std::string, std::list<TextImage>::iterator> textIndex;
    DrawBatcher<GLuint, Vertex> batcher;
    std::vector<Vertex> frameVertices;
    std::vector<unsigned> frameIndices;
    engine::DrawList lastList;
    bool hasFrame = false;
    std::uint64_t drawCount = 0;
    std::size_t lastDrawCalls = 0;
    int bufferWidth = 0, bufferHeight = 0;
    // The canvas's CSS size, measured again after the window resizes (the
    // page lays the canvas out on the window) and now and then besides:
    // measuring asks the browser for layout, which a frame need not pay.
    engine::Vec2 cssSize;
    bool sizeStale = true;
    int framesSinceMeasured = 0;

    Impl(std::string c, std::string dir, const PlatformLog& l)
        : canvas(std::move(c)), assetDir(std::move(dir)), log(l) {}

    std::string texturePath(const std::string& name) const {
        return assetDir + "/textures/" + name + ".png";
    }

    // Runs at the start and again after a restored context. It overwrites the GL names without
    // deleting them, since the old objects went with the old context.
    void createPipeline() {
        std::string problem;
        GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, problem);
        GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader, problem);
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        // Locations take effect at the link, so they are set before it; the attribute pointers
        // below rely on 0, 1 and 2.
        glBindAttribLocation(program, 0, "aPos");
        glBindAttribLocation(program, 1, "aColor");
        glBindAttribLocation(program, 2, "aUv");
        glLinkProgram(program);
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        // A lost context also makes the link report failure. That is no fault of the shaders, and
        // contextRestored() builds the pipeline again.
        if (!linked && !emscripten_is_webgl_context_lost(emscripten_webgl_get_current_context())) {
            throw std::runtime_error("the WebGL shaders do not build: " + problem);
        }
        screenUniform = glGetUniformLocation(program, "uScreen");
        glGenVertexArrays(1, &vertexArray);
        glBindVertexArray(vertexArray);
        glGenBuffers(1, &vertexBuffer);
        glGenBuffers(1, &indexBuffer);
        // The vertex array records the index buffer, and for each attribute the vertex buffer
        // bound when its pointer is set, so both are bound first.
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, x)));
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, r)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, u)));
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 +
        // 1 * 0.5 = 1. With the colour's factors it would be 0.75, and screenshots would come out
        // partly transparent.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }

    // Everything the GPU held is gone with a lost context; the ids are stale.
    void forgetGpu() {
        textures.clear();
        pages.clear();
        lastSlot = nullptr;
        lastName.clear();
        textLru.clear();
        textIndex.clear();
    }

    // The trailing 4 asks for RGBA whatever the file holds. The caller has to free the pixels;
    // when they are null, `why` says what went wrong.
    Image decode(const std::string& name) const {
        Image image;
        int channels = 0;
        image.pixels =
            stbi_load(texturePath(name).c_str(), &image.width, &image.height, &channels, 4);
        if (!image.pixels) image.why = stbi_failure_reason();
        return image;
    }

    TextureSlot* addTexture(const std::string& name, Image& image) {
        GLuint tex = image.pixels ? upload(image.width, image.height, image.pixels) : 0;
        if (!tex) {
            log.warning("texture \"" + name + "\" cannot be loaded from " + texturePath(name) +
                        ": " + (image.pixels ? "no GPU memory" : image.why) +
                        "; sprites using it are not drawn");
        }
        stbi_image_free(image.pixels);
        image.pixels = nullptr;
        return &textures.emplace(name, TextureSlot{tex}).first->second;
    }

    const TextureSlot* texture(const std::string& name) {
        if (lastSlot && name == lastName) return lastSlot;
        auto it = textures.find(name);
        if (it != textures.end()) {
            lastSlot = &it->second;
        } else {
            // A name that prepare() did not load is decoded here, in the middle of a frame, and
            // gets a texture of its own outside the shared pages.
            Image image = decode(name);
            lastSlot = addTexture(name, image);
        }
        lastName = name;
        return lastSlot;
    }

    // Adds textures and drops none, so names from earlier calls stay loaded. `prepared` holds only
    // the latest names: after a context loss the others are loaded again on first use.
    void prepare(const std::vector<std::string>& names) {
        prepared = names;
        std::vector<std::string> fresh;
        for (const auto& name : names) {
            if (!textures.count(name) &&
                std::find(fresh.begin(), fresh.end(), name) == fresh.end()) {
                fresh.push_back(name);
            }
        }
        std::vector<Image> images;
        std::vector<PageImage> sizes;
        // Indices into `fresh` and `images`, which run in step. Files that did not decode go here;
        // planPages is given the list too, and whatever it holds afterwards gets a texture of its
        // own.
        std::vector<std::size_t> alone;
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            images.push_back(decode(fresh[i]));
            if (images.back().pixels) {
                sizes.push_back({i, images.back().width, images.back().height});
            } else {
                alone.push_back(i);
            }
        }
        for (const PagePlan& plan : planPages(sizes, alone)) {
            std::vector<std::uint32_t> page(static_cast<std::size_t>(kPageSize) *
                                            static_cast<std::size_t>(plan.height));
            for (const auto& p : plan.placed) {
                const Image& im = images[p.index];
                copyPadded(reinterpret_cast<const std::uint32_t*>(im.pixels), im.width, im.height,
                           im.width * 4, page.data(), kPageSize * 4, p.x, p.y);
            }
            GLuint tex = upload(kPageSize, plan.height, page.data());
            pages.push_back(tex);
            // v divides by this page's own height, which the plan sets. An image 64 high placed at
            // y 128 on a page 256 high runs from 0.5 to 0.75.
            const float w = kPageSize, h = static_cast<float>(plan.height);
            for (const auto& p : plan.placed) {
                Image& im = images[p.index];
                textures.emplace(
                    fresh[p.index],
                    TextureSlot{tex, static_cast<float>(p.x) / w, static_cast<float>(p.y) / h,
                                static_cast<float>(p.x + im.width) / w,
                                static_cast<float>(p.y + im.height) / h});
                stbi_image_free(im.pixels);
                im.pixels = nullptr;
            }
        }
        for (std::size_t i : alone) addTexture(fresh[i], images[i]);
    }

    const TextImage* textImage(const std::string& line, const std::string& font, int pixels,
                               engine::Color colour, engine::Color outline) {
        const unsigned fg = packed(colour), ol = packed(outline);
        // The separator keeps the fields apart: without it, size 1 with colour 23 and size 12 with
        // colour 3 would make the same key.
        std::string key = line + '\x1f' + font + '\x1f' + std::to_string(pixels) + '\x1f' +
                          std::to_string(fg) + '\x1f' + std::to_string(ol);
        if (auto it = textIndex.find(key); it != textIndex.end()) {
            textLru.splice(textLru.begin(), textLru, it->second);
            it->second->usedIn = drawCount;
            return &*it->second;
        }
        int size[2] = {0, 0};
        // As the desktop: the outline is a sixteenth of the line height.
        const int outlineWidth = (ol & 0xFF) > 0 ? std::max(1, pixels / 16) : 0;
        // The browser gets the text colour without its alpha, which placeText puts on the quad,
        // while the outline goes with its alpha. A line of 40 pixels has an outline of 2, one of
        // 10 the minimum of 1, and an outline with alpha 0 has none.
        GLuint tex =
            farm_text_texture(line.c_str(), font.c_str(), pixels, fg >> 8, ol, outlineWidth, size);
        // A failure is not cached, so the line is tried again in the next draw.
        if (!tex) return nullptr;
        // Marked with this draw, so the loop below cannot remove the entry that is returned. The
        // list is in order of use: once its last entry belongs to this draw they all do, and the
        // loop ends even if the cache is over its cap.
        textLru.push_front(TextImage{key, tex, size[0], size[1], drawCount});
        textIndex[key] = textLru.begin();
        // An image placed in this draw is drawn after it was made: it stays.
        while (textLru.size() > kTextCacheCap && textLru.back().usedIn != drawCount) {
            glDeleteTextures(1, &textLru.back().texture);
            // The key lives in the list node, so the index entry has to go first.
            textIndex.erase(textLru.back().key);
            textLru.pop_back();
        }
        return &textLru.front();
    }

    void placeSprite(const engine::SpriteDraw& sprite, const Letterbox& box) {
        const TextureSlot* slot = texture(sprite.texture);
        if (!slot || !slot->texture) return;
        const std::uint8_t r = channel(sprite.tint.r), g = channel(sprite.tint.g),
                           b = channel(sprite.tint.b), a = channel(sprite.tint.a);
        const SpriteQuad quad = spriteQuad(sprite, box, slot->x0, slot->y0, slot->x1, slot->y1);
        Vertex corners[4];
        for (std::size_t i = 0; i < 4; ++i) {
            corners[i] = {quad.corners[i].x, quad.corners[i].y, r, g, b, a,
                          quad.uv[i].x,      quad.uv[i].y};
        }
        batcher.addSprite(slot->texture, quad.bounds, corners);
    }

    void placeText(const engine::TextDraw& text, const Letterbox& box) {
        const int pixels = textPixels(text, box);
        const std::vector<std::string> lines = splitLines(text.text);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Empty lines draw nothing but still count: lineRect gets the index and the total, so
            // lines after a blank one keep their places.
            if (lines[i].empty()) continue;
            const TextImage* image =
                textImage(lines[i], text.font, pixels, text.color, text.outline);
            if (!image) continue;
            batcher.addText(image->texture,
                            lineRect(text, i, lines.size(), box, static_cast<float>(image->width),
                                     static_cast<float>(image->height)));
            // The text's alpha goes with its quad, as SDL's alpha mod does.
            textAlpha.push_back(channel(text.color.a));
        }
    }
    std::vector<std::uint8_t> textAlpha;  // per text batch of this frame, in order

    // Draws into whichever framebuffer is bound, at the size given, so the canvas and a screenshot
    // share this code. The list holds names and no GPU ids, so it can be drawn again after a
    // context loss.
    void draw(const engine::DrawList& list, int width, int height) {
        const Letterbox box = Letterbox::fit(static_cast<float>(width), static_cast<float>(height));
        const Letterbox::Area shown =
            box.shownArea(static_cast<float>(width), static_cast<float>(height));
        glViewport(0, 0, width, height);
        // The black clear has to cover the whole target, and glClear obeys the scissor; the second
        // clear then fills only the shown area.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // The world shows around the design screen up to the widest and
        // narrowest screens; nothing spills into the bars beyond.
        glEnable(GL_SCISSOR_TEST);
        const int sx = static_cast<int>(std::lround(shown.x));
        const int sy = static_cast<int>(std::lround(shown.y));
        const int sw = static_cast<int>(std::lround(shown.width));
        const int sh = static_cast<int>(std::lround(shown.height));
        // GL counts rows from the bottom: with height 1000, sy 100 and sh 700 the box starts at
        // 200.
        glScissor(sx, height - sy - sh, sw, sh);
        glClearColor(list.clear.r, list.clear.g, list.clear.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Raised before any text is placed, so usedIn tells this draw's images from older ones.
        ++drawCount;
        textAlpha.clear();
        for (const auto& item : list.items) {
            if (const auto* sprite = std::get_if<engine::SpriteDraw>(&item)) {
                placeSprite(*sprite, box);
            } else {
                placeText(std::get<engine::TextDraw>(item), box);
            }
        }
        // All of the frame's quads in one buffer, one draw per batch.
        frameVertices.clear();
        frameIndices.clear();
        std::vector<std::pair<std::size_t, std::size_t>> ranges;  // first index, count
        std::size_t texts = 0;
        for (const auto& batch : batcher) {
            // Indices count from 0 within each batch, and base moves them to their place in the
            // shared buffer: with 8 vertices already in, a text quad uses 8, 9, 10 and 8, 10, 11.
            const auto base = static_cast<unsigned>(frameVertices.size());
            const std::size_t first = frameIndices.size();
            if (batch.text) {
                const DrawRect& d = batch.bounds;
                const std::uint8_t a = textAlpha[texts++];
                const Vertex quad[4] = {{d.x0, d.y0, 255, 255, 255, a, 0, 0},
                                        {d.x1, d.y0, 255, 255, 255, a, 1, 0},
                                        {d.x1, d.y1, 255, 255, 255, a, 1, 1},
                                        {d.x0, d.y1, 255, 255, 255, a, 0, 1}};
                frameVertices.insert(frameVertices.end(), quad, quad + 4);
                for (unsigned i : {0u, 1u, 2u, 0u, 2u, 3u}) frameIndices.push_back(base + i);
            } else {
                frameVertices.insert(frameVertices.end(), batch.vertices.begin(),
                                     batch.vertices.end());
                for (int i : batch.indices) frameIndices.push_back(base + static_cast<unsigned>(i));
            }
            ranges.emplace_back(first, frameIndices.size() - first);
        }
        glUseProgram(program);
        glBindVertexArray(vertexArray);
        glUniform2f(screenUniform, static_cast<float>(width), static_cast<float>(height));
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(frameVertices.size() * sizeof(Vertex)),
                     frameVertices.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(frameIndices.size() * sizeof(unsigned)),
                     frameIndices.data(), GL_STREAM_DRAW);
        glActiveTexture(GL_TEXTURE0);
        std::size_t n = 0;
        for (const auto& batch : batcher) {
            // The batches are walked in the same order as above, so n finds each one's range. GL
            // wants the offset in bytes: a first index of 6 becomes 24.
            const auto [first, count] = ranges[n++];
            glBindTexture(GL_TEXTURE_2D, batch.texture);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(first * sizeof(unsigned)));
        }
        lastDrawCalls = batcher.size();
        batcher.clear();
        glDisable(GL_SCISSOR_TEST);
    }
};

WebRenderBackend::WebRenderBackend(std::string canvas, std::string assetDir, const PlatformLog& log)
    : impl_(std::make_unique<Impl>(std::move(canvas), std::move(assetDir), log)) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = false;
    attrs.antialias = false;
    attrs.depth = false;
    attrs.stencil = false;
    attrs.premultipliedAlpha = false;
    // Screenshots read back a frame drawn for them; the screen's own need no keeping.
    attrs.preserveDrawingBuffer = false;
    impl_->context = emscripten_webgl_create_context(impl_->canvas.c_str(), &attrs);
    if (impl_->context <= 0) throw std::runtime_error("this browser has no WebGL 2");
    emscripten_webgl_make_context_current(impl_->context);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, impl_.get(), EM_FALSE,
                                   [](int, const EmscriptenUiEvent*, void* impl) -> EM_BOOL {
                                       static_cast<Impl*>(impl)->sizeStale = true;
                                       return EM_FALSE;
                                   });
    impl_->createPipeline();
    // Rows stay top first, so v = 0 is the top of an image, which fits positions with y down. The
    // setting is global to stb_image.
    stbi_set_flip_vertically_on_load(0);
}

WebRenderBackend::~WebRenderBackend() {
    // The callback holds a raw pointer to impl_, so it is taken off before impl_ is destroyed.
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    if (impl_->context > 0) emscripten_webgl_destroy_context(impl_->context);
}

// Returns the size in CSS pixels, not the buffer's. After a resize it measures at once; otherwise
// the 29 calls after a measurement return the kept size and the 30th measures again.
engine::Vec2 WebRenderBackend::fitCanvas() {
    constexpr int kMeasureEvery = 30;  // frames, for a layout change no resize reports
    if (!impl_->sizeStale && ++impl_->framesSinceMeasured < kMeasureEvery) return impl_->cssSize;
    impl_->sizeStale = false;
    impl_->framesSinceMeasured = 0;
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(impl_->canvas.c_str(), &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    // 390 CSS pixels at a ratio of 3 give 1170. The minimum of 1 covers a canvas that measures 0.
    const int w = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    // Setting a canvas's size clears it even when the size is the same, so it is done only on a
    // change.
    if (w != impl_->bufferWidth || h != impl_->bufferHeight) {
        emscripten_set_canvas_element_size(impl_->canvas.c_str(), w, h);
        impl_->bufferWidth = w;
        impl_->bufferHeight = h;
    }
    impl_->cssSize = {static_cast<float>(cssWidth), static_cast<float>(cssHeight)};
    return impl_->cssSize;
}

void WebRenderBackend::render(const engine::DrawList& list) {
    // Kept even when nothing is drawn below, so a screenshot can show a frame that never reached
    // the canvas.
    impl_->lastList = list;
    impl_->hasFrame = true;
    if (impl_->lost || !impl_->drawing) return;
    impl_->draw(list, impl_->bufferWidth, impl_->bufferHeight);
}

void WebRenderBackend::prepareTextures(const std::vector<std::string>& names) {
    if (impl_->lost) {
        impl_->prepared = names;
        return;
    }
    impl_->prepare(names);
}

void WebRenderBackend::contextLost() {
    impl_->lost = true;
    impl_->log.warning("the WebGL context was lost; drawing resumes when the browser restores it");
}

void WebRenderBackend::contextRestored() {
    Impl& im = *impl_;
    // Stale slots go first, since prepare() passes over the names it finds there. `lost` is
    // cleared only once the pipeline stands: if createPipeline throws, render() goes on drawing
    // nothing.
    im.forgetGpu();
    im.createPipeline();
    im.lost = false;
    im.prepare(im.prepared);
    im.log.info("the WebGL context is back; textures made again");
}

void WebRenderBackend::setDrawing(bool on) {
    // Stops only render(); screenshot() draws whatever this is set to.
    impl_->drawing = on;
}

std::size_t WebRenderBackend::drawCalls() const {
    return impl_->lastDrawCalls;
}

bool WebRenderBackend::screenshot(const std::string& path) {
    Impl& im = *impl_;
    if (!im.hasFrame) {
        im.log.error("screenshot " + path + " refused: no frame has been rendered yet");
        return false;
    }
    if (im.lost) {
        im.log.error("screenshot " + path + " failed: the WebGL context is lost");
        return false;
    }
    // A default Letterbox carries the design size, so the picture has the same size whatever the
    // window's.
    const Letterbox design;
    const int w = static_cast<int>(design.designWidth), h = static_cast<int>(design.designHeight);
    GLuint target = upload(w, h, nullptr), framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok) {
        im.draw(im.lastList, w, h);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &target);
    // The framebuffer's rows run bottom up; the design size's drawing was
    // made with the screen's y pointing down, so flip once when writing.
    stbi_flip_vertically_on_write(1);
    // Written only when the framebuffer was complete, as `pixels` would otherwise hold just zeros.
    // stb returns 0 when the file cannot be written.
    ok = ok && stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4) != 0;
    if (!ok) im.log.error("screenshot " + path + " failed");
    return ok;
}

}  // namespace platform
