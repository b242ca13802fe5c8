// The advert-network plugin: a banner and full-screen (interstitial) adverts.
// It reports what happens as events, each a name and a message, to the handlers
// registered for its four kinds of advert.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/outside_service.hpp"

namespace engine {

enum class AdKind { Banner, Interstitial, RewardedVideo, NativeBanner };

enum class BannerSize { Standard };
enum class ScreenPosition { TopCenter, BottomCenter };

// Event names the plugin uses for every kind of advert.
struct AdEvents {
    static constexpr const char* kLoaded = "onAdLoaded";
    static constexpr const char* kFailedToLoad = "onAdFailedToLoad";
    static constexpr const char* kShown = "onAdShow";
    static constexpr const char* kClicked = "onAdClicked";
    static constexpr const char* kClosed = "onAdClosed";
    // A rewarded video was watched to the end; the message names the reward.
    static constexpr const char* kRewarded = "onRewarded";
};

using AdEventHandler = std::function<void(const std::string& name, const std::string& message)>;

// Keeps a handler registered for as long as it lives (a member of the
// component that handles the events, so it goes with it).
class AdSubscription {
public:
    AdSubscription() = default;
    explicit AdSubscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    AdSubscription(AdSubscription&& o) noexcept : cancel_(std::exchange(o.cancel_, nullptr)) {}
    AdSubscription& operator=(AdSubscription&& o) noexcept;
    AdSubscription(const AdSubscription&) = delete;
    AdSubscription& operator=(const AdSubscription&) = delete;
    ~AdSubscription();

private:
    std::function<void()> cancel_;
};

class AdNetwork : public OutsideService {
public:
    [[nodiscard]] AdSubscription subscribe(AdKind kind, AdEventHandler handler);

    virtual void initialize(const std::string& bannerAdUnitId,
                            const std::string& interstitialAdUnitId) = 0;
    virtual void showBannerRelative(BannerSize size, ScreenPosition position, int marginY,
                                    const std::string& instanceName) = 0;
    virtual void loadInterstitial() = 0;
    virtual bool isInterstitialReady() const = 0;
    virtual void showInterstitial() = 0;
    // Design pixels a banner takes up from the bottom of the visible screen
    // (margin included); 0 while none shows there.
    virtual float bannerHeightAtBottom() const { return 0; }

protected:
    // Hands an event to every handler of its kind (main thread only).
    void deliver(AdKind kind, const std::string& name, const std::string& message);

private:
    struct Entry {
        int id;
        AdKind kind;
        AdEventHandler handler;
    };
    // Shared with the subscriptions, which may outlive the network.
    std::shared_ptr<std::vector<Entry>> handlers_ = std::make_shared<std::vector<Entry>>();
    int nextId_ = 0;
};

}  // namespace engine
