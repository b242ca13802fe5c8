// The bear cage: stages of bars rising until the cage is shut.
#pragma once

#include "art_kit.hpp"

namespace baker {

class CageBaker {
public:
    static constexpr int kCell = 128;
    static constexpr int kClosed = 7;  // the last stage: a shut cage

    static void bake(ArtKit& kit);
    // One stage (0..kClosed) drawn in a kCell square, bars over transparency.
    static Canvas stage(int k);
};

}  // namespace baker
