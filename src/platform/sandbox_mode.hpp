// How the desktop stand-ins of outside services get their answers: from the
// passing of time and the player's taps in a window, or only from script lines
// in headless runs and tests, so every answer can be asked for.
#pragma once

namespace platform {

enum class SandboxMode { Interactive, Scripted };

}  // namespace platform
