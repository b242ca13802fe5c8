// The icons a phone shows for the installed browser game: the chicken on the
// field's green, as plain rounded icons and as a maskable one whose picture
// keeps inside the circle any launcher's mask leaves.
#pragma once

#include <string>

#include "emoji_library.hpp"

namespace baker {

class AppIconBaker {
public:
    // Writes icon-192.png, icon-512.png and icon-maskable-512.png into `dir`;
    // false (with the reason on stderr) when one cannot be written.
    static bool bake(EmojiLibrary& emoji, const std::string& dir);
};

}  // namespace baker
