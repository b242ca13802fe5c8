// Scenes, templates, textures, sounds and fonts are named by plain names that
// become file names inside the asset folder; a separator or ".." in one would
// reach outside it.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

// The longest plain name: with its folder's extension it must still fit the
// file systems' 255 bytes a name.
constexpr std::size_t kMaxNameLength = 200;

// Not empty, at most kMaxNameLength characters, no '/', '\\', ':' or NUL, and no "..".
bool isPlainName(const std::string& name);

}  // namespace engine
