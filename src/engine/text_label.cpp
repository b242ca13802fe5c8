/*
 * Overwrites text with the current language's entry when a key is set.
 */
#include "engine/text_label.hpp"

#include "engine/engine.hpp"

namespace engine {

void TextLabel::awake() {
    refreshText();
}

void TextLabel::refreshText() {
    if (!key.empty()) text = engine().strings().text(key);
}

}  // namespace engine
