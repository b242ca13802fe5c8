// Headless runs: a scene at a fixed frame time, driven by a script, with an
// in-memory profile (or a file), a movable wall clock, and optional dump and
// screenshot at the end.
#pragma once

#include <string>

#include "app/app_options.hpp"

namespace app {

// Returns the process exit code: 0 done, 1 bad scene or failed run, 2 bad script.
int runHeadless(const AppOptions& options, const std::string& assetDir);

}  // namespace app
