// Windowed play: the SDL window, sound and the profile on disk, with the
// engine stepped by real frame time until the player quits.
#pragma once

#include <string>

#include "app/app_options.hpp"

namespace app {

// Returns the process exit code.
int runWindowed(const AppOptions& options, const std::string& assetDir);

}  // namespace app
