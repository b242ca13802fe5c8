#include "platform/sdl_audio_backend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/headless_audio_backend.hpp"
#include "platform/platform_log.hpp"

namespace platform {

namespace {

constexpr int kInitialChannels = 32;
constexpr int kGrowBy = 16;

int mixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

struct SdlAudioBackend::Impl {
    std::string assetDir;
    const PlatformLog& log;
    std::unordered_map<std::string, Mix_Chunk*> clips;  // null: missing
    std::map<std::uint64_t, int> sourceChannel;
    std::vector<float> channelVolume;  // before the listener volume
    std::vector<bool> owned;           // held by a source
    float listener = 1;

    Impl(std::string dir, const PlatformLog& l) : assetDir(std::move(dir)), log(l) {}

    ~Impl() {
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : clips) {
            if (chunk) Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    Mix_Chunk* clip(const std::string& name) {
        auto it = clips.find(name);
        if (it != clips.end()) return it->second;
        Mix_Chunk* chunk = nullptr;
        std::string tried;
        for (const char* ext : {".wav", ".ogg", ".oga"}) {
            std::string path = assetDir + "/sounds/" + name + ext;
            tried += (tried.empty() ? "" : ", ") + path;
            if (!std::filesystem::exists(path)) continue;
            chunk = Mix_LoadWAV(path.c_str());
            if (chunk) break;
            log.warning("sound \"" + name + "\" in " + path +
                        " cannot be decoded: " + Mix_GetError());
        }
        if (!chunk)
            log.warning("sound \"" + name + "\" not found (tried " + tried + "); it stays silent");
        clips.emplace(name, chunk);
        return chunk;
    }

    int channelCount() const { return static_cast<int>(owned.size()); }

    void allocate(int count) {
        Mix_AllocateChannels(count);
        owned.resize(static_cast<std::size_t>(count), false);
        channelVolume.resize(static_cast<std::size_t>(count), 1.0f);
    }

    // A channel no source holds and nothing plays on; grows the mixer if needed.
    int freeChannel() {
        for (int c = 0; c < channelCount(); ++c) {
            if (!owned[static_cast<std::size_t>(c)] && !Mix_Playing(c)) return c;
        }
        int first = channelCount();
        allocate(first + kGrowBy);
        return first;
    }

    void setVolume(int c, float volume) {
        channelVolume[static_cast<std::size_t>(c)] = volume;
        Mix_Volume(c, mixVolume(volume * listener));
    }
};

SdlAudioBackend::SdlAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlAudioBackend::~SdlAudioBackend() = default;

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(std::string assetDir,
                                                       const PlatformLog& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.warning(std::string("no audio device (") + SDL_GetError() + "); playing silently");
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log.warning(std::string("no audio device (") + Mix_GetError() + "); playing silently");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>(std::move(assetDir), log);
    impl->allocate(kInitialChannels);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(impl)));
}

void SdlAudioBackend::play(std::uint64_t source, const std::string& clip, float volume, bool loop) {
    Impl& im = *impl_;
    Mix_Chunk* chunk = im.clip(clip);
    auto it = im.sourceChannel.find(source);
    int channel;
    if (it != im.sourceChannel.end()) {
        channel = it->second;
        Mix_HaltChannel(channel);
    } else {
        channel = im.freeChannel();
        im.owned[static_cast<std::size_t>(channel)] = true;
        im.sourceChannel[source] = channel;
    }
    if (!chunk) return;
    im.setVolume(channel, volume);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        im.log.warning("sound \"" + clip + "\" cannot play: " + Mix_GetError());
    }
}

void SdlAudioBackend::stop(std::uint64_t source) {
    Impl& im = *impl_;
    auto it = im.sourceChannel.find(source);
    if (it == im.sourceChannel.end()) return;
    Mix_HaltChannel(it->second);
    // Sources come and go with their objects; give the channel back.
    im.owned[static_cast<std::size_t>(it->second)] = false;
    im.sourceChannel.erase(it);
}

bool SdlAudioBackend::isPlaying(std::uint64_t source) const {
    auto it = impl_->sourceChannel.find(source);
    return it != impl_->sourceChannel.end() && Mix_Playing(it->second) != 0;
}

void SdlAudioBackend::playOneShot(const std::string& clip, float volume) {
    Impl& im = *impl_;
    Mix_Chunk* chunk = im.clip(clip);
    if (!chunk) return;
    int channel = im.freeChannel();
    im.setVolume(channel, volume);
    if (Mix_PlayChannel(channel, chunk, 0) < 0) {
        im.log.warning("sound \"" + clip + "\" cannot play: " + Mix_GetError());
    }
}

void SdlAudioBackend::setListenerVolume(float volume) {
    Impl& im = *impl_;
    im.listener = std::clamp(volume, 0.0f, 1.0f);
    for (int c = 0; c < im.channelCount(); ++c) {
        Mix_Volume(c, mixVolume(im.channelVolume[static_cast<std::size_t>(c)] * im.listener));
    }
    Mix_VolumeMusic(mixVolume(im.listener));
}

std::unique_ptr<engine::AudioBackend> openAudioBackend(const std::string& assetDir,
                                                       const PlatformLog& log) {
    if (auto sdl = SdlAudioBackend::open(assetDir, log)) return sdl;
    // Sources still answer isPlaying() by clip length, so the game behaves the same.
    return std::make_unique<HeadlessAudioBackend>(assetDir);
}

}  // namespace platform
