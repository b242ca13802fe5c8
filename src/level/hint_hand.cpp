#include "level/hint_hand.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/box_collider.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/profile_store.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/strings.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "shared/animal_needs.hpp"
#include "shared/banner_clearance.hpp"
#include "shared/collectible.hpp"
#include "shared/factory_kinds.hpp"
#include "shared/level_state.hpp"
#include "shared/producer_kinds.hpp"
#include "shared/recipes.hpp"
#include "shared/scene_fault.hpp"

namespace game {

namespace {

// A good of this kind lying on the field, not yet tapped.
engine::GameObject* lyingProduct(engine::Scene& scene, ProductId id) {
    // Tagged objects without a Collectible are passed over, because their kind can't be read. The
    // first match is returned, and null means none is lying there.
    for (engine::GameObject* p : scene.findAllWithTag("Product")) {
        auto* product = p->getComponent<Collectible>();
        if (product && product->product() == id && !product->collected()) return p;
    }
    return nullptr;
}

// The world box of an object's collider, if it has one.
bool colliderBox(const engine::GameObject& o, engine::Vec3& min, engine::Vec3& max) {
    const auto* box = o.getComponent<engine::BoxCollider>();
    if (!box) return false;
    box->worldBounds(min, max);
    return true;
}

// Tags of the buildings a hand pointing down from above would land on.
constexpr const char* kBuildingTags[] = {"Factory", "Well", "Hunger"};

// Rough width of a line of the bubble's font, world units: enough to decide
// where a line must break (the layout test measures the real glyphs).
constexpr float kGlyphWidth = 0.58f;  // of the line height, on average (Comfortaa is wide)

float roughWidth(const std::string& line, float lineHeight) {
    std::size_t glyphs = 0;
    for (unsigned char c : line) glyphs += (c & 0xC0) != 0x80;  // UTF-8 lead bytes
    return static_cast<float>(glyphs) * kGlyphWidth * lineHeight;
}

// The line split in two at the space nearest its middle.
std::string broken(const std::string& line) {
    std::size_t best = std::string::npos;
    for (std::size_t i = line.find(' '); i != std::string::npos; i = line.find(' ', i + 1)) {
        const auto off = [&](std::size_t at) {
            return at > line.size() / 2 ? at - line.size() / 2 : line.size() / 2 - at;
        };
        if (best == std::string::npos || off(i) < off(best)) best = i;
    }
    if (best == std::string::npos) return line;
    return line.substr(0, best) + "\n" + line.substr(best + 1);
}

}  // namespace

std::string HintHand::fitted(const std::string& line, float lineHeight, float& size) {
    // A line too long for the bubble goes on two, a little smaller.
    size = 1;
    if (roughWidth(line, lineHeight) <= kBubbleTextWidth) return line;
    size = kTwoLineSize;
    return broken(line);
}

engine::Vec3 HintHand::seenAt(const engine::GameObject& o) {
    // A good's picture hops aside from where it was laid and takes its
    // collider along: the collider is where the player sees it.
    engine::Vec3 min, max;
    if (colliderBox(o, min, max)) {
        const engine::Vec3 c = (min + max) * 0.5f;
        return {c.x, c.y, o.transform().position().z};
    }
    return o.transform().position();
}

bool HintHand::inSight(const engine::GameObject& o) const {
    // Goods lie under the animals that laid them: one an animal stands on is
    // hidden until it walks off.
    const engine::Vec3 at = seenAt(o);
    for (const ProducerRow& kind : producers(engine()).rows()) {
        for (engine::GameObject* animal : scene().findAllWithTag(kind.kind)) {
            engine::Vec3 min, max;
            if (!colliderBox(*animal, min, max)) continue;
            if (at.x >= min.x && at.x <= max.x && at.y >= min.y && at.y <= max.y) return false;
        }
    }
    return true;
}

engine::GameObject* HintHand::lyingInSight(std::optional<ProductId> id) const {
    engine::GameObject* first = nullptr;
    for (engine::GameObject* p : scene().findAllWithTag("Product")) {
        auto* product = p->getComponent<Collectible>();
        if (!product || product->collected()) continue;
        if (id && product->product() != *id) continue;
        if (inSight(*p)) return p;
        if (!first) first = p;
    }
    return first;
}

void HintHand::awake() {
    if (!hand) sceneFault(*this, "HintHand.hand", "the hand picture is missing");
    current = 0;
    sawGoods_ = false;
    sawDryWell_ = false;
    hand->setActive(false);
    if (bubble) bubble->setActive(false);
    taps_.pointer = TapPointer::TouchThenMouse;
    taps_.actions = {TapAction{
        .matches = [this](const engine::GameObject& o) { return skip && &o == skip.get(); },
        .act =
            [this](const engine::ObjectRef&) {
                // After the last step current equals steps.size(), so there is nothing to mark.
                // Marking is enough: update() moves past seen steps.
                if (current < static_cast<int>(steps.size()))
                    markSeen(steps[static_cast<std::size_t>(current)]);
            }}};
}

// The enum value indexes the names, so both must keep the same order: Well is 4 and gives
// "hintSeen-Well". Renaming a step would lose its stored flag.
std::string HintHand::seenKey(HintStep step) {
    return std::string("hintSeen-") +
           engine::EnumNames<HintStep>::names[static_cast<std::size_t>(step)];
}

bool HintHand::seen(HintStep step) const {
    if (step == HintStep::Meet) return false;  // its things are seen one by one
    return profile().hasKey(seenKey(step)) && profile().getInt(seenKey(step)) != 0;
}

void HintHand::markSeen(HintStep step) {
    if (step == HintStep::Meet) {
        // Each new thing is taught once, whichever level brings it: only the
        // thing shown is done with, never the step.
        const NewThing next = nextNewThing();
        if (!next.kind.empty()) profile().setInt(seenKey(step) + "-" + next.kind, 1);
        return;
    }
    profile().setInt(seenKey(step), 1);
}

HintHand::NewThing HintHand::nextNewThing() const {
    auto unseen = [this](const std::string& kind) {
        const std::string key = seenKey(HintStep::Meet) + "-" + kind;
        return !(profile().hasKey(key) && profile().getInt(key) != 0);
    };
    for (const ProducerRow& animal : producers(engine()).rows()) {
        if (animal.hint.empty() || !unseen(animal.kind)) continue;
        for (engine::GameObject* o : scene().findAllWithTag(animal.kind)) {
            const auto* pet = o->getComponent<AnimalNeeds>();
            if (pet && pet->alive()) return {o, animal.kind, animal.hint, animal.product};
        }
    }
    for (const FactoryKindRow& factory : factoryKinds(engine()).rows()) {
        if (factory.hint.empty() || !unseen(factory.kind)) continue;
        const RecipeRow* recipe = recipes(engine()).forFactory(factory.kind);
        if (engine::GameObject* o = scene().find(factory.building); o && recipe)
            return {o, factory.kind, factory.hint, recipe->output};
    }
    return {};
}

const char* HintHand::lineKey(HintStep step, const engine::GameObject* at) {
    switch (step) {
        case HintStep::Plant:
            return "hint.plant";
        case HintStep::Collect: {
            const auto* product = at ? at->getComponent<Collectible>() : nullptr;
            const ProductId id = product ? product->product() : product::egg;
            if (id == product::milk) return "hint.collect.milk";
            if (id == product::bread) return "hint.collect.bread";
            return "hint.collect.egg";
        }
        case HintStep::Sell:
            return "hint.sell";
        case HintStep::Bake:
            return "hint.bake";
        case HintStep::Well:
            return "hint.well";
        case HintStep::Bread:
            return "hint.collect.bread";
        case HintStep::Cage:
            return "hint.cage";
        case HintStep::Meet:
            break;  // the thing's own line (nextNewThing)
    }
    return "";
}

bool HintHand::isDone(HintStep step) const {
    switch (step) {
        case HintStep::Plant:
            return scene().findWithTag("Food") != nullptr;
        case HintStep::Collect:
            return !levelState(scene()).storehouse.items().empty();
        case HintStep::Sell:
            // The map truck drives only while a sale is on its way.
            return sawGoods_ && scene().findWithTag("MapTruck") != nullptr;
        case HintStep::Bread:
            return levelState(scene()).storehouse.count(product::bread) > 0;
        case HintStep::Cage:
            return levelState(scene()).storehouse.count(product::bear) > 0 ||
                   lyingProduct(scene(), product::bear) != nullptr;
        case HintStep::Well:
            // Taught once the player has seen it dry and it holds water again.
            return sawDryWell_ && !scene().find("WaterPriceHolder");
        case HintStep::Meet:
            // Each new thing is met once its goods are in the storehouse.
            for (NewThing next = nextNewThing(); !next.kind.empty(); next = nextNewThing()) {
                if (levelState(scene()).storehouse.count(next.shows) == 0) return false;
                profile().setInt(seenKey(HintStep::Meet) + "-" + next.kind, 1);
            }
            return true;
        case HintStep::Bake: {
            if (levelState(scene()).storehouse.count(product::bread) > 0) return true;
            for (engine::GameObject* p : scene().findAllWithTag("Product")) {
                auto* product = p->getComponent<Collectible>();
                if (product && product->product() == product::bread) return true;
            }
            return false;
        }
    }
    return true;
}

engine::GameObject* HintHand::target(HintStep step) const {
    switch (step) {
        case HintStep::Plant: {
            // The animal that will be hungry first.
            engine::GameObject* best = nullptr;
            int fewest = 0;
            for (const ProducerRow& kind : producers(engine()).rows()) {
                for (engine::GameObject* animal : scene().findAllWithTag(kind.kind)) {
                    auto* pet = animal->getComponent<AnimalNeeds>();
                    if (!pet || !pet->alive()) continue;
                    if (!best || pet->visitsBeforeMeal() < fewest) {
                        best = animal;
                        fewest = pet->visitsBeforeMeal();
                    }
                }
            }
            return best;
        }
        case HintStep::Collect:
            return lyingInSight(std::nullopt);
        case HintStep::Sell:
            return levelState(scene()).storehouse.items().empty() ? nullptr : truck.get();
        case HintStep::Bake:
            return levelState(scene()).storehouse.count(product::egg) > 0 ? bakery.get() : nullptr;
        case HintStep::Bread:
            return lyingInSight(product::bread);
        case HintStep::Cage:
            return scene().findWithTag("Cage");
        case HintStep::Well:
            // The refill price shows only while the well is dry.
            return scene().find("WaterPriceHolder") ? scene().findWithTag("Well") : nullptr;
        case HintStep::Meet:
            return nextNewThing().at;
    }
    return nullptr;
}

void HintHand::update() {
    if (!levelState(scene()).storehouse.items().empty()) sawGoods_ = true;
    if (scene().find("WaterPriceHolder")) sawDryWell_ = true;
    if (bubble && bubble->activeSelf()) taps_.handleNow(*this, nullptr);
    while (current < static_cast<int>(steps.size())) {
        const HintStep step = steps[static_cast<std::size_t>(current)];
        if (seen(step)) {
            ++current;
        } else if (isDone(step)) {
            markSeen(step);
            ++current;
        } else {
            break;
        }
    }
    const bool covered = levelState(scene()).fieldCovered();
    if (covered || current >= static_cast<int>(steps.size())) {
        show(nullptr);
        return;
    }
    show(target(steps[static_cast<std::size_t>(current)]));
}

HintHand::Side HintHand::handSide(const engine::GameObject& at, const engine::Vec3& p) const {
    // Pointing down from above would land on a building standing there (the
    // bakery over the bread it made): then from below, the right or the left.
    // The buildings, once: looking through every object of a busy field for
    // each side cost more than the rest of the hand together.
    std::vector<engine::GameObject*> buildings;
    for (const char* tag : kBuildingTags) {
        for (engine::GameObject* o : scene().findAllWithTag(tag)) {
            if (o != &at) buildings.push_back(o);
        }
    }
    auto onBuilding = [&](engine::Vec3 spot) {
        for (const engine::GameObject* o : buildings) {
            engine::Vec3 min, max;
            if (!colliderBox(*o, min, max)) continue;
            if (spot.x >= min.x && spot.x <= max.x && spot.y >= min.y && spot.y <= max.y)
                return true;
        }
        return false;
    };
    for (Side side : {Side::Above, Side::Below, Side::Right, Side::Left}) {
        const engine::Vec3 spot = p + offsetFor(side, 0);
        if (std::abs(spot.x) <= kBubbleRoomX && !onBuilding(spot)) return side;
    }
    return Side::Above;
}

engine::Vec3 HintHand::offsetFor(Side side, float bob) {
    const float d = kHandOffset + bob;
    switch (side) {
        case Side::Above:
            return {0, d, 0};
        case Side::Below:
            return {0, -d, 0};
        case Side::Right:
            return {d, 0, 0};
        case Side::Left:
            return {-d, 0, 0};
    }
    return {0, d, 0};
}

namespace {

struct Area {
    float left, bottom, right, top;
    bool meets(const Area& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

Area around(const engine::Vec3& centre, float halfWidth, float halfHeight) {
    return {centre.x - halfWidth, centre.y - halfHeight, centre.x + halfWidth,
            centre.y + halfHeight};
}

Area joined(const Area& a, const Area& b) {
    return {std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right),
            std::max(a.top, b.top)};
}

// What the player sees of an object: its tap area and its pictures, its
// children's included (a well's price, a factory's bar).
Area seenArea(const engine::GameObject& o) {
    const engine::Vec3 at = o.transform().position();
    Area area{at.x, at.y, at.x, at.y};
    if (o.getComponent<engine::SpriteRenderer>()) {
        const engine::Vec3 scale = o.transform().lossyScale();
        area = joined(area, around(at, std::abs(scale.x) / 2, std::abs(scale.y) / 2));
    }
    if (engine::Vec3 min, max; colliderBox(o, min, max))
        area = joined(area, {min.x, min.y, max.x, max.y});
    for (const engine::Transform* child : o.transform().children()) {
        const engine::GameObject& c = child->gameObject();
        if (c.activeInHierarchy()) area = joined(area, seenArea(c));
    }
    return area;
}

}  // namespace

engine::Vec3 HintHand::bubblePlaceFor(const engine::GameObject& at, const engine::Vec3& p,
                                      const engine::Vec3& handAt, Side side) const {
    const float halfHeight = bubble->transform().localScale().y * 0.5f;
    const float halfWidth = bubble->transform().localScale().x * 0.5f;
    const float x = std::clamp(p.x, -kBubbleRoomX + halfWidth, kBubbleRoomX - halfWidth);
    // No lower than the screen's bottom allows, nor than keeps its close
    // button clear of a banner there.
    float lowest = kBubbleBottom;
    float bannerTop = 0;
    if (BannerClearance::bannerTop(*this, bannerTop)) {
        float reach = halfHeight;
        if (skip) {
            if (auto* box = skip->getComponent<engine::BoxCollider>())
                reach = std::max(reach, 0.5f * box->size.y * skip->transform().lossyScale().y);
        }
        lowest = std::max(lowest, bannerTop + kBannerGap + reach);
    }
    const engine::Vec3 up{x, std::min(p.y + kBubbleOffset, kBubbleTop), 0};
    const engine::Vec3 down{x, std::max(p.y - kBubbleOffset, lowest), 0};
    std::vector<engine::Vec3> places;
    if (side == Side::Below) {
        places = {down, up};
    } else {
        places = {up, down};
    }
    // The hand's picture with the room it bobs in.
    const engine::Vec3 handScale = hand->transform().lossyScale();
    const Area handArea = around(handAt, std::abs(handScale.x) / 2 + bobHeight,
                                 std::abs(handScale.y) / 2 + bobHeight);
    // Beside a hand pointing sideways, reading on from it.
    if ((side == Side::Right || side == Side::Left) && p.y >= lowest && p.y <= kBubbleTop) {
        const float bx =
            side == Side::Right ? handArea.right + halfWidth : handArea.left - halfWidth;
        if (std::abs(bx) <= kBubbleRoomX - halfWidth) places.push_back({bx, p.y, 0});
    }
    // Then ever further above and below, the nearer first.
    for (float step = kBubbleStep; step <= kBubbleTop - lowest; step += kBubbleStep) {
        for (float y : {down.y - step, up.y + step}) {
            if (y >= lowest && y <= kBubbleTop) places.push_back({x, y, 0});
        }
    }

    std::vector<Area> animals, things{handArea};
    for (const ProducerRow& kind : producers(engine()).rows()) {
        for (engine::GameObject* animal : scene().findAllWithTag(kind.kind)) {
            engine::Vec3 min, max;
            animals.push_back(colliderBox(*animal, min, max)
                                  ? Area{min.x, min.y, max.x, max.y}
                                  : around(animal->transform().position(), 0.5f, 0.5f));
        }
    }
    for (const char* tag : kBuildingTags) {
        for (engine::GameObject* o : scene().findAllWithTag(tag)) things.push_back(seenArea(*o));
    }
    if (const engine::GameObject* t = truck.get()) things.push_back(seenArea(*t));
    things.push_back(seenArea(at));
    auto covers = [&](const std::vector<Area>& areas, const engine::Vec3& place) {
        const Area b = around(place, halfWidth, halfHeight);
        return std::any_of(areas.begin(), areas.end(), [&b](const Area& a) { return b.meets(a); });
    };
    for (const engine::Vec3& place : places) {
        if (!covers(animals, place) && !covers(things, place)) return place;
    }
    for (const engine::Vec3& place : places) {
        if (!covers(animals, place)) return place;
    }
    return places.front();
}

void HintHand::show(engine::GameObject* at) {
    if (!hand) return;
    if (!at) {
        if (hand->activeSelf()) hand->setActive(false);
        if (bubble && bubble->activeSelf()) bubble->setActive(false);
        return;
    }
    if (!hand->activeSelf()) hand->setActive(true);
    const engine::Vec3 p = seenAt(*at);
    // The hand points at its target from just above it (or beside it), bobbing;
    // the picture points down, turned to point the other ways.
    const Side side = handSide(*at, p);
    const float bob = bobHeight * (0.5f + 0.5f * std::sin(time().timeSinceLevelLoad() * bobSpeed));
    const engine::Vec3 spot = p + offsetFor(side, bob);
    hand->transform().setPosition({spot.x, spot.y, -0.9f});
    const float turn[] = {0, 180, -90, 90};  // above, below, right, left
    hand->transform().setLocalRotation({0, 0, turn[static_cast<int>(side)]});
    if (!bubble) return;
    if (!bubble->activeSelf()) bubble->setActive(true);
    if (auto* text = bubbleText.get()) {
        const HintStep step = steps[static_cast<std::size_t>(current)];
        const std::string line = strings().text(
            step == HintStep::Meet ? nextNewThing().line : std::string(lineKey(step, at)));
        if (restFontSize_ <= 0) restFontSize_ = text->fontSize;
        const float lineHeight = restFontSize_ * text->gameObject().transform().lossyScale().y;
        float size = 1;
        text->text = fitted(line, lineHeight, size);
        text->fontSize = restFontSize_ * size;
    }
    // Still (placed from the target, not the bobbing hand), inside the field's
    // part of the screen, off what the player needs to see.
    engine::Vec3 place = bubblePlaceFor(*at, p, p + offsetFor(side, 0), side);
    place.z = -0.95f;
    bubble->transform().setPosition(place);
}

}  // namespace game
