// The debug log: info, warning and error lines for players' bug reports, plus a
// verbose level for per-frame chatter that is off unless asked for.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Verbose, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    std::uint64_t frame;
};

class Log {
public:
    void verbose(const std::string& text);
    void info(const std::string& text);
    void warning(const std::string& text);
    void error(const std::string& text);

    void setVerboseEnabled(bool on) { verboseEnabled_ = on; }
    bool verboseEnabled() const { return verboseEnabled_; }

    // Every line written so far (the newest kept when there are very many).
    const std::vector<LogLine>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    // Called for each line as it is written (the app prints them to stderr).
    void setSink(std::function<void(const LogLine&)> sink) { sink_ = std::move(sink); }
    void setFrame(std::uint64_t frame) { frame_ = frame; }

    static const char* levelName(LogLevel level);

private:
    void write(LogLevel level, const std::string& text);

    bool verboseEnabled_ = false;
    std::uint64_t frame_ = 0;
    std::vector<LogLine> lines_;
    std::function<void(const LogLine&)> sink_;
};

}  // namespace engine
