// Scenes, templates, textures, sounds and fonts are named by plain names that
// become file names inside the asset folder; a separator or ".." in one would
// reach outside it.
#pragma once

#include <string>

namespace engine {

// Not empty, no '/', '\\', ':' or NUL, and no "..".
bool isPlainName(const std::string& name);

}  // namespace engine
