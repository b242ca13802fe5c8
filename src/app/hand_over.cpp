/*
 * Resolves the running binary through /proc/self/exe, or argv[0] made absolute if that link cannot
 * be read, and executes the sibling found in the same folder.
 */
#include "app/hand_over.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

namespace app {

int handOver(char** argv, const char* program) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv[0], ec);
    const std::string path = (self.parent_path() / program).string();
    // The argument array is passed on whole; only its first entry changes, to name the new
    // program.
    argv[0] = const_cast<char*>(path.c_str());
    execv(path.c_str(), argv);
    std::cerr << "farmstead: cannot start " << path << ": " << std::strerror(errno) << '\n';
    return 1;
}

}  // namespace app
