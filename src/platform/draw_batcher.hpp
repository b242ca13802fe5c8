// Draw merging shared by the renderers: a frame's draws are gathered before
// any is made, and a sprite joins the last batch of its texture when nothing
// drawn since overlaps it, so sprites that do not touch need not be drawn in
// depth order and a scene's sprites go to the GPU in few draws. A line of text
// is a batch of its own. Batches are reused from frame to frame.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace platform {

struct DrawRect {
    float x0, y0, x1, y1;
    bool meets(const DrawRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

template <class Texture, class Vertex>
class DrawBatcher {
public:
    struct Batch {
        Texture texture{};
        bool text = false;  // one line of text, drawn over `bounds`
        DrawRect bounds{};
        std::vector<DrawRect> quads;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        bool covers(const DrawRect& r) const {
            if (!bounds.meets(r)) return false;
            return text || std::any_of(quads.begin(), quads.end(),
                                       [&r](const DrawRect& q) { return q.meets(r); });
        }
    };

    // Adds a sprite's quad (corners in drawing order) covering `r`.
    void addSprite(Texture texture, const DrawRect& r, const Vertex (&corners)[4]) {
        Batch* into = nullptr;
        for (std::size_t i = count_; i-- > 0;) {
            Batch& b = batches_[i];
            if (!b.text && b.texture == texture) {
                into = &b;
                break;
            }
            if (b.covers(r)) break;  // drawn over something since: keep the order
        }
        if (into) {
            into->bounds = {std::min(into->bounds.x0, r.x0), std::min(into->bounds.y0, r.y0),
                            std::max(into->bounds.x1, r.x1), std::max(into->bounds.y1, r.y1)};
        } else {
            into = &newBatch(texture, false, r);
        }
        into->quads.push_back(r);
        int base = static_cast<int>(into->vertices.size());
        into->vertices.insert(into->vertices.end(), corners, corners + 4);
        for (int i : {0, 1, 2, 0, 2, 3}) into->indices.push_back(base + i);
    }

    void addText(Texture texture, const DrawRect& dest) { newBatch(texture, true, dest); }

    // This frame's batches in drawing order; clear() starts the next frame.
    const Batch* begin() const { return batches_.data(); }
    const Batch* end() const { return batches_.data() + count_; }
    std::size_t size() const { return count_; }
    void clear() { count_ = 0; }

private:
    Batch& newBatch(Texture texture, bool text, const DrawRect& bounds) {
        if (count_ == batches_.size()) batches_.emplace_back();
        Batch& batch = batches_[count_++];
        batch.texture = texture;
        batch.text = text;
        batch.bounds = bounds;
        batch.quads.clear();
        batch.vertices.clear();
        batch.indices.clear();
        return batch;
    }

    std::vector<Batch> batches_;
    std::size_t count_ = 0;
};

}  // namespace platform
