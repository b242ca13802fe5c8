// The level's two ways with numbers in text: its clock as "m:ss" (the
// start panel's times, the result panel) and the level number read from a
// level scene's name ("GameLevel-07" is level 7).
#pragma once

#include <optional>
#include <string>

namespace game {

// "m:ss": 150 gives "2:30".
std::string formatTime(int seconds);
// The decimal digits of `text` read as a number; nothing when it holds no
// digit or too many to fit.
std::optional<int> convertToInt(const std::string& text);

}  // namespace game
