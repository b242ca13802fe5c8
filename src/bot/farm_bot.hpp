// The bot's player: looks at one frame as a player sees it and chooses at
// most one tap. It plants grass where animals are getting hungry, keeps the
// well filled, collects goods before they vanish and presses the start
// button; it keeps the score a player would keep (taps, money seen earned,
// animals lost, the clock when the level ended).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bot/score_keeper.hpp"
#include "bot/screen_view.hpp"
#include "engine/math.hpp"
#include "shared/factory_kinds.hpp"
#include "shared/products.hpp"
#include "shared/recipes.hpp"

namespace bot {

// How fast a player acts and whether it thinks ahead. Every player taps
// only what it sees; the slower ones simply do less in the same time.
struct PlayerPace {
    const char* name;
    double actionGap;  // seconds from one action (a tap) to the next
    // A planner plants before an animal gets hungry, keeps storehouse room
    // for what the missions will need and sells a fair load early; a player
    // who does not only answers what the screen shows now: a hungry animal,
    // goods lying there, an empty well, a full storehouse.
    bool plansAhead;
    // Seconds between the taps of a burst: where a person has decided and
    // only repeats a tap (a bear's cage, the truck panel's buttons), the
    // thumb goes faster than the thinking.
    double burstGap;
    // Whether it buys the guard dog once a bear has come; without it the
    // only defence of the chickens is the cage.
    bool buysDog = true;
};

inline constexpr PlayerPace kFullSpeed{"full", 0.12, true, 0.12};
inline constexpr PlayerPace kSteady{"steady", 1.0, true, 0.25};
inline constexpr PlayerPace kCasual{"casual", 1.5, false, 0.25};
// The pace named "full", "steady" or "casual"; null for another name.
const PlayerPace* paceNamed(const std::string& name);

struct BotAction {
    engine::Vec2 screen;  // design pixels
    std::string why;      // for the saved script's comments
};

// One factory kind as the bot sees it: its building's picture, the kind of
// goods it takes and the kind it makes (pictures without "product_": "egg").
struct FactoryChain {
    std::string picture;
    std::string input;
    std::string output;
};
std::vector<FactoryChain> factoryChains(const game::ProductTable& products,
                                        const game::FactoryKindTable& kinds,
                                        const game::RecipeTable& recipes);
// The same, from the tables in an asset folder.
std::vector<FactoryChain> factoryChains(const std::string& assetDir);

// One producer kind as the bot sees it: the stem of its sheets and shop
// button ("chicken"), the mission picture that counts it ("chicken"), the
// kind of goods it lays ("egg") and whether bears take it.
struct HerdKind {
    std::string look;
    std::string mission;
    std::string goods;
    bool bearsTake = false;
};

// What the bot knows of the farm from its tables, as a player learns it from
// the buildings' signs, the shop and the mission pictures.
struct FarmBook {
    std::vector<FactoryChain> chains;
    std::vector<HerdKind> herd;  // in the producers table's order
    // Kinds of goods by the mission picture that counts them ("eggs": "egg").
    std::map<std::string, std::string> goodsOfMission;
};
FarmBook farmBook(const std::string& assetDir);
// The stems of the producers' sheets ("chicken", "cow").
std::vector<std::string> animalLooks(const std::string& assetDir);

class FarmBot {
public:
    // Learns the goods' room and prices from the products table, as a player
    // learns them from the storehouse and the truck's panel, and what each
    // building makes from what from the factory kinds and recipes tables, as a
    // player learns it from the building's sign.
    FarmBot(const game::ProductTable& products, FarmBook book, PlayerPace pace = kFullSpeed);

    // Looks at one frame; `now` is seconds of the player's own watch. The
    // score keeper has already seen the frame.
    std::optional<BotAction> look(const ScreenView& view, double now, ScoreKeeper& score);

private:
    const game::ProductRow* goods(const std::string& kind) const;
    // Storehouse room and sale price of one unit of a kind of goods ("egg").
    int space(const std::string& kind) const;
    long long price(const std::string& kind) const;

    struct Animal {
        engine::Vec2 at;
        float fullness = 1;  // the hunger bar's fill, 0..1
        bool eating = false;
        bool alarmed = false;  // its siren shows: it dies soon without grass
    };
    struct Mission {
        long long current = 0, target = 0;
    };
    struct RecentTap {
        engine::Vec2 at;
        double time;
    };

