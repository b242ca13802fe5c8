// The level's result panel, on its root "FinishPlane": hidden while the level
// runs; the level controller opens it once when the level ends
// (GameController::initFinishPlane). It shows how the level ended as the
// level state records it (LevelState::result()) and on a win pays both prizes
// into the profile and advances the career past this level.
#pragma once

#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/refs.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/text_label.hpp"

namespace game {

class ResultPanel final : public engine::Component {
public:
    static void describe(engine::Fields<ResultPanel>& f) {
        f.field("levelStatus", &ResultPanel::levelStatus)
            .field("statusImages", &ResultPanel::statusImages, engine::plainNames)
            .field("levelName", &ResultPanel::levelName)
            .field("yourTime", &ResultPanel::yourTime)
            .field("goldTime", &ResultPanel::goldTime)
            .field("levelPrize", &ResultPanel::levelPrize)
            .field("levelExtraPrize", &ResultPanel::levelExtraPrize)
            .field("totalMoney", &ResultPanel::totalMoney)
            .field("isFinishPlaneActive", &ResultPanel::isFinishPlaneActive);
    }

    using Label = engine::ComponentRef<engine::TextLabel>;

    engine::ComponentRef<engine::SpriteRenderer> levelStatus;
    std::vector<std::string> statusImages;  // textures: won, lost
    Label levelName;
    Label yourTime;
    Label goldTime;
    Label levelPrize;
    Label levelExtraPrize;
    Label totalMoney;
    bool isFinishPlaneActive = false;  // set once the panel has been shown

    // Stops the load on a missing label or picture, and hides the panel.
    void awake() override;
    // Shows the panel for the finished level; a second call does nothing.
    void open();
};

}  // namespace game
