// The pieces that make play answer the player: the thought bubble of a hungry
// animal, its little ghost, a tintable hunger-bar fill, mission ticks, result
// stars and banners, the clock pill's gold-time and limit icons, and the
// ambient bird, cloud shadow and swaying flowers.
#pragma once

#include "art_kit.hpp"

namespace baker {

class FeedbackBaker {
public:
    static void bake(ArtKit& kit);
};

}  // namespace baker
