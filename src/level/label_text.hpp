// Small helpers for the level's heads-up labels: a label left unset in the
// scene is skipped, not a fault.
#pragma once

#include <string>

#include "engine/game_object.hpp"
#include "engine/refs.hpp"
#include "engine/text_label.hpp"

namespace game {

inline void setText(const engine::ComponentRef<engine::TextLabel>& label, const std::string& text) {
    if (auto* l = label.get()) l->text = text;
}

inline void show(const engine::ComponentRef<engine::TextLabel>& label, bool on) {
    if (label) label.object()->setActive(on);
}

}  // namespace game
