// Device services: quitting, keeping the screen awake, opening a URL (never
// through a shell), screenshots into the persistent data folder.
#pragma once

#include <string>

namespace engine {

enum class CaptureState { NotAsked, Pending, Saved, Failed };

class Device {
public:
    virtual ~Device() = default;
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;
    // False where quit() leads nowhere (a browser page): the game offers no way out.
    virtual bool canQuit() const { return true; }
    virtual void setKeepScreenAwake(bool on) = 0;
    virtual bool openUrl(const std::string& url) = 0;
    // The player's language as the device names it: a POSIX locale
    // ("de_DE.UTF-8") on a desktop, a language tag ("pt-BR") in a browser;
    // empty when it names none.
    virtual std::string locale() const { return {}; }
    // The folder where the profile and screenshots live.
    virtual std::string persistentDataPath() const = 0;
    // Asks for the next rendered frame to be saved as persistentDataPath()/fileName.
    virtual void captureScreenshot(const std::string& fileName) = 0;
    // How the latest capture asked for under that name went: pending until the
    // frame has been drawn and the file written (or the writing failed).
    virtual CaptureState captureState(const std::string& fileName) const = 0;
};

}  // namespace engine
