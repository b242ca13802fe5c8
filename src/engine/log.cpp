/*
 * Keeps log lines in memory, stamped with the current frame, and hands each to the sink if one is
 * set.
 */
#include "engine/log.hpp"

namespace engine {

namespace {
constexpr std::size_t kMaxLines = 20000;
}

void Log::debug(const std::string& text) {
    if (debugEnabled_) write(LogLevel::Debug, text);
}
void Log::info(const std::string& text) {
    write(LogLevel::Info, text);
}
void Log::warning(const std::string& text) {
    write(LogLevel::Warning, text);
}
void Log::error(const std::string& text) {
    write(LogLevel::Error, text);
}

const char* Log::levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::write(LogLevel level, const std::string& text) {
    // Makes room before adding, so the list never exceeds kMaxLines: at 20000 lines, 20000 - 20000
    // + 1 = 1 oldest line goes, and the new one brings it back to 20000.
    if (lines_.size() >= kMaxLines) {
        lines_.erase(lines_.begin(),
                     lines_.begin() + static_cast<std::ptrdiff_t>(lines_.size() - kMaxLines + 1));
    }
    lines_.push_back({level, text, frame_});
    if (sink_) sink_(lines_.back());
}

}  // namespace engine
