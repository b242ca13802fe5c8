#include "farm_bot.hpp"

#include <algorithm>
#include <cmath>

namespace bot {

using engine::Vec2;

namespace {

// The screen is 1280 x 720 design pixels; the field where animals walk and
// grass grows is the light square in the middle.
constexpr float kFieldLeft = 360, kFieldRight = 920, kFieldBottom = 222, kFieldTop = 484;
// The top band holds the money, the clock and the missions.
constexpr float kHudBottom = 640;
// Between two taps of the bot, as a quick but human thumb.
constexpr double kTapGap = 0.12;

float distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

bool onSlot(const ScreenView& view, Vec2 p) {
    for (const SeenSprite* slot : view.withTexture("slot")) {
        if (slot->contains(p)) return true;
    }
    return false;
}

}  // namespace

BotAction FarmBot::tap(Vec2 p, std::string why, double now) {
    score_->countTap();
    recent_.push_back({p, now});
    nextActionAt_ = now + kTapGap;
    return {p, std::move(why)};
}

bool FarmBot::tappedNear(Vec2 p, float radius, double since) const {
    return std::any_of(recent_.begin(), recent_.end(), [&](const RecentTap& t) {
        return t.time >= since && distance(t.at, p) <= radius;
    });
}

std::optional<BotAction> FarmBot::look(const ScreenView& view, double now, ScoreKeeper& score) {
    score_ = &score;
    readWell(view);
    if (score.score().finished) return std::nullopt;
    std::erase_if(recent_, [now](const RecentTap& t) { return t.time < now - 10; });
    if (now < nextActionAt_) return std::nullopt;

    if (const SeenSprite* play = view.first("btn_play"); play && now >= nextStartAt_) {
        nextStartAt_ = now + 1;
        return tap(play->centre, "start the level", now);
    }
    if (auto a = guard(view, now)) return a;
    if (auto a = collect(view, now)) return a;
    if (auto a = buy(view, now)) return a;
    if (auto a = butcher(view, now)) return a;
    if (auto a = water(view, now)) return a;
    if (auto a = plant(view, now)) return a;
    return std::nullopt;
}

std::vector<FarmBot::Animal> FarmBot::animals(const ScreenView& view) const {
    std::vector<Animal> out;
    const auto backs = view.withTexture("bar_back");
    const auto fills = view.withTexture("bar_fill_white");
    for (const SeenSprite& s : view.sprites()) {
        if (!isAnimal(s.texture) || s.texture.ends_with("_die")) continue;
        Animal a;
        a.at = s.centre;
        a.eating = s.texture.ends_with("_eat");
        // Its hunger bar floats just above it.
        for (const SeenSprite* back : backs) {
            if (std::fabs(back->centre.x - s.centre.x) > s.width() / 2 ||
                back->centre.y < s.centre.y || back->centre.y > s.max.y + 20)
                continue;
            a.fullness = 0;
            for (const SeenSprite* fill : fills) {
                if (back->contains(fill->centre) ||
                    std::fabs(fill->centre.y - back->centre.y) < 2) {
                    if (std::fabs(fill->centre.x - back->centre.x) > back->width()) continue;
                    a.fullness = std::clamp(fill->width() / (back->width() * 0.92f), 0.0f, 1.0f);
                }
            }
            break;
        }
        out.push_back(a);
    }
    return out;
}

std::optional<BotAction> FarmBot::collect(const ScreenView& view, double now) {
    const SeenSprite* arrow = view.first("arrow_hint");
    std::vector<Vec2> seen;
    std::optional<BotAction> chosen;
    for (const SeenSprite* p : view.withTexture("product_")) {
        if (p->centre.y > kHudBottom || onSlot(view, p->centre)) continue;
        seen.push_back(p->centre);
        if (chosen) continue;
        // Goods lie still; one that moved since the last frame is flying to
        // the storehouse. One that did not fit (the storehouse showed its
        // arrow) waits for room.
        const bool still = std::any_of(lastProducts_.begin(), lastProducts_.end(),
                                       [p](Vec2 q) { return distance(p->centre, q) < 0.5f; });
        if (!still || tappedNear(p->centre, 30, now - 0.8)) continue;
        if (arrow && tappedNear(p->centre, 30, now - 4)) continue;
        chosen = tap(p->centre, "collect " + p->texture.substr(8), now);
    }
    lastProducts_ = std::move(seen);
    return chosen;
}

std::optional<BotAction> FarmBot::guard(const ScreenView& view, double now) {
    // Taps on a bear, each a little over a tenth of a second apart, build its
    // cage faster than it breaks out; the closed cage is goods, and a tap
    // stores it unless the storehouse has just said it is full.
    const SeenSprite* arrow = view.first("arrow_hint");
    for (const SeenSprite* bear : view.withTexture("bear_walk")) {
        if (bear->centre.y > kHudBottom || onSlot(view, bear->centre)) continue;
        if (arrow && tappedNear(bear->centre, 80, now - 4)) continue;
        return tap(bear->centre, "cage the bear", now);
    }
    return std::nullopt;
}

std::optional<BotAction> FarmBot::buy(const ScreenView& view, double now) {
    // The guard dog, as soon as the money covers it: bears then spare the chickens.
    const SeenSprite* dog = view.first("pet_dog_on");
    if (!dog || boughtDog_) return std::nullopt;
    boughtDog_ = true;
    return tap(dog->centre, "buy the dog", now);
}

std::optional<BotAction> FarmBot::butcher(const ScreenView& view, double now) {
    // A caught bear in the storehouse goes to the butcher.
    const SeenSprite* building = view.first("factory_meat");
    if (!building || now < nextButcherAt_) return std::nullopt;
    const auto stored = view.withTexture("product_bear");
    const bool bearStored = std::any_of(
        stored.begin(), stored.end(), [&](const SeenSprite* s) { return onSlot(view, s->centre); });
    if (!bearStored) return std::nullopt;
    nextButcherAt_ = now + 3;
    return tap(building->centre, "butcher the bear", now);
}

void FarmBot::readWell(const ScreenView& view) {
    float level = 0;
    if (const SeenSprite* well = view.first("well")) {
        for (const SeenSprite* fill : view.withTexture("bar_fill_blue")) {
            if (distance(fill->centre, well->centre) < 120) level = std::max(level, fill->height());
        }
    }
    refilling_ = lastWater_ >= 0 && level > lastWater_ + 0.01f;
    lastWater_ = level;
    fullWater_ = std::max(fullWater_, level);
}

std::optional<BotAction> FarmBot::water(const ScreenView& view, double now) {
    const SeenSprite* well = view.first("well");
    if (!well || refilling_ || lastWater_ > 1 || now < nextWellAt_) return std::nullopt;
    // The price shows under an empty well only when the money covers it.
    bool priceShown = false;
    for (const SeenSprite* c : view.withTexture("coin")) {
        if (distance(c->centre, well->centre) < 110) priceShown = true;
    }
    if (!priceShown) return std::nullopt;
    nextWellAt_ = now + 3;
    return tap(well->centre, "refill the well", now);
}

std::optional<BotAction> FarmBot::plant(const ScreenView& view, double now) {
    if (now < nextPlantAt_ || fullWater_ <= 0) return std::nullopt;
    // One unit of water is a fifth of the bar; none can be used while it refills.
    if (refilling_ || lastWater_ < fullWater_ * 0.19f) return std::nullopt;

    std::vector<Animal> field = animals(view);
    std::vector<const Animal*> needy;
    for (const Animal& a : field) {
        if (!a.eating && a.fullness <= 0.85f) needy.push_back(&a);
    }
    if (needy.empty()) return std::nullopt;
    const auto patches = view.withTexture("grass_");
    // A patch feeds a few meals; keep one for every two animals that will eat soon.
    const std::size_t wanted = (needy.size() + 1) / 2;
    if (patches.size() >= wanted) return std::nullopt;

    std::sort(needy.begin(), needy.end(),
              [](const Animal* a, const Animal* b) { return a->fullness < b->fullness; });
    const Vec2 at = needy.front()->at;
    const auto products = view.withTexture("product_");
    // Beside the animal, nearer the middle of the field, clear of goods lying there.
    const Vec2 tries[] = {{0, -30}, {40, -30}, {-40, -30}, {0, 35}, {55, 10}, {-55, 10}};
    for (Vec2 offset : tries) {
        const float towardMiddle = at.x > 640 ? -1.0f : 1.0f;
        Vec2 p{std::clamp(at.x + offset.x * towardMiddle, kFieldLeft, kFieldRight),
               std::clamp(at.y + offset.y, kFieldBottom, kFieldTop)};
        const bool clear = std::none_of(products.begin(), products.end(), [&](const SeenSprite* s) {
            return distance(s->centre, p) < 40;
        });
        if (!clear) continue;
        nextPlantAt_ = now + 1;
        return tap(p, "plant grass", now);
    }
    return std::nullopt;
}

}  // namespace bot
