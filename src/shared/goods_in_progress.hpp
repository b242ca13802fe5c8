// What the level controller may know of a factory or the truck without seeing
// the goods subsystem: whether goods are on their way (a factory at work, the
// truck away selling). Their components implement it.
#pragma once

namespace game {

class GoodsInProgress {
public:
    virtual bool goodsUnderway() const = 0;

protected:
    ~GoodsInProgress() = default;
};

}  // namespace game
