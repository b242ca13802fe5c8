/*
 * Answers distance queries from a snapshot of the goods, looking only at the nine grid cells
 * around a spot. A query renews the snapshot when the build or frame count has changed, while a
 * reported move only edits the current one. The cell lists and the pointer lookup both hold
 * indices into one vector, so the three are cleared and filled together.
 */
#include "goods/resting_goods.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/transform.hpp"
#include "goods/product_picture.hpp"

namespace game {

std::uint64_t RestingGoods::cellOf(float x, float y) {
    // Floor, not truncation, keeps cells equally wide across zero: x = -0.1 falls in cell -1, not
    // 0.
    const auto cx = static_cast<std::int32_t>(std::floor(x / kCell));
    const auto cy = static_cast<std::int32_t>(std::floor(y / kCell));
    // The 32-bit unsigned cast comes first so a negative cy cannot sign-extend over cx's half of
    // the key.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) |
           static_cast<std::uint32_t>(cy);
}

void RestingGoods::refresh(engine::Engine& engine) {
    const std::uint64_t build = engine.loader().builds(), frame = engine.time().frameCount();
    if (taken_ && build == build_ && frame == frame_) return;
    taken_ = true;
    build_ = build;
    frame_ = frame;
    goods_.clear();
    index_.clear();
    cells_.clear();
    for (engine::GameObject* other : engine.scene().findAllWithTag("Product")) {
        if (other->isDestroyed()) continue;
        const auto* look = other->getComponent<ProductPicture>();
        const engine::Vec3 there =
            other->transform().position() + (look ? look->restOffset() : engine::Vec3{});
        index_[other] = static_cast<std::uint32_t>(goods_.size());
        cells_[cellOf(there.x, there.y)].push_back(static_cast<std::uint32_t>(goods_.size()));
        goods_.push_back({other, there});
    }
}

float RestingGoods::roomAt(engine::Engine& engine, const engine::GameObject& self,
                           engine::Vec3 spot, float enough) {
    refresh(engine);
    // Stays this large when the nine cells hold no other good, so an empty neighbourhood counts as
    // ample room.
    float room = 1e9f;
    const auto cx = static_cast<std::int32_t>(std::floor(spot.x / kCell));
    const auto cy = static_cast<std::int32_t>(std::floor(spot.y / kCell));
    // Anything nearer than a cell lies in this cell or a neighbour.
    for (std::int32_t dx = -1; dx <= 1; ++dx) {
        for (std::int32_t dy = -1; dy <= 1; ++dy) {
            const std::uint64_t key =
                (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx + dx)) << 32) |
                static_cast<std::uint32_t>(cy + dy);
            auto it = cells_.find(key);
            if (it == cells_.end()) continue;
            for (std::uint32_t i : it->second) {
                if (goods_[i].object == &self) continue;
                const float ddx = goods_[i].there.x - spot.x, ddy = goods_[i].there.y - spot.y;
                room = std::min(room, std::sqrt(ddx * ddx + ddy * ddy));
            }
        }
    }
    return room < enough ? room : std::max(room, enough);
}

void RestingGoods::rests(const engine::GameObject& good, engine::Vec3 there) {
    auto it = index_.find(&good);
    if (it == index_.end()) return;  // not a good of this build's field
    Good& g = goods_[it->second];
    // The old cell is looked up before the spot is overwritten, since the index is listed under
    // the old spot.
    auto& from = cells_[cellOf(g.there.x, g.there.y)];
    from.erase(std::find(from.begin(), from.end(), it->second));
    g.there = there;
    cells_[cellOf(there.x, there.y)].push_back(it->second);
}

}  // namespace game
