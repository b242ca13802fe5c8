// Implemented by a behaviour that can hold its object's sprite sheet on the
// first cell, as the bear does while its cage holds it. The sprite-sheet
// animator asks it every frame on objects tagged "Bear".
#pragma once

namespace game {

class FirstCellHold {
public:
    virtual bool holdsFirstCell() const = 0;

protected:
    ~FirstCellHold() = default;
};

}  // namespace game
