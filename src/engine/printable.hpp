// Names and text read from files, made safe to show inside a one-line
// message: a newline or another control character in a name would otherwise
// start a line of its own and could pass for a second message.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// `text` with each control character written as an escape: "\n", "\t", "\r",
// or "\x1b" and the like; every other byte as it is.
std::string printable(std::string_view text);

}  // namespace engine
