/*
 * Opens the SDL audio device and feeds it from a SoundMix, keeping decoded clips by name. Opening
 * has two steps: openDevice deals with SDL alone, then overOpenDevice builds the Impl and installs
 * the hook through which the device thread calls fill. From then on two threads share the mix, so
 * each public playback call takes the lock around it. The destructor of Impl undoes both steps.
 */
#include "platform/sdl_audio_backend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <mutex>
#include <unordered_map>

#include "platform/headless_audio_backend.hpp"
#include "platform/platform_log.hpp"
#include "platform/sound_mix.hpp"
#include "platform/wav_clip.hpp"

namespace platform {

namespace {
// Frames per device buffer: a larger one tolerates a later callback but adds delay before a sound
// is heard.
constexpr int kChunkFrames = 1024;
}  // namespace

struct SdlAudioBackend::Impl {
    std::string assetDir;
    const PlatformLog& log;
    // Read and filled by clip() without the lock, so play and playOneShot must not run on two
    // threads at once.
    std::unordered_map<std::string, SoundMix::ClipPtr> clips;  // null: missing
    // The device thread renders while the game thread plays and stops.
    mutable std::mutex lock;
    // Touched only with the lock held.
    SoundMix mix;

    Impl(std::string dir, const PlatformLog& l) : assetDir(std::move(dir)), log(l) {}

    ~Impl() {
        // The hook goes first, so the device thread is out of fill before the mix and the mutex
        // are destroyed. The calls after it pair with those in openDevice, in reverse order.
        Mix_HookMusic(nullptr, nullptr);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // The whole output goes through the mix; SDL_mixer's own channels stay unused.
    static void fill(void* self, Uint8* stream, int bytes) {
        auto& im = *static_cast<Impl*>(self);
        std::lock_guard<std::mutex> guard(im.lock);
        // The size comes in bytes and the mix wants frames: one stereo frame is 2 samples of 2
        // bytes, so 4096 bytes make 1024 frames.
        im.mix.render(reinterpret_cast<std::int16_t*>(stream),
                      static_cast<std::size_t>(bytes) / (2 * sizeof(std::int16_t)));
    }

    SoundMix::ClipPtr clip(const std::string& name) {
        auto it = clips.find(name);
        if (it != clips.end()) return it->second;
        SoundMix::ClipPtr decoded;
        std::string tried;
        // The first file that decodes wins. One that exists but cannot be decoded is logged and
        // the next extension is tried, so a broken .wav can still give way to an .ogg.
        for (const char* ext : {".wav", ".ogg", ".oga"}) {
            std::string path = assetDir + "/sounds/" + name + ext;
            tried += (tried.empty() ? "" : ", ") + path;
            if (!std::filesystem::exists(path)) continue;
            // Decoded into the device's format: 16-bit stereo at the mix's rate.
            Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
            if (chunk) {
                // alen is in bytes, so the division gives samples over both channels: 4096 bytes
                // are 2048 samples, or 1024 stereo frames.
                decoded = clipFromPcm16(reinterpret_cast<const std::int16_t*>(chunk->abuf),
                                        chunk->alen / sizeof(std::int16_t), 2, SoundMix::kRate);
                Mix_FreeChunk(chunk);
                break;
            }
            log.warning("sound \"" + name + "\" in " + path +
                        " cannot be decoded: " + Mix_GetError());
        }
        if (!decoded)
            log.warning("sound \"" + name + "\" not found (tried " + tried + "); it stays silent");
        // A null result is kept too, so a missing sound costs one search and one warning rather
        // than one for each play.
        clips.emplace(name, decoded);
        return decoded;
    }
};

SdlAudioBackend::SdlAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
SdlAudioBackend::~SdlAudioBackend() = default;

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(std::string assetDir,
                                                       const PlatformLog& log) {
    std::string why;
    if (!openDevice(why)) {
        log.warning("no audio device (" + why + "); playing silently");
        return nullptr;
    }
    return overOpenDevice(std::move(assetDir), log);
}

bool SdlAudioBackend::openDevice(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    // No changes allowed: SDL converts to whatever the device wants, so the
    // mix always renders 16-bit stereo at its own rate.
    if (Mix_OpenAudioDevice(SoundMix::kRate, AUDIO_S16SYS, 2, kChunkFrames, nullptr, 0) != 0) {
        // The reason is read before the cleanup calls, which could replace SDL's stored error. The
        // cleanup then leaves no audio subsystem held after a failed open.
        why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::overOpenDevice(std::string assetDir,
                                                                 const PlatformLog& log) {
    auto impl = std::make_unique<Impl>(std::move(assetDir), log);
    // SDL_mixer keeps this raw pointer. Moving the unique_ptr into the backend does not move the
    // Impl itself, so the pointer holds until the destructor removes the hook.
    Mix_HookMusic(&Impl::fill, impl.get());
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(impl)));
}

void SdlAudioBackend::play(std::uint64_t source, const std::string& clip, float volume, bool loop) {
    // Looked up before locking: a first use reads and decodes a file, and holding the lock
    // meanwhile would stall the device thread and break up the sound.
    SoundMix::ClipPtr decoded = impl_->clip(clip);
    std::lock_guard<std::mutex> guard(impl_->lock);
    impl_->mix.play(source, std::move(decoded), volume, loop);
}

void SdlAudioBackend::stop(std::uint64_t source) {
    std::lock_guard<std::mutex> guard(impl_->lock);
    impl_->mix.stop(source);
}

bool SdlAudioBackend::isPlaying(std::uint64_t source) const {
    std::lock_guard<std::mutex> guard(impl_->lock);
    return impl_->mix.isPlaying(source);
}

void SdlAudioBackend::playOneShot(const std::string& clip, float volume) {
    SoundMix::ClipPtr decoded = impl_->clip(clip);
    std::lock_guard<std::mutex> guard(impl_->lock);
    impl_->mix.playOneShot(std::move(decoded), volume);
}

void SdlAudioBackend::setListenerVolume(float volume) {
    std::lock_guard<std::mutex> guard(impl_->lock);
    impl_->mix.setListenerVolume(volume);
}

void SdlAudioBackend::setMusicDucked(bool ducked) {
    std::lock_guard<std::mutex> guard(impl_->lock);
    impl_->mix.setMusicDucked(ducked);
}

std::unique_ptr<engine::AudioBackend> openAudioBackend(const std::string& assetDir,
                                                       const PlatformLog& log) {
    // open() has already logged why it failed, so the fallback adds no line of its own.
    if (auto sdl = SdlAudioBackend::open(assetDir, log)) return sdl;
    // Sources still answer isPlaying() by clip length, so the game behaves the same.
    return std::make_unique<HeadlessAudioBackend>(assetDir);
}

}  // namespace platform
