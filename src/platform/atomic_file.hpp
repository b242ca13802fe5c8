// Files the player keeps (screenshots, shared pictures) appear under their
// final name only when they are whole: the bytes go to a temporary file in
// the same folder, reach the disk, and are then renamed. A full disk or a
// failed read leaves nothing behind; a crash leaves at most the temporary file,
// and the next write of that name removes it.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// False with the reason in `problem` when `path` could not be written whole;
// whatever was at `path` before is then left as it was.
bool writeFileAtomically(const std::string& path, const void* data, std::size_t size,
                         std::string& problem);

// Copies `from` to `to` in the same way.
bool copyFileAtomically(const std::string& from, const std::string& to, std::string& problem);

}  // namespace platform
