/*
 * Passes the engine's sound calls on to JavaScript functions of the page, after turning clip names
 * into file paths and holding volumes within 0 to 1. Both ways of starting a sound go through
 * clipPath(), which searches the disk once per name and remembers the answer in clips_, a miss
 * included. No playback state is kept here: whether a source plays is asked of the page.
 */
#include "platform/web/web_audio_backend.hpp"

#include <algorithm>
#include <filesystem>

#include "platform/platform_log.hpp"

// The page's side of the sound (farm_web.js).
extern "C" {
// A source number crosses as a double, which holds whole numbers exactly up to 2^53.
void farm_audio_play(double source, const char* path, float volume, int loop);
void farm_audio_stop(double source);
int farm_audio_is_playing(double source);
void farm_audio_one_shot(const char* path, float volume);
void farm_audio_listener(float volume);
}

namespace platform {

WebAudioBackend::WebAudioBackend(std::string assetDir, const PlatformLog& log)
    : assetDir_(std::move(assetDir)), log_(log) {}

const std::string& WebAudioBackend::clipPath(const std::string& clip) {
    auto it = clips_.find(clip);
    if (it != clips_.end()) return it->second;
    std::string found, tried;
    // The web download may carry compressed copies of the desktop's WAV files.
    for (const char* ext : {".mp3", ".wav", ".ogg", ".oga"}) {
        // The first file that exists wins, so an .mp3 is taken before a .wav of the same name.
        std::string path = assetDir_ + "/sounds/" + clip + ext;
        tried += (tried.empty() ? "" : ", ") + path;
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) {
            found = path;
            break;
        }
    }
    if (found.empty()) {
        log_.warning("sound \"" + clip + "\" not found (tried " + tried + "); it stays silent");
    }
    // A miss is stored as an empty path, which keeps the search and the warning from repeating.
    // The returned reference stays valid because later inserts do not move a std::map's elements.
    return clips_.emplace(clip, found).first->second;
}

void WebAudioBackend::play(std::uint64_t source, const std::string& clip, float volume, bool loop) {
    const std::string& path = clipPath(clip);
    if (path.empty()) {
        // The source is stopped even though its new clip is missing; otherwise its previous sound
        // would play on.
        farm_audio_stop(static_cast<double>(source));
        return;
    }
    farm_audio_play(static_cast<double>(source), path.c_str(), std::clamp(volume, 0.0f, 1.0f),
                    loop ? 1 : 0);
}

void WebAudioBackend::stop(std::uint64_t source) {
    farm_audio_stop(static_cast<double>(source));
}

bool WebAudioBackend::isPlaying(std::uint64_t source) const {
    return farm_audio_is_playing(static_cast<double>(source)) != 0;
}

void WebAudioBackend::playOneShot(const std::string& clip, float volume) {
    const std::string& path = clipPath(clip);
    if (!path.empty()) farm_audio_one_shot(path.c_str(), std::clamp(volume, 0.0f, 1.0f));
}

void WebAudioBackend::setListenerVolume(float volume) {
    farm_audio_listener(std::clamp(volume, 0.0f, 1.0f));
}

}  // namespace platform
