/*
 * Turns a purchase request into a modal SDL message box and its button into a store answer. The
 * returned callback builds the box for one product, blocks until the player responds, then maps
 * the button id SDL wrote back to complete, fail or cancel.
 */
#include "platform/sdl_store_dialog.hpp"

#include <SDL.h>

#include <string>

#include "platform/platform_log.hpp"

namespace platform {

SandboxStore::Confirm sdlPurchaseDialog(SDL_Window* parent, const PlatformLog& log) {
    // The callback holds a raw window pointer and a reference to the log, so both must outlive it.
    return
        [parent, &log](const engine::StoreProduct& product) -> std::optional<SandboxStore::Answer> {
            enum { kBuy = 1, kDecline = 2, kCancel = 3 };
            const SDL_MessageBoxButtonData buttons[] = {
                {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCancel, "Cancel"},
                {0, kDecline, "Decline payment"},
                {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kBuy, "Buy"},
            };
            // Named so the text outlives the call below: the box data keeps only its character
            // pointer.
            const std::string message =
                "Buy \"" + product.id + "\"?\n\nThis is the sandbox store: no money is taken.";
            const SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION,
                                          parent,
                                          "Farmstead store",
                                          message.c_str(),
                                          SDL_arraysize(buttons),
                                          buttons,
                                          nullptr};
            // Any id other than Buy or Decline reaches the default case and cancels.
            int chosen = kCancel;
            if (SDL_ShowMessageBox(&data, &chosen) != 0) {
                log.error(std::string("the store dialog cannot be shown: ") + SDL_GetError());
                return SandboxStore::Answer::Fail;
            }
            switch (chosen) {
                case kBuy:
                    return SandboxStore::Answer::Complete;
                case kDecline:
                    return SandboxStore::Answer::Fail;
                default:
                    return SandboxStore::Answer::Cancel;
            }
        };
}

}  // namespace platform
