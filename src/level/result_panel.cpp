#include "level/result_panel.hpp"

#include <optional>
#include <string>

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/saturating.hpp"
#include "engine/scene_manager.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/strings.hpp"
#include "level/game_controller.hpp"
#include "level/label_text.hpp"
#include "level/result_panel_show.hpp"
#include "shared/player_profile.hpp"

namespace game {

void ResultPanel::open() {
    if (c_.isFinishPlaneActive) return;
    c_.isFinishPlaneActive = true;
    c_.finishPlane->setActive(true);
    const bool won = c_.level().gameIsWon;

    c_.levelStatus->material.texture = c_.statusImages[won ? 0 : 1];

    const std::string& sceneName = c_.scenes().activeName();
    const std::optional<int> levelNumber = GameController::convertToInt(sceneName);
    if (levelNumber) {
        setText(c_.levelName,
                c_.strings().format("result.level", {{"n", std::to_string(*levelNumber)}}));
    } else {
        c_.log().error("The level scene \"" + sceneName +
                       "\" carries no level number in its name; the career advance is left as "
                       "it was");
        setText(c_.levelName, c_.strings().text("result.levelUnnumbered"));
    }
    setText(c_.yourTime, GameController::formatTime(static_cast<int>(c_.gameTime)));
    setText(c_.goldTime, GameController::formatTime(c_.levelGoldTime));

    PlayerProfile profile(c_.profile());
    const int storedMoney = profile.playerMoney();
    if (!won) {
        // A lost level writes nothing.
        setText(c_.levelPrize, "0");
        setText(c_.levelExtraPrize, "0");
        setText(c_.totalMoney, std::to_string(storedMoney));
        return;
    }
    setText(c_.levelPrize, std::to_string(c_.missionPrize));
    setText(c_.levelExtraPrize, std::to_string(c_.missionGoldPrize));
    const int prizes = engine::saturatingAdd(c_.missionPrize, c_.missionGoldPrize);
    setText(c_.totalMoney, std::to_string(engine::saturatingAdd(storedMoney, prizes)));

    // Prize, advance and stars are kept together or not at all (the banner then says so).
    if (!profile.recordWin(prizes, levelNumber,
                           ResultPanelShow::starsFor(true, static_cast<int>(c_.gameTime),
                                                     c_.levelGoldTime, c_.levelFailTime))) {
        c_.log().error(
            "The won level could not be saved; its prize, advance and stars are not kept");
    }
}

}  // namespace game
