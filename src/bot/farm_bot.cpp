#include "bot/farm_bot.hpp"

#include "shared/mission_kinds.hpp"
#include "shared/producer_kinds.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace bot {

namespace {
std::string kindOf(const game::ProductTable& products, game::ProductId id) {
    const std::string& picture = products.rowOf(id).picture;
    return picture.starts_with("product_") ? picture.substr(8) : picture;
}
}  // namespace

std::vector<FactoryChain> factoryChains(const game::ProductTable& products,
                                        const game::FactoryKindTable& kinds,
                                        const game::RecipeTable& recipes) {
    std::vector<FactoryChain> chains;
    for (const game::FactoryKindRow& kind : kinds.rows()) {
        const game::RecipeRow* recipe = recipes.forFactory(kind.kind);
        if (!recipe) continue;
        chains.push_back(
            {kind.picture, kindOf(products, recipe->input), kindOf(products, recipe->output)});
    }
    return chains;
}

std::vector<FactoryChain> factoryChains(const std::string& assetDir) {
    const game::ProductTable products = game::ProductTable::load(assetDir);
    const game::FactoryKindTable kinds = game::FactoryKindTable::load(assetDir);
    return factoryChains(products, kinds, game::RecipeTable::load(assetDir, products, kinds));
}

FarmBook farmBook(const std::string& assetDir) {
    const game::ProductTable products = game::ProductTable::load(assetDir);
    const game::FactoryKindTable kinds = game::FactoryKindTable::load(assetDir);
    const game::ProducerTable producers = game::ProducerTable::load(assetDir, products);
    const game::MissionKindTable missions =
        game::MissionKindTable::load(assetDir, products, producers);
    FarmBook book;
    book.chains =
        factoryChains(products, kinds, game::RecipeTable::load(assetDir, products, kinds));
    auto stem = [](const std::string& picture) {
        return picture.starts_with("mission_") ? picture.substr(8) : picture;
    };
    for (const game::MissionKindRow& m : missions.rows()) {
        if (m.counts == game::MissionKindRow::Counts::Goods)
            book.goodsOfMission[stem(m.picture)] = kindOf(products, m.goods);
    }
    for (const game::ProducerRow& p : producers.rows()) {
        HerdKind kind{p.look, "", kindOf(products, p.product), p.bearsTake};
        for (const game::MissionKindRow& m : missions.rows()) {
            if (m.counts == game::MissionKindRow::Counts::Animals && m.animal == p.kind)
                kind.mission = stem(m.picture);
        }
        book.herd.push_back(std::move(kind));
    }
    return book;
}

std::vector<std::string> animalLooks(const std::string& assetDir) {
    const game::ProductTable products = game::ProductTable::load(assetDir);
    const game::ProducerTable producers = game::ProducerTable::load(assetDir, products);
    std::vector<std::string> looks;
    for (const game::ProducerRow& p : producers.rows()) looks.push_back(p.look);
    return looks;
}

FarmBot::FarmBot(const game::ProductTable& products, FarmBook book, PlayerPace pace)
    : pace_(pace), products_(products), book_(std::move(book)) {
    for (const HerdKind& kind : book_.herd) looks_.push_back(kind.look);
}

const FactoryChain* FarmBot::chainOfBuilding(const std::string& picture) const {
    for (const FactoryChain& chain : book_.chains) {
        if (chain.picture == picture) return &chain;
    }
    return nullptr;
}

std::string FarmBot::madeFrom(const std::string& kind) const {
    for (const FactoryChain& chain : book_.chains) {
        if (chain.input == kind) return chain.output;
    }
    return "";
}

const game::ProductRow* FarmBot::goods(const std::string& kind) const {
    // Kinds are pictures without their "product_"; a mission's picture may
    // name them otherwise (the egg mission says "eggs").
    const auto counted = book_.goodsOfMission.find(kind);
    const std::string picture =
        "product_" + (counted != book_.goodsOfMission.end() ? counted->second : kind);
    for (const game::ProductRow& row : products_.rows()) {
        if (row.picture == picture) return &row;
    }
    return nullptr;
}

