// The engine keeps world matrices, activity and the overlapping pairs from one
// use to the next. These tests change what they depend on mid-frame and check
// that nothing stale is read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <variant>

#include "engine/box_collider.hpp"
#include "engine/broad_phase.hpp"
#include "engine/engine.hpp"
#include "engine/physics.hpp"
#include "support/lifecycle_probe.hpp"
#include "support/test_game.hpp"

using Events = std::vector<std::string>;

namespace {

// Turns go through sine and cosine, so positions are compared with a small tolerance; the text
// tells which step of a long test failed.
void expectNear(engine::Vec3 got, engine::Vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

// Parent at (1, 0, 0) scaled 2, Child at local (1, 0, 0), Grandchild at local (0, 1, 0).
TestGame& family(TestGame& game) {
    // Child stands at world (3, 0, 0), because its local 1 is doubled by Parent's scale and added
    // to 1. Other is inactive from the start, so it serves both as a new parent with another
    // position and as one that switches its children off.
    game.addScene("S", std::string(R"({"objects": [)") + kTestCamera + R"(,
        {"name": "Parent", "position": [1, 0, 0], "scale": [2, 2, 1], "children": [
            {"name": "Child", "position": [1, 0, 0], "children": [
                {"name": "Grandchild", "position": [0, 1, 0],
                 "components": [{"type": "SpriteRenderer", "material": {"texture": "g"}}]}]}]},
        {"name": "Other", "position": [0, 5, 0], "active": false}]})");
    game.load("S");
    return game;
}

}  // namespace

TEST(EngineKeptState, WorldValuesFollowEveryChangeUpTheChain) {
    TestGame game(1, true);
    family(game);
    auto& parent = game.findAny("Parent")->transform();
    auto& child = game.findAny("Child")->transform();
    auto& grandchild = game.findAny("Grandchild")->transform();
    // This first read matters: it makes the engine work out and keep the world matrix, without
    // which the later steps would have nothing stale to catch. The value is (1 + 2 * 1, 2 * 1, 0).
    expectNear(grandchild.position(), {3, 2, 0}, "read once, kept");

    parent.setLocalPosition({-1, 0, 0});
    // Only the grandparent was touched, so the change has to reach down two levels: -1 + 2 * 1 = 1
    // in x, while y stays 2.
    expectNear(grandchild.position(), {1, 2, 0}, "parent moved after the grandchild was read");
    parent.setLocalScale({1, 1, 1});
    expectNear(grandchild.position(), {0, 1, 0}, "parent rescaled");
    EXPECT_EQ(grandchild.lossyScale(), (engine::Vec3{1, 1, 1}));
    parent.setLocalRotation({0, 0, 90});
    expectNear(child.position(), {-1, 1, 0}, "parent turned");
    // Unturned, Grandchild lies at (1, 1) from Parent. A quarter turn takes that to (-1, 1), and
    // Parent's own -1 in x gives (-2, 1).
    expectNear(grandchild.position(), {-2, 1, 0}, "parent turned, grandchild");

    // Setting a world position under a moved parent solves against the new parent.
    parent.setLocalRotation({0, 0, 0});
    parent.setLocalPosition({4, 0, 0});
    // Child now stands at (5, 0, 0), so the local position must come out as (-5, 0, 0). Solving
    // against a matrix kept from before the move would store another local value and the read
    // below would miss the origin.
    grandchild.setPosition({0, 0, 0});
    expectNear(grandchild.position(), {0, 0, 0}, "world position set under a moved parent");

    // Re-parenting keeps the local values, so the world ones change at once.
    auto& other = game.findAny("Other")->transform();
    grandchild.setParent(&other);
    // The local (-5, 0, 0) is kept, so under Other the world position is (-5, 5, 0).
    expectNear(grandchild.position(), grandchild.localPosition() + engine::Vec3{0, 5, 0},
               "re-parented");
    // The former parent must no longer reach Grandchild. The large step makes a leftover link
    // plain to see.
    child.setLocalPosition({9, 9, 9});
    expectNear(grandchild.position(), grandchild.localPosition() + engine::Vec3{0, 5, 0},
               "old parent moved after the move");
}

