// The JSON tree the level writer works on: objects keep their keys in the
// order they were written, so a level read and written again keeps its look.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace game {

using LevelJson = nlohmann::ordered_json;

// A level description or template the writer cannot turn into a scene.
class LevelWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether two values mean the same: numbers by value (1 equals 1.0, true
// equals 1), objects whatever the order of their keys.
bool sameValue(const LevelJson& a, const LevelJson& b);

// The value's text as the hand-written scenes look: two-space indents, short
// lists of numbers or names on one line, numbers written the same on every
// platform (shortest form that reads back the same; no locale).
std::string sceneText(const LevelJson& value);

// One number as sceneText writes it: integers as they are, other numbers in
// their shortest form that reads back the same, with ".0" on whole ones and
// an exponent below 0.0001 and from 1e16 on.
std::string numberText(const LevelJson& number);

// A level's or the career's file read as a LevelJson; the path in the error.
LevelJson readLevelJson(const std::string& path);

}  // namespace game