int FarmBot::space(const std::string& kind) const {
    const game::ProductRow* row = goods(kind);
    return row ? row->space : 0;
}

long long FarmBot::price(const std::string& kind) const {
    const game::ProductRow* row = goods(kind);
    return row ? row->price : 0;
}

using engine::Vec2;

namespace {

// The screen is 1280 x 720 design pixels; the field where animals walk and
// grass grows is the light square in the middle.
constexpr float kFieldLeft = 360, kFieldRight = 920, kFieldBottom = 222, kFieldTop = 484;
// The top band holds the money, the clock and the missions.
constexpr float kHudBottom = 640;
// The loading panel's buttons take a press animation (2/9 s) before the next tap.
constexpr double kPanelGap = 0.25;
// Design pixels from a loading panel row's storehouse picture to its truck picture.
constexpr float kRowWidth = 497;
// A good's hit area reaches this far each way from the middle of its picture
// (a finger's width on a phone); a press meant for the field keeps a little
// further off, and further still from a good that may be hopping aside.
constexpr float kGoodReach = 45, kFingerSlack = 12, kHopReach = 90;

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

const PlayerPace* paceNamed(const std::string& name) {
    for (const PlayerPace* pace : {&kFullSpeed, &kSteady, &kCasual}) {
        if (name == pace->name) return pace;
    }
    return nullptr;
}

BotAction FarmBot::tap(Vec2 p, std::string why, double now) {
    score_->countTap();
    recent_.push_back({p, now});
    nextActionAt_ = now + pace_.actionGap;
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
    // The loading panel covers the field: while it is open it is all there is.
    if (view.textNear({640, 360}, 800, [](const std::string& t) { return t == "Load the truck"; }))
        return loadTruck(view, now);
    if (view.first("bear_")) sawBear_ = true;
    if (auto a = buyDog(view, now)) return a;
    if (auto a = cage(view, now)) return a;
    // An animal under its siren dies soon: grass for it comes before goods.
    if (auto a = plant(view, now, true)) return a;
    // A nearly full storehouse with wanted goods that find no room: the
    // truck makes room before more goods are collected or made.
    if (nearlyFull(view) && recentlyBlocked(now)) {
        if (auto a = sell(view, now)) return a;
    }
    // Goods a mission still counts are taken at once; other goods wait
    // while the animals, the well and idle factories need a tap.
    if (auto a = collect(view, now, true)) return a;
    if (auto a = water(view, now)) return a;
    if (auto a = plant(view, now, false)) return a;
    if (auto a = buy(view, now)) return a;
    // A load worth a trip goes before more goods are made: busy factories
    // would otherwise keep the truck waiting.
    if (auto a = sell(view, now)) return a;
    if (auto a = work(view, now)) return a;
    if (auto a = collect(view, now, false)) return a;
    return std::nullopt;
}

std::pair<int, int> FarmBot::cageStage(const SeenSprite& cage) {
    // The cage sheet is square; its cells run row by row from the top left,
    // one a stage, and the cell on show is the stage the cage has reached.
    const float cell = cage.uvMax.x - cage.uvMin.x;
    if (cell <= 0) return {0, 0};
    const int tiles = static_cast<int>(std::lround(1.0f / cell));
    const int column = static_cast<int>(std::lround(cage.uvMin.x / cell));
    const int row = static_cast<int>(std::lround((1.0f - cage.uvMax.y) / cell));
    return {row * tiles + column + 1, tiles * tiles};
}

std::optional<BotAction> FarmBot::cage(const ScreenView& view, double now) {
    // A bear kills chickens until it is caged: quick taps on it close the
    // cage faster than it breaks out. A caught bear stands still in its full
    // cage; one more tap takes it to the storehouse, room permitting. With
    // the dog on the field a bear harms nobody: it is worth the taps only
    // where a mission wants what a caught bear becomes.
    if (view.first("dog_") && !wanted("bear", missions(view))) return std::nullopt;
    for (const SeenSprite* bear : view.withTexture("bear_")) {
        // On the bear, off any good lying beside it (a tap there takes the good).
        Vec2 at{bear->centre.x, bear->centre.y + 8};
        for (Vec2 offset : {Vec2{0, 0}, Vec2{28, 0}, Vec2{-28, 0}, Vec2{0, 20}, Vec2{0, -16}}) {
            const Vec2 p{at.x + offset.x, at.y + offset.y};
            if (!clearOfGoods(view, p)) continue;
            at = p;
            break;
        }
        const SeenSprite* cage = nullptr;
        for (const SeenSprite& s : view.sprites()) {
            if (s.texture == "cage" && s.contains(at)) cage = &s;
        }
        // Caught: its cage shows the stage before the sheet's last, and it
        // breaks nothing more; it goes to the storehouse only when there is
        // room for it.
        const auto [stage, stages] = cage ? cageStage(*cage) : std::pair{0, 0};
        const bool caught = cage && stage >= stages - 1;
        if (caught && freeSpace(view) < space("bear")) {
            blockedAt_ = now;  // the truck can make room
            continue;
        }
        if (caught && tappedNear(at, 40, now - 1)) continue;
        if (caught) return tap(at, "take the bear", now);
        // Closing the cage is one tap repeated: a burst.
        BotAction a = tap(at, cage ? "cage the bear" : "trap the bear", now);
        nextActionAt_ = now + pace_.burstGap;
        return a;
    }
    return std::nullopt;
}

std::string FarmBot::missionOf(const std::string& kind) const {
    for (const auto& [mission, goods] : book_.goodsOfMission) {
        if (goods == kind) return mission;
    }
    return kind;
}

FarmBot::Herd FarmBot::herd(const ScreenView& view) const {
    const std::size_t kinds = book_.herd.size();
    Herd h{std::vector<int>(kinds, 0), std::vector<int>(kinds, 0)};
    for (const SeenSprite& s : view.sprites()) {
        for (std::size_t k = 0; k < kinds; ++k) {
            // "<look>_walk" or "<look>_eat", read without building either name.
            const std::string& look = book_.herd[k].look;
            const std::string_view texture = s.texture;
            if (!texture.starts_with(look)) continue;
            const std::string_view pose = texture.substr(look.size());
            if (pose == "_walk" || pose == "_eat") ++h.have[k];
        }
    }
    const auto goals = missions(view);
    for (std::size_t k = 0; k < kinds; ++k) {
        const HerdKind& kind = book_.herd[k];
        auto g = kind.mission.empty() ? goals.end() : goals.find(kind.mission);
        if (g != goals.end())
            h.wanted[k] = std::max(0, static_cast<int>(g->second.target) - h.have[k]);
        // With none left of a kind whose goods a mission still wants, one more
        // is wanted to lay them.
        if (h.have[k] == 0 && wanted(kind.goods, goals)) h.wanted[k] = std::max(h.wanted[k], 1);
    }
    return h;
}

std::optional<long long> FarmBot::petPrice(const ScreenView& view, const std::string& pet) const {
    // The price stands under the shop button, lit or not.
    const SeenSprite* button = view.first("pet_" + pet + "_");
    if (!button) return std::nullopt;
    const SeenText* label =
        view.textNear({button->centre.x, button->min.y}, 60,
                      [](const std::string& t) { return readNumber(t).has_value(); });
    if (!label) return std::nullopt;
    return readNumber(label->text);
}

bool FarmBot::dogWanted(const ScreenView& view, const Herd& h) const {
    if (!pace_.buysDog || !sawBear_ || !view.first("pet_dog_") || view.first("dog_")) return false;
    // It guards only the kinds bears take.
    for (std::size_t k = 0; k < book_.herd.size(); ++k) {
        if (book_.herd[k].bearsTake && (h.have[k] > 0 || h.wanted[k] > 0)) return true;
    }
    return false;
}

std::optional<BotAction> FarmBot::buyDog(const ScreenView& view, double now) {
    // The dog guards the chickens from bears: once one has come, it is
    // bought before the bear is chased, when the money covers it and still
    // leaves a refill of the well.
    if (now < nextBuyAt_ || !dogWanted(view, herd(view))) return std::nullopt;
    const SeenSprite* button = view.first("pet_dog_on");
    const auto dog = petPrice(view, "dog");
    if (!button || !dog || score_->score().moneyShown < *dog + kWellReserve) return std::nullopt;
    nextBuyAt_ = now + 1.5;
    return tap(button->centre, "buy dog", now);
}

std::optional<BotAction> FarmBot::buy(const ScreenView& view, double now) {
    if (now < nextBuyAt_) return std::nullopt;
    const Herd h = herd(view);
    const SeenSprite* button = nullptr;
    // Animals bears take, bought while bears come and the dog is still to
    // buy, would only feed the bears: the dog comes first.
    for (std::size_t k = 0; k < book_.herd.size() && !button; ++k) {
        const HerdKind& kind = book_.herd[k];
        if (h.wanted[k] == 0 || (kind.bearsTake && dogWanted(view, h))) continue;
        button = view.first("pet_" + kind.look + "_on");
    }
    if (!button) return std::nullopt;
    nextBuyAt_ = now + 1.5;
    return tap(button->centre, "buy " + button->texture.substr(4, button->texture.size() - 7), now);
}

std::optional<BotAction> FarmBot::work(const ScreenView& view, double now) {
    // A factory makes its goods from one kind of stored goods; it is busy
    // while its bar fills.
    const auto goals = missions(view);
    const auto have = stored(view);
    const bool money = goals.count("money") &&
                       goals.at("money").current < goals.at("money").target && view.first("truck");
    for (const SeenSprite* factory : view.withTexture("factory_")) {
        // Its picture shows its kind, and so what it makes from what.
        const FactoryChain* chain = chainOfBuilding(factory->texture);
        if (!chain) continue;
        const std::string& output = chain->output;
        const std::string& input = chain->input;
        if (tappedNear(factory->centre, 40, now - 4)) continue;
        bool busy = false;
        for (const SeenSprite* bar : view.withTexture("bar_fill_green")) {
            if (distance(bar->centre, factory->centre) < factory->width() && bar->height() > 2)
                busy = true;
        }
        auto in = have.find(input);
        if (busy || in == have.end() || in->second == 0) continue;
        // Worth it when its goods are wanted, or sell dearer; never eat into
        // goods a mission counts.
        auto inputGoal = goals.find(missionOf(input));
        const bool inputNeeded = inputGoal != goals.end() && in->second <= inputGoal->second.target;
        if (inputNeeded || !(wanted(output, goals) || money)) continue;
        return tap(factory->centre, "make " + output, now);
    }
    return std::nullopt;
}

bool FarmBot::wanted(const std::string& kind, const std::map<std::string, Mission>& goals) const {
    // A mission still counts it, or a factory makes wanted goods from it.
    for (std::string k = kind;;) {
        auto g = goals.find(missionOf(k));
        if (g != goals.end() && g->second.current < g->second.target) return true;
        const std::string next = madeFrom(k);
        if (next.empty()) return false;
        k = next;
    }
}

bool FarmBot::recentlyBlocked(double now) const {
    // Seen at this player's last look or the one before.
    return now - blockedAt_ < pace_.actionGap + 1;
}

bool FarmBot::nearlyFull(const ScreenView& view) const {
    // As the fill bar shows it: a fifth or less of the room left, and never
    // more than a few units.
    const int room = static_cast<int>(view.withTexture("slot").size());
    return freeSpace(view) < std::max(8, room / 5);
}

int FarmBot::freeSpace(const ScreenView& view) const {
    // Every slot is one unit of room; bigger goods show in one slot but take more.
    int free = static_cast<int>(view.withTexture("slot").size());
    for (const auto& [kind, n] : stored(view)) free -= static_cast<int>(n) * space(kind);
    return free;
}

std::map<std::string, long long> FarmBot::stored(const ScreenView& view) const {
    std::map<std::string, long long> out;
    for (const SeenSprite* p : view.withTexture("product_")) {
        if (onSlot(view, p->centre)) ++out[p->texture.substr(8)];
    }
    return out;
}

long long FarmBot::spare(const std::string& kind, long long have,
                         const std::map<std::string, Mission>& goals) const {
    // Goods a mission counts stay; so do a factory's input while anything
    // made from it, at any step down its chain (a bear for a burger), is wanted.
    long long keep = 0;
    if (auto g = goals.find(missionOf(kind)); g != goals.end()) keep = g->second.target;
    for (std::string made = madeFrom(kind); !made.empty(); made = madeFrom(made)) {
        if (auto g = goals.find(missionOf(made));
            g != goals.end() && g->second.current < g->second.target)
            keep += g->second.target - g->second.current;
    }
    return std::max(0LL, have - keep);
}

std::optional<BotAction> FarmBot::sell(const ScreenView& view, double now) {
    const SeenSprite* truck = view.first("truck");
    if (!truck || now < nextTruckAt_) return std::nullopt;
    const auto goals = missions(view);
    auto money = goals.find("money");
    const bool wantMoney = money != goals.end() && money->second.current < money->second.target;
    // Goods that are wanted but find no room: sell what can be spared. So
    // too when the well is dry and the money does not cover a refill.
    const bool blocked = recentlyBlocked(now);
    const bool broke = wellDry(view) && !wellPriceShown(view);
    // Animals a mission wants that the money does not cover yet.
    long long petShortfall = 0;
    const Herd h = herd(view);
    for (std::size_t k = 0; k < h.wanted.size(); ++k) {
        const auto cost = petPrice(view, book_.herd[k].look);
        if (h.wanted[k] > 0 && cost && *cost > score_->score().moneyShown)
            petShortfall = std::max(petShortfall, *cost - score_->score().moneyShown);
    }
    if (!wantMoney && !blocked && !broke && petShortfall == 0) return std::nullopt;
    long long value = 0, units = 0;
    for (const auto& [kind, have] : stored(view)) {
        const long long n = spare(kind, have, goals);
        value += n * price(kind);
        units += n;
    }
    // Worth a trip: it meets the mission, or the storehouse is filling up, or
    // a fair load has waited long enough.
    // Without a money mission (only blocked goods) any spare load is worth it;
    // for animals, one that buys the next.
    const long long need =
        std::max(wantMoney ? money->second.target - money->second.current : 0, petShortfall);
    const bool early = pace_.plansAhead && value >= 120 && now >= nextLoadAt_;
    const bool worth = units > 0 && (value >= need || nearlyFull(view) || early || broke);
    if (!worth) return std::nullopt;
    nextTruckAt_ = now + 2;
    plan_.clear();
    for (const auto& [kind, have] : stored(view)) plan_[kind] = spare(kind, have, goals);
    return tap(truck->centre, "open the truck", now);
}

std::optional<BotAction> FarmBot::loadTruck(const ScreenView& view, double now) {
    nextTruckAt_ = now + 2;
    // The first count ("x3") in the `reach` pixels right of `from`, or the last.
    auto count = [&](Vec2 from, float reach, bool last) -> std::optional<long long> {
        std::optional<long long> found;
        for (const SeenText* t : view.textsRightOf(from, reach, 30)) {
            if (t->text.size() > 1 && t->text[0] == 'x') {
                if (auto n = readNumber(t->text.substr(1))) {
                    found = n;
                    if (!last) break;
                }
            }
        }
        return found;
    };
    // One row per kind of goods, the rows in columns: its picture and count on
    // the storehouse side, the button that moves one unit onto the truck, and
    // further right the truck's count and the same picture again.
    // Only the pictures drawn over the panel are its rows: goods lying on the
    // field or stored in the storehouse show through the dimmed screen
    // behind it, and one on a row's line would pass for that row.
    auto pictures = view.withTexture("product_");
    const SeenSprite* back = nullptr;
    for (const SeenSprite* p : view.withTexture("panel")) {
        if (p->texture == "panel") back = p;
    }
    if (back) std::erase_if(pictures, [back](const SeenSprite* p) { return p < back; });
    for (const SeenSprite* picture : pictures) {
        const SeenSprite* onTruckSide = nullptr;
        for (const SeenSprite* other : pictures) {
            const float apart = other->centre.x - picture->centre.x;
            if (other->texture == picture->texture &&
                std::fabs(other->centre.y - picture->centre.y) < 20 && apart > kRowWidth - 40 &&
                apart < kRowWidth + 40)
                onTruckSide = other;
        }
        if (!onTruckSide) continue;
        const std::string kind = picture->texture.substr(8);
        const Vec2 from = picture->centre;
        const auto inStore = count(from, 100, false);
        const auto onTruck = count({onTruckSide->centre.x - 100, from.y}, 100, true);
        if (!onTruck || !inStore) continue;
        auto want = plan_.find(kind);
        if (want == plan_.end() || *onTruck >= want->second || *inStore == 0) continue;
        const SeenSprite* button = nullptr;
        for (const SeenSprite* b : view.withTexture("btn_back")) {
            if (std::fabs(b->centre.y - from.y) < 20 && b->centre.x > from.x &&
                b->centre.x < from.x + kRowWidth / 2)
                button = b;
        }
        if (!button) continue;
        // The loads, and the sell after them, are a burst of taps on buttons
        // the player has already chosen.
        BotAction a = tap(button->centre, "load " + kind, now);
        nextActionAt_ = now + std::max(kPanelGap, pace_.burstGap);
        return a;
    }
    // Loaded: sell, or close when nothing could be loaded.
    const char* caption = "Sell";
    const SeenText* price = view.textNear(
        {640, 360}, 800, [](const std::string& t) { return t.size() > 1 && t[0] == '$'; });
    if (!price || price->text == "$0") caption = "Cancel";
    const SeenText* button = view.textNear(
        {640, 360}, 800, [](const std::string& t) { return t == "Sell" || t == "Cancel"; });
    for (const SeenText& t : view.texts()) {
        if (t.text == caption) button = &t;
    }
    if (!button) return std::nullopt;
    plan_.clear();
    nextLoadAt_ = now + 30;
    BotAction a =
        tap(button->anchor, caption == std::string("Sell") ? "sell" : "close the truck", now);
    nextActionAt_ = now + std::max(kPanelGap, pace_.actionGap);
    return a;
}

std::vector<FarmBot::Animal> FarmBot::animals(const ScreenView& view) const {
    std::vector<Animal> out;
    // A starving animal's empty bar glows red instead of showing its back.
    auto backs = view.withTexture("bar_back");
    for (const SeenSprite* glowing : view.withTexture("bar_fill_red")) backs.push_back(glowing);
    const auto fills = view.withTexture("bar_fill_white");
    const auto sirens = view.withTexture("alarm");
    for (const SeenSprite& s : view.sprites()) {
        if (!isAnimal(s.texture, looks_) || s.texture.ends_with("_die")) continue;
        Animal a;
        a.at = s.centre;
        a.eating = s.texture.ends_with("_eat");
        a.alarmed = std::any_of(sirens.begin(), sirens.end(), [&s](const SeenSprite* siren) {
            return std::fabs(siren->centre.x - s.centre.x) < s.width() &&
                   siren->centre.y > s.centre.y && siren->centre.y < s.max.y + 60;
        });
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

std::map<std::string, FarmBot::Mission> FarmBot::missions(const ScreenView& view) const {
    // Each mission's picture at the top, then "current / target" beside it.
    std::map<std::string, Mission> out;
    for (const SeenSprite* icon : view.withTexture("mission_")) {
        if (icon->centre.y < kHudBottom) continue;
        std::vector<long long> numbers;
        for (const SeenText* t : view.textsRightOf(icon->centre, 170, icon->height())) {
            if (auto n = readNumber(t->text)) numbers.push_back(*n);
        }
        if (numbers.size() < 2) continue;
        out[icon->texture.substr(8)] = {numbers[0], numbers[1]};
    }
    return out;
}

std::optional<BotAction> FarmBot::collect(const ScreenView& view, double now, bool countedOnly) {
    const SeenSprite* arrow = view.first("arrow_hint");
    const auto goals = missions(view);
    // Room left in the storehouse, and the room the unmet missions still need.
    const int free = freeSpace(view);
    int reserve = 0;
    for (const auto& [kind, goal] : goals) {
        if (goal.current < goal.target)
            reserve += static_cast<int>(goal.target - goal.current) * space(kind);
    }

    std::vector<Vec2> seen;
    // Goods a mission still counts come first, as the missions' pictures
    // show them; then any other, in the order seen.
    const SeenSprite* best = nullptr;
    bool bestCounted = false;
    for (const SeenSprite* p : view.withTexture("product_")) {
        if (p->centre.y > kHudBottom || onSlot(view, p->centre)) continue;
        seen.push_back(p->centre);
        // Goods lie still; one that moved since the last frame is flying to
        // the storehouse. One that did not fit (the storehouse showed its
        // arrow) waits for room.
        const bool still = std::any_of(lastProducts_.begin(), lastProducts_.end(),
                                       [p](Vec2 q) { return distance(p->centre, q) < 0.5f; });
        if (!still || tappedNear(p->centre, 30, now - 0.8)) continue;
        if (arrow && tappedNear(p->centre, 30, now - 4)) continue;
        const std::string kind = p->texture.substr(8);
        const int room = space(kind);
        if (room > free) {
            if (wanted(kind, goals)) blockedAt_ = now;
            continue;
        }
        // Goods no mission wants only take room the missions will not need,
        // with a little to spare for goods already flying in.
        if (pace_.plansAhead && !wanted(kind, goals) && free - room < reserve + 2) continue;
        auto goal = goals.find(missionOf(kind));
        const bool counted = goal != goals.end() && goal->second.current < goal->second.target;
        if (!best || (counted && !bestCounted)) {
            best = p;
            bestCounted = counted;
        }
    }
    std::optional<BotAction> chosen;
    if (best && (bestCounted || !countedOnly))
        chosen = tap(best->centre, "collect " + best->texture.substr(8), now);
    // The goods lying still are judged against the last look that saw them all.
    if (countedOnly && !chosen) return std::nullopt;
    lastProducts_ = std::move(seen);
    return chosen;
}

void FarmBot::readWell(const ScreenView& view) {
    // The water bar's fill against its frame: the well pulses while it
    // refills, which grows both alike.
    float level = 0;
    const SeenSprite* well = view.first("well");
    if (well) {
        float frame = 0, fill = 0;
        for (const SeenSprite* back : view.withTexture("bar_back")) {
            if (distance(back->centre, well->centre) < 120) frame = std::max(frame, back->height());
        }
        for (const SeenSprite* f : view.withTexture("bar_fill_blue")) {
            if (distance(f->centre, well->centre) < 120) fill = std::max(fill, f->height());
        }
        if (frame > 0) level = fill / frame;
    }
    refilling_ = lastWater_ >= 0 && level > lastWater_ + 0.0005f;
    // A patch takes one unit, whatever the well holds (a deeper well has
    // more, each a smaller share of the bar): the bar's fall at a planting
    // shows one unit's share.
    if (well && sawWell_ && level < lastWater_ - 0.01f) {
        const float fall = lastWater_ - level;
        waterUnit_ = waterUnit_ > 0 ? std::min(waterUnit_, fall) : fall;
    }
    sawWell_ = well != nullptr;
    lastWater_ = level;
    if (!refilling_) fullWater_ = std::max(fullWater_, level);
}

bool FarmBot::wellDry(const ScreenView& view) const {
    return view.first("well") && !refilling_ && lastWater_ <= 0.01f;
}

bool FarmBot::wellPriceShown(const ScreenView& view) const {
    // The price shows under an empty well only when the money covers it.
    const SeenSprite* well = view.first("well");
    if (!well) return false;
    for (const SeenSprite* c : view.withTexture("coin")) {
        if (distance(c->centre, well->centre) < 110) return true;
    }
    return false;
}

std::optional<BotAction> FarmBot::water(const ScreenView& view, double now) {
    const SeenSprite* well = view.first("well");
    if (!wellDry(view) || now < nextWellAt_ || !wellPriceShown(view)) return std::nullopt;
    nextWellAt_ = now + 3;
    return tap(well->centre, "refill the well", now);
}

std::optional<BotAction> FarmBot::plant(const ScreenView& view, double now, bool rescueOnly) {
    if (now < nextPlantAt_ || fullWater_ <= 0) return std::nullopt;
    // A patch needs a whole unit of water, none while the well refills. Until
    // a planting has shown one unit's share, the bar is full.
    const float unit = waterUnit_ > 0 ? waterUnit_ : fullWater_ * 0.2f;
    if (refilling_ || lastWater_ < unit * 0.95f) return std::nullopt;

    std::vector<Animal> field = animals(view);
    std::vector<const Animal*> needy;
    // A planner feeds an animal whose bar has begun to fall; one who does not
    // waits until the bar is nearly empty.
    const float hungry = pace_.plansAhead ? 0.85f : 0.6f;
    for (const Animal& a : field) {
        if (!a.eating && (a.fullness <= hungry || a.alarmed)) needy.push_back(&a);
    }
    if (needy.empty()) return std::nullopt;
    // An animal under its siren needs a patch of its own close by, now.
    std::sort(needy.begin(), needy.end(), [](const Animal* a, const Animal* b) {
        return a->alarmed != b->alarmed ? a->alarmed : a->fullness < b->fullness;
    });
    if (rescueOnly && !needy.front()->alarmed) return std::nullopt;
    const auto patches = view.withTexture("grass_");
    const bool rescue = needy.front()->alarmed &&
                        std::none_of(patches.begin(), patches.end(), [&](const SeenSprite* g) {
                            return distance(g->centre, needy.front()->at) < 90;
                        });
    // A patch feeds a few meals; keep one for every two animals that will eat soon.
    const std::size_t wanted = (needy.size() + 1) / 2;
    if (!rescue && patches.size() >= wanted) return std::nullopt;

    const Vec2 at = needy.front()->at;
    // Beside the animal, nearer the middle of the field, where a press
    // plants: outside every good's hit area (a tap there takes the good).
    // Close spots first, then a little further out.
    const Vec2 tries[] = {{0, -30}, {40, -30}, {-40, -30}, {0, 35}, {55, 10}, {-55, 10},
                          {0, -75}, {80, -40}, {-80, -40}, {0, 80}, {95, 20}, {-95, 20}};
    const float towardMiddle = at.x > 640 ? -1.0f : 1.0f;
    for (Vec2 offset : tries) {
        const Vec2 p{std::clamp(at.x + offset.x * towardMiddle, kFieldLeft, kFieldRight),
                     std::clamp(at.y + offset.y, kFieldBottom, kFieldTop)};
        if (!clearOfGoods(view, p)) continue;
        nextPlantAt_ = now + 1;
        return tap(p, "plant grass", now);
    }
    return std::nullopt;
}

bool FarmBot::clearOfGoods(const ScreenView& view, Vec2 p) const {
    for (const SeenSprite* s : view.withTexture("product_")) {
        if (s->centre.y > kHudBottom || onSlot(view, s->centre)) continue;
        // A good seen lying there at the last look lies where its area is;
        // one new since then may still be hopping to a spot beside where it
        // was laid.
        const bool still = std::any_of(lastProducts_.begin(), lastProducts_.end(),
                                       [s](Vec2 q) { return distance(s->centre, q) < 0.5f; });
        const float reach = kGoodReach + (still ? kFingerSlack : kHopReach);
        if (std::fabs(s->centre.x - p.x) < reach && std::fabs(s->centre.y - p.y) < reach)
            return false;
    }
    return true;
}

}  // namespace bot
