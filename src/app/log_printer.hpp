// Prints the game's log lines to standard error as they are written (debug
// lines only when the log keeps them, see engine::Log).
#pragma once

namespace engine {
class Log;
}

namespace app {

void printLogToStderr(engine::Log& log);

}  // namespace app
