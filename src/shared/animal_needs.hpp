// What the hint hand may know of a farm animal without seeing the field
// subsystem: whether it lives and how many visits it makes before it eats.
// The animals' own component implements it.
#pragma once

namespace game {

class AnimalNeeds {
public:
    virtual bool alive() const = 0;
    virtual int visitsBeforeMeal() const = 0;

protected:
    ~AnimalNeeds() = default;
};

}  // namespace game
