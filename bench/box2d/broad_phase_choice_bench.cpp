// Why the engine sweeps its own boxes: the overlap pairs of the stress scenes'
// frames found by the engine's broad phase and by Box2D's dynamic tree (kept
// from frame to frame, moved as the boxes move, one query per trigger), in
// turn in one process. Prints microseconds a frame for each and tree / sweep.
#include <benchmark/benchmark.h>
#include <box2d/b2_dynamic_tree.h>

#include <memory>

#include "bench_support.hpp"
#include "engine/box_collider.hpp"
#include "engine/broad_phase.hpp"
#include "support/test_game.hpp"

namespace {

using Boxes = std::vector<engine::BroadPhase::Box>;
using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

constexpr int kFrames = 60;
constexpr int kRounds = 7;

// The live boxes of `frames` consecutive frames of a stress scene, in creation order.
std::vector<Boxes> recordFrames(const std::string& scene, int frames) {
    TestGame game(/*seed=*/7, /*render=*/false);
    game.addScene(scene, bench::stressScene(scene));
    game.load(scene);
    game.frames(5);
    std::vector<Boxes> out;
    for (int f = 0; f < frames; ++f) {
        game.frame();
        Boxes boxes;
        for (const auto& o : game.engine().scene().objects()) {
            if (!o->activeInHierarchy()) continue;
            for (const auto& c : o->components()) {
                auto* box = dynamic_cast<engine::BoxCollider*>(c.get());
                if (!box || !box->enabled()) continue;
                // Every trigger listening to every layer: the most pairs the sweep can meet.
                engine::BroadPhase::Box b{
                    {}, {}, o->id(), 1, box->isTrigger ? ~std::uint64_t{0} : 0};
                box->worldBounds(b.min, b.max);
                boxes.push_back(b);
            }
        }
        out.push_back(std::move(boxes));
    }
    return out;
}

bool overlaps(const engine::BroadPhase::Box& a, const engine::BroadPhase::Box& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y &&
           a.min.z < b.max.z && b.min.z < a.max.z;
}

b2AABB aabbOf(const engine::BroadPhase::Box& b) {
    b2AABB out;
    out.lowerBound.Set(b.min.x, b.min.y);
    out.upperBound.Set(b.max.x, b.max.y);
    return out;
}

// Box2D's tree as a game would keep it: proxies made once, moved every frame.
class TreePairs {
public:
    void findPairs(const Boxes& boxes, Pairs& pairs) {
        if (proxies_.size() != boxes.size()) {
            for (int id : proxies_) tree_.DestroyProxy(id);
            proxies_.clear();
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                proxies_.push_back(tree_.CreateProxy(aabbOf(boxes[i]), reinterpret_cast<void*>(i)));
            }
            last_ = boxes;
        } else {
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                const b2Vec2 moved(boxes[i].min.x - last_[i].min.x,
                                   boxes[i].min.y - last_[i].min.y);
                tree_.MoveProxy(proxies_[i], aabbOf(boxes[i]), moved);
                last_[i] = boxes[i];
            }
        }
        pairs.clear();
        boxes_ = &boxes;
        out_ = &pairs;
        for (std::uint32_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].listens == 0) continue;
            query_ = i;
            tree_.Query(this, aabbOf(boxes[i]));
        }
    }

    bool QueryCallback(int proxyId) {
        const auto j = static_cast<std::uint32_t>(
            reinterpret_cast<std::uintptr_t>(tree_.GetUserData(proxyId)));
        const auto& a = (*boxes_)[query_];
        const auto& b = (*boxes_)[j];
        // A pair of triggers is met from both sides: keep it once.
        if (j == query_ || (b.listens != 0 && j < query_)) return true;
        if (a.owner != b.owner && overlaps(a, b))
            out_->emplace_back(std::min(query_, j), std::max(query_, j));
        return true;
    }

private:
    b2DynamicTree tree_;
    std::vector<int> proxies_;
    Boxes last_;
    const Boxes* boxes_ = nullptr;
    Pairs* out_ = nullptr;
    std::uint32_t query_ = 0;
};

void BM_BroadPhaseSweepVersusBox2DTree(benchmark::State& state) {
    const std::string scene = "Stress-" + std::to_string(state.range(0));
    const std::vector<Boxes> frames = recordFrames(scene, kFrames);
    engine::BroadPhase sweep;
    TreePairs tree;
    Pairs sweepPairs, treePairs;
    std::vector<double> sweepTimes, treeTimes;
    std::size_t pairCount = 0;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            sweepTimes.push_back(bench::secondsOf([&] {
                for (const Boxes& boxes : frames) sweep.findPairs(boxes, sweepPairs);
            }));
            treeTimes.push_back(bench::secondsOf([&] {
                for (const Boxes& boxes : frames) tree.findPairs(boxes, treePairs);
            }));
        }
    }
    // Same answer from both, or the figures mean nothing.
    for (const Boxes& boxes : frames) {
        sweep.findPairs(boxes, sweepPairs);
        tree.findPairs(boxes, treePairs);
        std::sort(sweepPairs.begin(), sweepPairs.end());
        std::sort(treePairs.begin(), treePairs.end());
        if (sweepPairs != treePairs) state.SkipWithError("the two broad phases disagree");
        pairCount = sweepPairs.size();
    }
    const double sweepUs = bench::median(sweepTimes) / kFrames * 1e6;
    const double treeUs = bench::median(treeTimes) / kFrames * 1e6;
    state.counters["boxes"] = static_cast<double>(frames.back().size());
    state.counters["pairs"] = static_cast<double>(pairCount);
    state.counters["us_sweep"] = sweepUs;
    state.counters["us_box2d_tree"] = treeUs;
    state.counters["ratio_tree_to_sweep"] = treeUs / sweepUs;
}

}  // namespace

BENCHMARK(BM_BroadPhaseSweepVersusBox2DTree)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
