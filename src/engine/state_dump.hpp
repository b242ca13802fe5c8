// The state dump of a running game as JSON text: scene name and build index,
// frame count and clocks, every object with its components' registered fields,
// the class-wide values, the profile, the sounds played and the log so far.
#pragma once

#include <string>

namespace engine {

class Engine;

std::string dumpState(const Engine& engine);

}  // namespace engine
