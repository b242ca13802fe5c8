/*
 * Answers every advert request with a failure on the next beginFrame() and turns share requests
 * into log warnings.
 */
#include "engine/no_outside_services.hpp"

#include "engine/log.hpp"

namespace engine {

void NoVideoAds::beginFrame(float, Input&) {
    // The list is taken out first, so a callback that calls show() again queues for the next frame
    // instead of growing the list being walked.
    auto due = std::move(due_);
    due_.clear();
    for (auto& callback : due) {
        if (callback) callback(ShowResult::Failed);
    }
}

void NoVideoAds::show(const std::optional<std::string>&, const ShowOptions& options) {
    due_.push_back(options.resultCallback);
}

void NoSharing::shareImage(const std::string& imagePath, const std::string&, const std::string&,
                           const std::string&) {
    log_.warning("this platform cannot share; the picture stays at " + imagePath);
}

void NoSharing::shareFailed(const std::string& reason) {
    log_.warning("share failed: " + reason);
}

}  // namespace engine
