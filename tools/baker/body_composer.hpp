// Gives a face-only emoji (the bear) a drawn four-legged body, so it walks the
// field as a whole animal. The body faces right; its fur takes the face's colour.
#pragma once

#include "canvas.hpp"

namespace baker {

class BodyComposer {
public:
    // A 256 x 256 image: body, legs and tail drawn, then the face on the front.
    static Canvas quadruped(const Canvas& face);
};

}  // namespace baker
