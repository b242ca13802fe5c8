/*
 * Formats seconds as clock text and reads a number from the digits found in a text.
 */
#include "level/level_numbers.hpp"

#include <charconv>
#include <cstdio>

namespace game {

std::string formatTime(int t) {
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", t / 60, t % 60);
    return text;
}

std::optional<int> convertToInt(const std::string& text) {
    std::string digits;
    // Digits are joined across whatever lies between them, so "a1-b2" gives 12 and a minus sign is
    // lost.
    for (char c : text) {
        if (c >= '0' && c <= '9') digits += c;
    }
    if (digits.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace game
