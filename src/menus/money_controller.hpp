// The money label of the menu scenes: shows the career money as a plain
// number, read once when it starts. Its taps are the energy label's business.
#pragma once

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "shared/grant_shown.hpp"

namespace game {

class MoneyController final : public engine::Component, public ShowsStoredCount {
public:
    static void describe(engine::Fields<MoneyController>&) {}

    void awake() override;  // checks for the label
    // Writes the stored money into the text label on its object or a child.
    void start() override;
    void showMoney();  // at start, and after a grant
    void showStoredCount() override { showMoney(); }
};

}  // namespace game
