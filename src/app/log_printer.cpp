/*
 * Installs a sink that puts level and frame before each line and passes its text through
 * engine::printable first.
 */
#include "app/log_printer.hpp"

#include <iostream>

#include "engine/log.hpp"
#include "engine/printable.hpp"

namespace app {

void printLogToStderr(engine::Log& log) {
    log.setSink([](const engine::LogLine& line) {
        std::cerr << "[" << engine::Log::levelName(line.level) << "] frame " << line.frame << ": "
                  << engine::printable(line.text) << '\n';
    });
}

}  // namespace app
