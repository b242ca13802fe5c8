// The level's result panel, on its root "FinishPlane": hidden while the level
// runs; the level controller opens it once when the level ends
// (GameController::initFinishPlane). It shows how the level ended as the
// level state records it (LevelState::result()) and on a win pays both prizes
// into the profile and advances the career past this level. The daily farm's
// level (scene DailyRecord::kScene) instead keeps the day's record and pays
// once a day (DailyRecord::recordPlay).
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
            .field("goldTimeCaption", &ResultPanel::goldTimeCaption)
            .field("goldPrizeCaption", &ResultPanel::goldPrizeCaption)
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
    // The captions of the gold time and gold prize rows: the daily farm's
    // result shows the day's best time and the streak of days in their place.
    // Optional: a panel without them keeps the rows' own captions.
    Label goldTimeCaption;
    Label goldPrizeCaption;
    bool isFinishPlaneActive = false;  // set once the panel has been shown

    // Stops the load on a missing label or picture, and hides the panel.
    void awake() override;
    // Shows the panel for the finished level; a second call does nothing.
    void open();

private:
    // The daily farm's level: the day's record kept, the prize paid once a day.
    void openDaily(bool won);
};

}  // namespace game