TEST(EngineKeptState, ActivityFollowsFlagsAndParents) {
    TestGame game(1, true);
    family(game);
    engine::GameObject& parent = *game.findAny("Parent");
    engine::GameObject& child = *game.findAny("Child");
    engine::GameObject& grandchild = *game.findAny("Grandchild");
    game.frame();
    // Grandchild has the only sprite, so one item in the list means it is active and drawn.
    EXPECT_EQ(game.renderer().lastDrawList().items.size(), 1u);

    parent.setActive(false);
    EXPECT_FALSE(grandchild.activeInHierarchy());
    // The scene's find skips inactive objects, while the test's findAny used above also returns
    // those.
    EXPECT_EQ(game.engine().scene().find("Grandchild"), nullptr);
    game.frame();
    EXPECT_TRUE(game.renderer().lastDrawList().items.empty()) << "deactivated mid-frame";

    // A child's own flag stays false through its parent's return.
    child.setActive(false);
    // Grandchild is active only when its own flag and those of both ancestors are set. Parent's
    // return alone is therefore not enough, and switching Child back on completes the chain.
    parent.setActive(true);
    EXPECT_TRUE(parent.activeInHierarchy());
    EXPECT_FALSE(grandchild.activeInHierarchy());
    child.setActive(true);
    EXPECT_TRUE(grandchild.activeInHierarchy());

    // Moving under an inactive object and out again.
    grandchild.transform().setParent(&game.findAny("Other")->transform());
    EXPECT_FALSE(grandchild.activeInHierarchy());
    grandchild.transform().setParent(nullptr);
    EXPECT_TRUE(grandchild.activeInHierarchy());

    // A destroyed parent's orphans (re-parented away first) stay active.
    grandchild.transform().setParent(&child.transform());
    // Grandchild is back under Child, so destroying Parent takes the whole branch along at the end
    // of the next frame. The check then looks the name up again and does not use the reference
    // taken at the top.
    game.engine().destroy(parent);
    game.frame();
    EXPECT_EQ(game.findAny("Grandchild"), nullptr) << "goes with its parent";
    EXPECT_TRUE(game.renderer().lastDrawList().items.empty());
}

namespace {

// The extra text goes inside the collider's braces, so it must be empty or start with a comma. The
// probe's label equals the object's name, which makes the events read as "A trigger B".
std::string triggerBox(const std::string& name, float x, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
           R"(, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true)" + extra +
           R"(}, {"type": "Probe", "label": ")" + name + R"(", "logUpdates": false}]})";
}

}  // namespace

TEST(EngineKeptState, OverlapsStartAgainAfterADisabledColliderOrAnInactiveParent) {
    TestGame game(1, false, registerProbes);
    game.addScene("S", std::string(R"({"objects": [)") + kTestCamera + "," + triggerBox("A", 0) +
                           "," + triggerBox("B", 0.5f) + "]}");
    game.load("S");
    game.frames(2);
    // Two frames of overlap give one event on each side: the pair is remembered, and an overlap
    // that goes on is not reported again.
    EXPECT_EQ(probeEvents(game, "trigger"), (Events{"A trigger B", "B trigger A"}));

    auto* box = game.findAny("B")->getComponent<engine::BoxCollider>();
    box->setEnabled(false);
    // The frame between switching off and on is needed, as it is the step in which the engine sees
    // the overlap end. A pair still remembered after it would swallow the next two events.
    game.frame();
    box->setEnabled(true);
    game.frame();
    game.findAny("A")->setActive(false);
    game.frame();
    game.findAny("A")->setActive(true);
    game.frames(2);
    // Three beginnings of the same overlap, two events each: the first meeting, the collider
    // enabled again and the object active again.
    EXPECT_EQ(probeEvents(game, "trigger"), (Events{"A trigger B", "B trigger A", "A trigger B",
                                                    "B trigger A", "A trigger B", "B trigger A"}));
}

TEST(EngineKeptState, AColliderMadeWhereADestroyedOneStoodIsANewEntry) {
    TestGame game(1, false, registerProbes);
    // Every copy has the same name and label, so the events cannot tell one copy from the next;
    // only their number shows that each was treated as new.
    game.addTemplate("Box", R"({"object": {"name": "Copy", "components": [
        {"type": "BoxCollider", "isTrigger": true},
        {"type": "Probe", "label": "Copy", "logUpdates": false}]}})");
    game.addScene("S",
                  std::string(R"({"objects": [)") + kTestCamera + "," + triggerBox("A", 0) + "]}");
    game.load("S");
    auto& engine = game.engine();
    engine.instantiate(engine::TemplateRef{"Box"}, {0.5f, 0, 0});
    game.frames(2);
    EXPECT_EQ(probeEvents(game, "trigger"), (Events{"A trigger Copy", "Copy trigger A"}));

    // Gone at the end of this frame; its successor arrives in the next, on the same spot.
    engine.destroy(*game.findAny("Copy"));
    game.frame();
    // No frame runs between the old copy's removal and the new one's arrival, so no step sees the
    // spot empty. A pair remembered by place or list index alone would look unbroken, and the new
    // copy would get no event.
    engine.instantiate(engine::TemplateRef{"Box"}, {0.5f, 0, 0});
    game.frames(2);
    // And again with a step in between, when the old collider's place may be taken.
    engine.destroy(*game.findAny("Copy"));
    // The first frame removes the copy and the second runs without it, so this time the engine has
    // a step in which to drop the pair and free the place.
    game.frames(2);
    engine.instantiate(engine::TemplateRef{"Box"}, {0.5f, 0, 0});
    game.frames(2);
    EXPECT_EQ(probeEvents(game, "trigger"),
              (Events{"A trigger Copy", "Copy trigger A", "A trigger Copy", "Copy trigger A",
                      "A trigger Copy", "Copy trigger A"}));
}

