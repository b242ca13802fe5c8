// The game's log: info, warning and error lines for players' bug reports, plus
// a debug level for chatter (each tap, each frame) that is off unless asked
// for (--debug-log): off, a debug line is neither kept nor printed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    std::uint64_t frame;
};

class Log {
public:
    void debug(const std::string& text);
    void info(const std::string& text);
    void warning(const std::string& text);
    void error(const std::string& text);

    void setDebugEnabled(bool on) { debugEnabled_ = on; }
    // For a debug line that costs something to make: build it only when this is true.
    bool debugEnabled() const { return debugEnabled_; }

    // Every line written so far (the newest kept when there are very many).
    const std::vector<LogLine>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    // Called for each line as it is written (the app prints them to stderr).
    void setSink(std::function<void(const LogLine&)> sink) { sink_ = std::move(sink); }
    void setFrame(std::uint64_t frame) { frame_ = frame; }

    static const char* levelName(LogLevel level);

private:
    void write(LogLevel level, const std::string& text);

    bool debugEnabled_ = false;
    std::uint64_t frame_ = 0;
    std::vector<LogLine> lines_;
    std::function<void(const LogLine&)> sink_;
};

}  // namespace engine
