// Where the backends report trouble: the engine's debug log once the engine
// exists, standard error before that (the backends are built first).
#pragma once

#include <string>

namespace engine {
class Log;
}

namespace platform {

class PlatformLog {
public:
    // Null sends lines back to standard error.
    void setTarget(engine::Log* log) { target_ = log; }

    void info(const std::string& text) const;
    void warning(const std::string& text) const;
    void error(const std::string& text) const;

private:
    engine::Log* target_ = nullptr;
};

// Points a PlatformLog back at standard error when it goes out of scope.
struct LogTargetReset {
    PlatformLog& log;
    ~LogTargetReset();
};

}  // namespace platform
