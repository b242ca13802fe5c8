// The desktop's answer to a sandbox purchase: a dialog asks the player to
// confirm it (no money moves). Closing the dialog cancels.
#pragma once

#include "platform/sandbox_store.hpp"

struct SDL_Window;

namespace platform {

class PlatformLog;

// A dialog that cannot be shown is logged and counts as a failed payment.
SandboxStore::Confirm sdlPurchaseDialog(SDL_Window* parent, const PlatformLog& log);

}  // namespace platform
