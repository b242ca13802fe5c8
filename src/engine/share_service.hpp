// Sharing a picture with a short text through the platform: the share sheet on
// a phone; on a desktop, the player's pictures folder.
#pragma once

#include <string>

#include "engine/outside_service.hpp"

namespace engine {

class Strings;

class ShareService : public OutsideService {
public:
    // The player's texts, for what a service says on screen itself; the
    // engine hands over its own when it starts.
    void useStrings(const Strings& strings) { strings_ = &strings; }

    // The picture at imagePath exists and is complete when this is called.
    virtual void shareImage(const std::string& imagePath, const std::string& subject,
                            const std::string& title, const std::string& message) = 0;
    // Tells the player, in plain words, that a share could not be made.
    virtual void shareFailed(const std::string& reason) = 0;

protected:
    // The text of `key` in the player's language, or `english` before the
    // engine has handed its texts over.
    std::string text(const char* key, const char* english) const;

private:
    const Strings* strings_ = nullptr;
};

}  // namespace engine