    // The well's water bar: its height, whether it grows (a refill runs),
    // and how far one planting takes it down.
    void readWell(const ScreenView& view);
    // The well is empty and not refilling.
    bool wellDry(const ScreenView& view) const;
    // Its refill price shows: the money covers a refill.
    bool wellPriceShown(const ScreenView& view) const;
    std::vector<Animal> animals(const ScreenView& view) const;
    // The missions at the top of the screen, by picture ("eggs", "milk", "money").
    std::map<std::string, Mission> missions(const ScreenView& view) const;
    // Taps goods lying on the field that fit, those a mission still counts
    // first; with countedOnly, only those.
    std::optional<BotAction> collect(const ScreenView& view, double now, bool countedOnly);
    std::optional<BotAction> water(const ScreenView& view, double now);
    // Grass beside the hungriest animal; with rescueOnly, only for one
    // under its siren.
    std::optional<BotAction> plant(const ScreenView& view, double now, bool rescueOnly);
    // Whether a press at `p` lands clear of every good's hit area, so it
    // plants rather than takes a good.
    bool clearOfGoods(const ScreenView& view, engine::Vec2 p) const;
    // The stage a cage sprite shows and the stages of its sheet.
    static std::pair<int, int> cageStage(const SeenSprite& cage);
    // Traps a bear with quick taps on its cage, then takes it in.
    std::optional<BotAction> cage(const ScreenView& view, double now);
    // Animals on the field and how many more the missions want, one entry per
    // kind of the farm book's herd.
    struct Herd {
        std::vector<int> have, wanted;
    };
    Herd herd(const ScreenView& view) const;
    // The mission picture that counts a kind of goods ("egg": "eggs").
    std::string missionOf(const std::string& kind) const;
    // The price under the shop button of "chicken", "cow" or "dog".
    std::optional<long long> petPrice(const ScreenView& view, const std::string& pet) const;
    // Money kept back for refills of the well when the dog is bought.
    static constexpr long long kWellReserve = 50;
    // Whether this player still means to buy the dog: a bear has come, the
    // shop sells one, none walks the field yet and there are chickens to guard.
    bool dogWanted(const ScreenView& view, const Herd& herd) const;
    // Buys the dog once a bear has come, where the shop has one.
    std::optional<BotAction> buyDog(const ScreenView& view, double now);
    // Buys the animals a mission counts.
    std::optional<BotAction> buy(const ScreenView& view, double now);
    // Starts a factory whose goods are wanted and whose input can be spared.
    std::optional<BotAction> work(const ScreenView& view, double now);
    // Opens the truck when a money mission wants what the storehouse can spare.
    std::optional<BotAction> sell(const ScreenView& view, double now);
    // In the open loading panel: loads the planned goods, then sells.
    std::optional<BotAction> loadTruck(const ScreenView& view, double now);
    // Whether a mission wants goods of this kind, or goods made from them.
    bool wanted(const std::string& kind, const std::map<std::string, Mission>& goals) const;
    // Room left in the storehouse, in units of space.
    int freeSpace(const ScreenView& view) const;
    // Wanted goods found no room lately.
    bool recentlyBlocked(double now) const;
    // The storehouse's bar is nearly at its end.
    bool nearlyFull(const ScreenView& view) const;
    // Goods in the storehouse's slots, by kind ("egg", "milk").
    std::map<std::string, long long> stored(const ScreenView& view) const;
    // How many of `have` units no mission or wanted factory output needs.
    long long spare(const std::string& kind, long long have,
                    const std::map<std::string, Mission>& goals) const;
    bool tappedNear(engine::Vec2 p, float radius, double since) const;
    BotAction tap(engine::Vec2 p, std::string why, double now);

    PlayerPace pace_;
    ScoreKeeper* score_ = nullptr;
    std::vector<RecentTap> recent_;
    std::vector<engine::Vec2> lastProducts_;  // goods lying on the field last frame
    double nextActionAt_ = 0;
    double nextPlantAt_ = 0;
    double nextWellAt_ = 0;
    double nextStartAt_ = 0;
    double nextTruckAt_ = 0;
    double nextBuyAt_ = 0;
    double blockedAt_ = -10;  // wanted goods last found no room then
    bool sawBear_ = false;
    double nextLoadAt_ = 0;                  // a small load waits until then
    std::map<std::string, long long> plan_;  // units to load, by kind
    float fullWater_ = 0;                    // the well bar's fill, of its frame, when seen full
    float lastWater_ = -1;                   // this frame's fill
    float waterUnit_ = 0;                    // one patch's share of the bar, once seen
    bool sawWell_ = false;                   // the well showed last frame
    bool refilling_ = false;
    // What the factory kind a building's picture shows makes, if any.
    const FactoryChain* chainOfBuilding(const std::string& picture) const;
    // What a factory makes from a kind of goods, or "" for none.
    std::string madeFrom(const std::string& kind) const;
    const game::ProductTable& products_;
    FarmBook book_;
    std::vector<std::string> looks_;  // the herd's sheet stems
};

}  // namespace bot
