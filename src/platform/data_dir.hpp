// Finds (and creates) the folder that holds the profile and screenshots:
// the --data folder when given, else $XDG_DATA_HOME/farmstead, else
// ~/.local/share/farmstead.
#pragma once

#include <optional>
#include <string>

namespace platform {

// Throws std::runtime_error naming the folder when it cannot be created.
std::string resolveDataDir(const std::optional<std::string>& requested);

}  // namespace platform