TEST(EngineKeptState, BroadPhaseFindsExactlyThePairsOfAFullScan) {
    // The fixed seed makes a failing round come back on the next run with the same standard
    // library, so the round number in the message is enough to find it.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> at(-3, 3), size(0, 1.2f);
    // Coarse positions make touching faces and equal edges common.
    auto coarse = [&](float v) { return std::round(v * 4) / 4; };
    // The broad phase and the result list outlive the rounds on purpose. Anything kept from a
    // smaller or different set of boxes, or pairs added to the old ones and not replacing them,
    // would make a later round fail.
    engine::BroadPhase broad;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    for (int round = 0; round < 40; ++round) {
        std::vector<engine::BroadPhase::Box> boxes;
        // The sets grow from 5 boxes in the first round to 161 in the last.
        const int count = 5 + round * 4;
        for (int i = 0; i < count; ++i) {
            // Dividing z by 6 keeps the centres within about half a unit there, so boxes that meet
            // in x and y often meet in z too. The braces draw the random numbers from left to
            // right, which keeps the sequence fixed.
            engine::Vec3 c{coarse(at(rng)), coarse(at(rng)), coarse(at(rng) / 6)};
            // Half sizes under 0.125 round to 0, so some boxes are flat. A flat box strictly
            // inside another still meets it, but two flat boxes in the same plane do not.
            engine::Vec3 h{coarse(size(rng)), coarse(size(rng)), coarse(size(rng))};
            // Four layers; a third of the boxes listen, to some layers or to all.
            const std::uint64_t layer = std::uint64_t{1} << (rng() % 4);
            // Two thirds listen to nothing. The rest listen to every layer or to a random choice
            // of the four, which can again be none.
            const std::uint64_t listens = rng() % 3 != 0   ? 0
                                          : rng() % 2 == 0 ? ~std::uint64_t{0}
                                                           : rng() % 16;
            // Owners repeat for the last two boxes: with 5 boxes they are 0, 1, 2, 0, 1. Boxes 0
            // and 3 thus belong to one owner and must not be paired, however they overlap.
            boxes.push_back(
                {c - h, c + h, static_cast<std::uint64_t>(i % (count - 2)), layer, listens});
        }
        std::vector<std::pair<std::uint32_t, std::uint32_t>> expected;
        // The plain double loop is the reference. It yields each pair once, lower index first and
        // already in sorted order.
        for (std::uint32_t i = 0; i < boxes.size(); ++i) {
            for (std::uint32_t j = i + 1; j < boxes.size(); ++j) {
                const auto &a = boxes[i], &b = boxes[j];
                // The comparisons are strict, so boxes that only share a face do not meet: one
                // ending at 1.25 and one starting at 1.25 stay apart.
                const bool meet = a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y &&
                                  b.min.y < a.max.y && a.min.z < b.max.z && b.min.z < a.max.z;
                // One listening side is enough. Two boxes that both listen to nothing of the
                // other's are left out even when they overlap.
                const bool heard = (a.listens & b.layer) != 0 || (b.listens & a.layer) != 0;
                if (meet && heard && a.owner != b.owner) {
                    expected.emplace_back(i, j);
                }
            }
        }
        broad.findPairs(boxes, pairs);
        // Only the order of the list is evened out here. Within a pair the lower index must
        // already come first, and a pair found twice would fail the comparison.
        std::sort(pairs.begin(), pairs.end());
        ASSERT_EQ(pairs, expected) << "round " << round;
    }
}

TEST(EngineKeptState, DestroyedCameraGivesWayToTheNextOne) {
    TestGame game;
    game.addScene("S", R"({"objects": [
        {"name": "Main", "tag": "MainCamera", "components": [{"type": "Camera", "orthographicSize": 2}]},
        {"name": "Spare", "components": [{"type": "Camera", "orthographicSize": 4}]}]})");
    game.load("S");
    // The 720 design pixels of height show twice the orthographic size: 720 / 4 = 180 for Main,
    // and 720 / 8 = 90 for Spare.
    EXPECT_FLOAT_EQ(game.engine().physics().pixelsPerUnit(), 180);
    game.engine().destroy(*game.findAny("Main"));
    // The camera goes at the end of this frame. Spare has no MainCamera tag and still takes over,
    // so a scale or pointer kept from Main would show up as 180.
    game.frame();
    EXPECT_FLOAT_EQ(game.engine().physics().pixelsPerUnit(), 90);
}
