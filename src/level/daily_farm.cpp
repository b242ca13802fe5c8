#include "level/daily_farm.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "level/level_writer.hpp"

namespace game {

namespace {

// The day's own random numbers (splitmix64): the same sequence on every
// platform and standard library, from the date and the candidate alone.
class DayRandom {
public:
    explicit DayRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1 (n > 0).
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }

private:
    std::uint64_t state_;
};

const char* const kMoney = "MoneyRequired";

// What a level has: its animals, the animals its shop sells (the dog too)
// and its buildings.
std::set<std::string> kindsOf(const LevelJson& row, const LevelJson& buildings) {
    static const char* const oldShop[] = {"Chicken", "Cow", "Dog"};
    // An animal sold is another thing than one on the field: a mission of
    // animals bought needs the shop.
    const std::string shop = "shop:";
    std::set<std::string> kinds;
    const LevelJson animals = row.value("animals", LevelJson::object());
    for (const auto& [kind, spots] : animals.items()) kinds.insert(kind);
    std::size_t i = 0;
    for (const auto& entry : row.value("pets", LevelJson::array())) {
        if (entry.is_number())
            kinds.insert(shop + oldShop[std::min<std::size_t>(i, 2)]);
        else if (entry.is_string())
            kinds.insert(shop + entry.get<std::string>());
        else if (entry.is_object())
            kinds.insert(shop + entry.value("kind", std::string()));
        ++i;
    }
    for (const auto& factory : row.value("factories", LevelJson::array())) {
        if (factory.contains("template"))
            kinds.insert(factory["template"].get<std::string>());
        else if (factory.contains("kind"))
            kinds.insert(buildings.value(factory["kind"].get<std::string>(), std::string()));
    }
    return kinds;
}

// The amounts a mission of the day may ask, from half the most the career
// asked up to that (coins in hundreds).
std::vector<int> amountsUpTo(const std::string& type, int most) {
    const int step = type == kMoney && most >= 100 ? 100 : 1;
    const int least = std::max(step, ((most + 1) / 2 + step - 1) / step * step);
    std::vector<int> out;
    for (int a = least; a <= most; a += step) out.push_back(a);
    if (out.empty()) out.push_back(std::max(1, most));
    return out;
}

struct CareerLevel {
    const LevelJson* row = nullptr;
    std::set<std::string> kinds;
};

// The animals of a kind a level's field starts with.
int animalsOnField(const LevelJson& row, const std::string& kind) {
    const LevelJson animals = row.value("animals", LevelJson::object());
    return animals.contains(kind) ? static_cast<int>(animals[kind].size()) : 0;
}

}  // namespace

struct DailyFarm::Parts {
    explicit Parts(const std::string& assetDir)
        : writer(assetDir), career(readLevelJson(assetDir + "/career.json")) {
        const LevelJson missionKinds = readLevelJson(assetDir + "/missions.json");
        for (const auto& row : missionKinds.at("missions"))
            if (row.contains("animal"))
                animalOf[row.at("kind").get<std::string>()] = row["animal"].get<std::string>();
        const LevelJson factories = readLevelJson(assetDir + "/factories.json");
        LevelJson buildings = LevelJson::object();
        for (const auto& row : factories.at("factories"))
            buildings[row.at("kind").get<std::string>()] = row.at("building");
        int expected = 1;
        for (const auto& row : career.at("levels")) {
            if (row.value("number", 0) != expected++)
                throw LevelWriteError("career.json: the levels are not numbered 1, 2, ...");
            levels.push_back({&row, kindsOf(row, buildings)});
            for (const auto& m : row.at("missions")) {
                const std::string type = m.at("missionType").get<std::string>();
                if (std::find(missionOrder.begin(), missionOrder.end(), type) == missionOrder.end())
                    missionOrder.push_back(type);
            }
        }
        if (levels.empty()) throw LevelWriteError("career.json has no levels");
        // Coins last, as the career's levels ask them.
        std::stable_partition(missionOrder.begin(), missionOrder.end(),
                              [](const std::string& t) { return t != kMoney; });
    }

