// Where a desktop player keeps pictures: $XDG_PICTURES_DIR, else the pictures
// folder named in the desktop's user-dirs.dirs, else ~/Pictures.
#pragma once

#include <string>

namespace platform {

// Empty when there is no home folder to find it in.
std::string picturesDir();

// A file of `folder` named prefix-YYYYMMDD-HHMMSS.png (UTC) that does not exist
// yet; a -2, -3, ... before the extension when that second is taken.
std::string freshPictureName(const std::string& folder, const std::string& prefix);

}  // namespace platform
