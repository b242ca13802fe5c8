// The shortest decimal that reads back as the same float, so 1.1f comes out
// as 1.1 rather than 1.10000002384 (for dumps and scene values).
#pragma once

namespace engine {

double shortFloat(float f);

}  // namespace engine