    LevelJson describe(CalendarDate date, int candidate, int reached, DailyLevel& out) const {
        reached = std::clamp(reached, 1, static_cast<int>(levels.size()));
        const std::int64_t day = dayNumber(date);
        DayRandom random(static_cast<std::uint64_t>(day) * 0x100000001B3ull ^
                         (static_cast<std::uint64_t>(candidate) << 40) ^ 0xDA17F4A2Bull);
        // What the day's candidates share: where the carrier's amount starts.
        DayRandom wholeDay(static_cast<std::uint64_t>(day) * 0x100000001B3ull ^ 0x5EEDull);
        // The field of a level reached, and the missions of every level
        // reached that needs nothing that field lacks, each at most as large
        // as the largest of its kind (for animals, the most bought).
        const CareerLevel& field = levels[random.below(static_cast<std::size_t>(reached))];
        std::map<std::string, int> most;
        std::size_t count = 1;
        for (int n = 0; n < reached; ++n) {
            const CareerLevel& level = levels[static_cast<std::size_t>(n)];
            if (!std::includes(field.kinds.begin(), field.kinds.end(), level.kinds.begin(),
                               level.kinds.end()))
                continue;
            const LevelJson& missions = level.row->at("missions");
            count = std::max(count, missions.size());
            for (const auto& m : missions) {
                const std::string type = m.at("missionType").get<std::string>();
                int& at = most[type];
                at = std::max(at, m.at("requiredAmount").get<int>() - onField(*level.row, type));
            }
        }
        std::vector<std::string> types;
        for (const auto& [type, amount] : most) types.push_back(type);
        for (std::size_t i = types.size(); i > 1; --i)
            std::swap(types[i - 1], types[random.below(i)]);
        const std::size_t limit = std::min({count, types.size(), std::size_t{3}});
        const std::size_t least = std::min<std::size_t>(2, limit);
        types.resize(least + random.below(limit - least + 1));
        std::sort(types.begin(), types.end(), [&](const std::string& a, const std::string& b) {
            return std::find(missionOrder.begin(), missionOrder.end(), a) <
                   std::find(missionOrder.begin(), missionOrder.end(), b);
        });
        // The mission with the most amounts to choose from takes an even
        // choice on even days and an odd one on odd days, so no day is the
        // day before's again, and a day's candidates take it in turn, so a
        // candidate turned down is not offered again as the next.
        std::vector<std::vector<int>> amounts;
        std::size_t carrier = 0;
        for (const auto& type : types) {
            amounts.push_back(amountsUpTo(type, most[type]));
            if (amounts.back().size() > amounts[carrier].size()) carrier = amounts.size() - 1;
        }
        const std::size_t parity = static_cast<std::size_t>(((day % 2) + 2) % 2);
        LevelJson missions = LevelJson::array();
        for (std::size_t i = 0; i < types.size(); ++i) {
            const auto& options = amounts[i];
            std::size_t pick = random.below(options.size());
            if (i == carrier && options.size() >= 2) {
                const std::size_t turns = (options.size() - parity + 1) / 2;
                pick = parity +
                       2 * ((wholeDay.below(turns) + static_cast<std::size_t>(candidate)) % turns);
            }
            missions.push_back({{"missionType", types[i]},
                                {"requiredAmount", onField(*field.row, types[i]) + options[pick]}});
        }
        const LevelJson& from = *field.row;
        out.levelNumber = reached;
        out.fieldLevel = from.at("number").get<int>();
        out.times = {from.at("times").at(0).get<int>(), TimeRule::kOpenClock};
        LevelJson row = {{"number", reached},
                         {"missions", missions},
                         {"times", {out.times.gold, out.times.fail}}};
        // The field as it is, without its lessons (the hand's steps, its own changes).
        for (const auto& [key, value] : from.items())
            if (key != "number" && key != "missions" && key != "times" && key != "hints" &&
                key != "hintTargets" && key != "extra")
                row[key] = value;
        return row;
    }

    DailyLevel make(CalendarDate date, int candidate, int reached, const LevelTimes* times) const {
        DailyLevel out;
        LevelJson row = describe(date, candidate, reached, out);
        if (times != nullptr) {
            out.times = *times;
            row["times"] = {times->gold, times->fail};
        }
        out.sceneText = writer.levelText(row, LevelWriter::regionOf(career, out.fieldLevel));
        return out;
    }

    // What a mission asks beyond what the field starts with: animals of its
    // kind for a mission of animals (the field's own count towards it), nothing else.
    int onField(const LevelJson& row, const std::string& type) const {
        const auto animal = animalOf.find(type);
        return animal == animalOf.end() ? 0 : animalsOnField(row, animal->second);
    }

    LevelWriter writer;
    LevelJson career;
    std::map<std::string, std::string> animalOf;  // mission kind -> the animal it counts
    std::vector<CareerLevel> levels;
    std::vector<std::string> missionOrder;  // as the career first asks them
};

std::int64_t dayNumber(CalendarDate date) {
    // Days from civil (H. Hinnant's algorithm).
    const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t m = date.month;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

DailyFarm::DailyFarm(const std::string& assetDir) : parts_(std::make_unique<Parts>(assetDir)) {}
DailyFarm::~DailyFarm() = default;

DailyLevel DailyFarm::make(CalendarDate date, int candidate, int reachedLevel) const {
    return parts_->make(date, candidate, reachedLevel, nullptr);
}

DailyLevel DailyFarm::make(CalendarDate date, int candidate, int reachedLevel,
                           LevelTimes times) const {
    return parts_->make(date, candidate, reachedLevel, &times);
}

int DailyFarm::careerLength() const {
    return static_cast<int>(parts_->levels.size());
}

std::string dailyLevelScene(const std::string& assetDir, CalendarDate date, int candidate,
                            int reachedLevel) {
    return DailyFarm(assetDir).make(date, candidate, reachedLevel).sceneText;
}

}  // namespace game
