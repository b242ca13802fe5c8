/*
 * Installs a sink on the engine's log that writes each line it receives to standard error.
 */
#include "app/log_printer.hpp"

#include <iostream>

#include "engine/log.hpp"

namespace app {

void printLogToStderr(engine::Log& log) {
    log.setSink([](const engine::LogLine& line) {
        std::cerr << "[" << engine::Log::levelName(line.level) << "] frame " << line.frame << ": "
                  << line.text << '\n';
    });
}

}  // namespace app
