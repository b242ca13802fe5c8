// Helpers for the benchmarks that print a ratio: wall-clock timing of a piece
// of work, medians over alternating rounds, and the stress scenes on disk.
#pragma once

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

template <class Work>
double secondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// bench/scenes/<name>.json as text.
inline std::string stressScene(const std::string& name) {
    std::ifstream in(std::string(FARM_BENCH_SCENE_DIR) + "/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace bench
