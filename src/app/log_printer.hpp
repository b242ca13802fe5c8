// Prints the game's log lines of info level and up to standard error.
#pragma once

namespace engine {
class Log;
}

namespace app {

void printLogToStderr(engine::Log& log);

}  // namespace app
