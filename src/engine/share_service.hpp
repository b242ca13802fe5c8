// Sharing a picture with a short text through the platform: the share sheet on
// a phone; on a desktop, the player's pictures folder.
#pragma once

#include <string>

#include "engine/outside_service.hpp"

namespace engine {

class ShareService : public OutsideService {
public:
    // The picture at imagePath exists and is complete when this is called.
    virtual void shareImage(const std::string& imagePath, const std::string& subject,
                            const std::string& title, const std::string& message) = 0;
    // Tells the player, in plain words, that a share could not be made.
    virtual void shareFailed(const std::string& reason) = 0;
};

}  // namespace engine
