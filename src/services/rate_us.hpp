// The rate button ("BtnRate"): opens the game's page in the app store. The
// page address is built only from a package name of the store's form.
#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "shared/tap_pattern.hpp"

namespace game {

class RateUs final : public engine::Component {
public:
    static void describe(engine::Fields<RateUs>& f) {
        f.field("packageName", &RateUs::packageName);
    }

    static constexpr const char* kStorePage = "market://details?id=";

    std::string packageName = "org.farmstead.game";

    void awake() override;
    void update() override;  // touchManager(): reads taps, no gate and no wait

    void Rate();

    // Dot-separated parts of letters, digits and underscores, each starting
    // with a letter: what the store accepts as a package name.
    static bool isPackageName(const std::string& name);

private:
    TapPattern taps_;
};

}  // namespace game
