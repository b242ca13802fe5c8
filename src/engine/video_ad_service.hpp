// The video advert service: rewarded videos the player may watch for a prize.
// It is initialised once per run; readiness shows later through isReady().
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/outside_service.hpp"

namespace engine {

enum class ShowResult { Failed, Skipped, Finished };

const char* showResultName(ShowResult result);

struct ShowOptions {
    // Called exactly once per show request, on the main thread.
    std::function<void(ShowResult)> resultCallback;
};

class VideoAdService : public OutsideService {
public:
    virtual bool isSupported() const = 0;
    virtual bool isInitialized() const = 0;
    // Starts the service; the caller waits for no answer.
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    // No placement means the service's default placement.
    virtual bool isReady(const std::optional<std::string>& placementId) const = 0;
    virtual void show(const std::optional<std::string>& placementId,
                      const ShowOptions& options) = 0;
};

}  // namespace engine
