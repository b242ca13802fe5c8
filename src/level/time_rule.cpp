#include "level/time_rule.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

constexpr int kLastSteadyLevel = 45;
constexpr int kLastCasualLevel = 12;
constexpr double kNever = std::numeric_limits<double>::infinity();

int round5(double x) {
    return static_cast<int>(5 * std::ceil(x / 5));
}

std::vector<double> sortedClocks(const RunClocks& runs) {
    std::vector<double> out;
    for (const auto& t : runs) out.push_back(t ? *t : kNever);
    std::sort(out.begin(), out.end());
    return out;
}

double median(const std::vector<double>& sorted) {
    const std::size_t n = sorted.size();
    return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

double quantile(const std::vector<double>& sorted, double share) {
    const auto n = static_cast<long>(sorted.size());
    const long at = std::min(
        n - 1, std::max(0L, static_cast<long>(std::ceil(share * static_cast<double>(n))) - 1));
    return sorted[static_cast<std::size_t>(at)];
}

// The share of its runs the steady player wins on a level past 45.
double steadyShare(int number, int last) {
    if (number <= kLastSteadyLevel) return 1.0;
    const int span = std::max(1, last - kLastSteadyLevel - 1);
    return 0.9 - 0.5 * std::min(1.0, static_cast<double>(number - kLastSteadyLevel - 1) / span);
}

}  // namespace

std::optional<LevelTimes> TimeRule::timesFor(int number, int last, const RunClocks& full,
                                             const RunClocks& steady, const RunClocks& casual) {
    if (full.empty() || steady.empty() ||
        std::any_of(full.begin(), full.end(), [](const auto& t) { return !t; }))
        return std::nullopt;
    const std::vector<double> fast = sortedClocks(full);
    const std::vector<double> slow = sortedClocks(steady);
    const int gold = round5(median(fast) * 1.15);
    double fail =
        number <= kLastSteadyLevel ? slow.back() * 1.3 : quantile(slow, steadyShare(number, last));
    if (number <= kLastCasualLevel && !casual.empty())
        fail = std::max(fail, sortedClocks(casual).back() * 1.15);
    // A run lost with the clock open was lost to something else (a bear, hunger).
    if (std::isinf(fail)) fail = fast.back() * 1.8;
    fail = std::max({fail, fast.back() * 1.3, static_cast<double>(gold + 30)});
    // The steady player's median bounds the clock last: a slow full-speed run
    // must not leave that player a clock it never feels.
    const double middle = median(slow);
    if (!std::isinf(middle)) fail = std::min(fail, 1.9 * middle);
    return LevelTimes{gold, round5(fail)};
}

}  // namespace game
