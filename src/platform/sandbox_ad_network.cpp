/*
 * Plays the part of an advert network with a drawn banner and a full-screen card. Requests change
 * the state at once, but their answers go through a queue that beginFrame drains, so the game
 * hears of them on a later drain and not inside its own call. An interstitial goes from None
 * through Loading and Ready to Showing and back to None. Drawing and hit-testing use the same
 * rectangles, so what is seen is what can be tapped.
 */
#include "platform/sandbox_ad_network.hpp"

#include "engine/input.hpp"
#include "engine/render_backend.hpp"
#include "platform/platform_log.hpp"

namespace platform {

namespace {
const engine::Color kBannerBack{0.13f, 0.16f, 0.22f, 0.94f};
const engine::Color kBannerText{1, 1, 1, 1};
const engine::Color kShade{0, 0, 0, 0.62f};
const engine::Color kCard{0.97f, 0.95f, 0.9f, 1};
const engine::Color kCardText{0.2f, 0.16f, 0.1f, 1};
const engine::Color kCardDim{0.45f, 0.4f, 0.34f, 1};
constexpr float kBannerWidth = 640, kBannerHeight = 64;
constexpr float kCardWidth = 820, kCardHeight = 520;
}  // namespace

SandboxAdNetwork::SandboxAdNetwork(SandboxMode mode, const PlatformLog& log)
    : mode_(mode), log_(log) {}

// The strings are moved into the task, as it runs after the caller's arguments are gone.
void SandboxAdNetwork::post(engine::AdKind kind, std::string name, std::string message) {
    answers_.post([this, kind, name = std::move(name), message = std::move(message)] {
        deliver(kind, name, message);
    });
}

// Only queues the event and leaves interstitial_ alone, so a kLoaded sent this way does not make
// showInterstitial succeed.
void SandboxAdNetwork::sendEvent(engine::AdKind kind, const std::string& name,
                                 const std::string& message) {
    post(kind, name, message);
}

void SandboxAdNetwork::initialize(const std::string& bannerAdUnitId,
                                  const std::string& interstitialAdUnitId) {
    initialized_ = true;
    log_.info("test advert network started (banner unit " + bannerAdUnitId +
              ", interstitial unit " + interstitialAdUnitId + ")");
}

// The requested size is ignored: the banner is 640 x 64. A second call replaces the banner before
// it.
void SandboxAdNetwork::showBannerRelative(engine::BannerSize, engine::ScreenPosition position,
                                          int marginY, const std::string& instanceName) {
    if (!initialized_) {
        post(engine::AdKind::Banner, engine::AdEvents::kFailedToLoad, "the network is not started");
        return;
    }
    banner_ = Banner{position, marginY, instanceName};
    post(engine::AdKind::Banner, engine::AdEvents::kLoaded, instanceName);
}

void SandboxAdNetwork::loadInterstitial() {
    if (!initialized_) {
        post(engine::AdKind::Interstitial, engine::AdEvents::kFailedToLoad,
             "the network is not started");
        return;
    }
    // A request while one is loading, ready or showing is dropped without an answer, and a running
    // countdown is not restarted.
    if (interstitial_ != Interstitial::None) return;
    interstitial_ = Interstitial::Loading;
    loadLeft_ = kLoadSeconds;
}

void SandboxAdNetwork::showInterstitial() {
    // Ready is reached through finishLoading, which refuses before initialize, so initialized_
    // needs no check here.
    if (interstitial_ != Interstitial::Ready) {
        log_.warning("test interstitial asked for while none is loaded");
        return;
    }
    interstitial_ = Interstitial::Showing;
    ++shown_;
    post(engine::AdKind::Interstitial, engine::AdEvents::kShown, "");
}

// Returns an empty string on success, else the reason. It does not require Loading: called from
// None it makes an interstitial ready without a request.
std::string SandboxAdNetwork::finishLoading() {
    if (!initialized_) return "the advert network has not been started";
    if (interstitial_ == Interstitial::Showing) return "an interstitial is on screen";
    interstitial_ = Interstitial::Ready;
    post(engine::AdKind::Interstitial, engine::AdEvents::kLoaded, "");
    return "";
}

std::string SandboxAdNetwork::closeInterstitial() {
    if (interstitial_ != Interstitial::Showing) return "no interstitial is on screen";
    // Back to None, not Ready: each showing needs a load of its own.
    interstitial_ = Interstitial::None;
    post(engine::AdKind::Interstitial, engine::AdEvents::kClosed, "");
    return "";
}

// Height taken up from the bottom edge, margin included: 74 for a margin of 10. A banner at the
// top takes none.
float SandboxAdNetwork::bannerHeightAtBottom() const {
    if (!banner_ || banner_->position == engine::ScreenPosition::TopCenter) return 0;
    return kBannerHeight + static_cast<float>(banner_->marginY);
}

ScreenRect SandboxAdNetwork::bannerRect() const {
    // An empty rectangle still contains the point (0, 0), as its edges count as inside, so callers
    // test banner_ first.
    if (!banner_) return {};
    const float margin = static_cast<float>(banner_->marginY);
    // y grows upwards. In a 1280 x 720 area at the origin with a margin of 10, a top banner starts
    // at 720 - 64 - 10 = 646 and a bottom one at 10.
    const float y = banner_->position == engine::ScreenPosition::TopCenter
                        ? area_.y + area_.height - kBannerHeight - margin
                        : area_.y + margin;
    return {area_.x + (area_.width - kBannerWidth) / 2, y, kBannerWidth, kBannerHeight};
}

ScreenRect SandboxAdNetwork::card() const {
    return {area_.x + (area_.width - kCardWidth) / 2, area_.y + (area_.height - kCardHeight) / 2,
            kCardWidth, kCardHeight};
}

ScreenRect SandboxAdNetwork::interstitialClose() const {
    const ScreenRect c = card();
    // A 72-unit square set 84 - 72 = 12 units in from the card's top and right edges.
    return {c.x + c.w - 84, c.y + c.h - 84, 72, 72};
}

void SandboxAdNetwork::beginFrame(float unscaledDt, engine::Input& input) {
    // Drained first, so whatever is posted further down waits for the next frame.
    answers_.drain();
    // In other modes the load stays pending until finishLoading is called from outside.
    if (interstitial_ == Interstitial::Loading && mode_ == SandboxMode::Interactive) {
        loadLeft_ -= unscaledDt;
        if (loadLeft_ <= 0) finishLoading();
    }
    const auto tap = releasedPointer(input);
    if (interstitial_ == Interstitial::Showing) {
        // Claimed on each frame the card is up, the closing one included; the return keeps a
        // banner beneath from taking the same tap.
        input.claimPointer();
        if (tap && interstitialClose().contains(*tap)) closeInterstitial();
        return;
    }
    if (banner_ && tap && bannerRect().contains(*tap)) {
        input.claimPointer();
        post(engine::AdKind::Banner, engine::AdEvents::kClicked, banner_->name);
    }
}

void SandboxAdNetwork::drawOver(engine::DrawList& list) const {
    if (banner_) {
        const ScreenRect r = bannerRect();
        addBox(list, r, kBannerBack);
        addText(list, text("ads.banner", "Test banner advert"), r.centre(), 26, kBannerText);
    }
    // The banner is added before this point, so the shade and card come after it in the list.
    if (interstitial_ != Interstitial::Showing) return;
    addBox(list, {area_.x, area_.y, area_.width, area_.height}, kShade);
    const ScreenRect c = card();
    const float cx = c.centre().x;
    addBox(list, c, kCard);
    addText(list, text("ads.interstitial", "TEST INTERSTITIAL ADVERT"), {cx, c.y + c.h - 70}, 30,
            kCardDim);
    addText(list, text("ads.cardFill", "An advert would fill\nthis card."), c.centre(), 52,
            kCardText);
    addText(list, text("ads.cardClose", "Close it to go back to the game"), {cx, c.y + 50}, 26,
            kCardDim);
    addBox(list, interstitialClose(), {1, 1, 1, 1}, "btn_close");
}

}  // namespace platform
