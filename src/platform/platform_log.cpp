/*
 * Passes each line to the target log if one is set, else prints it to standard error with its
 * level in front.
 */
#include "platform/platform_log.hpp"

#include <iostream>

#include "engine/log.hpp"
#include "engine/printable.hpp"

namespace platform {

void PlatformLog::info(const std::string& text) const {
    if (target_) {
        target_->info(text);
    } else {
        std::cerr << "[info] " << engine::printable(text) << '\n';
    }
}

void PlatformLog::warning(const std::string& text) const {
    if (target_) {
        target_->warning(text);
    } else {
        std::cerr << "[warning] " << engine::printable(text) << '\n';
    }
}

void PlatformLog::error(const std::string& text) const {
    if (target_) {
        target_->error(text);
    } else {
        std::cerr << "[error] " << engine::printable(text) << '\n';
    }
}

// Drops the borrowed pointer, so later lines cannot reach a log that is gone; the PlatformLog must
// outlive this object.
LogTargetReset::~LogTargetReset() {
    log.setTarget(nullptr);
}

}  // namespace platform
