// The pause menu asks for a full-screen advert without seeing the services
// subsystem: the advert manager implements this. Called when the game pauses.
#pragma once

namespace game {

class InterstitialAds {
public:
    virtual void showInterstitial() = 0;

protected:
    ~InterstitialAds() = default;
};

}  // namespace game
