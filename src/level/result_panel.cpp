/*
 * Fills the result panel from the finished level's state and stores the outcome in the player's
 * profile. awake() checks the labels and hides the panel; open() shows it once and reads the level
 * result on the spot, so that result must be complete before the call. A career level is then
 * written through PlayerProfile::recordWin(), and only when won. The daily farm branches off to
 * openDaily(), where DailyRecord takes the play, won or lost, and decides what is paid.
 */
#include "level/result_panel.hpp"

#include <optional>
#include <string>

#include "engine/clock.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/saturating.hpp"
#include "engine/scene.hpp"
#include "engine/scene_manager.hpp"
#include "engine/strings.hpp"
#include "level/label_text.hpp"
#include "level/level_numbers.hpp"
#include "level/result_panel_show.hpp"
#include "shared/daily_record.hpp"
#include "shared/level_state.hpp"
#include "shared/player_profile.hpp"
#include "shared/scene_fault.hpp"
#include "shared/upgrade_table.hpp"

namespace game {

void ResultPanel::awake() {
    if (!levelStatus) sceneFault(*this, "levelStatus", "expected an object with a sprite renderer");
    if (statusImages.size() < 2) sceneFault(*this, "statusImages", "needs 2 textures: won, lost");
    // The two caption labels are not in this list because a panel may do without them; openDaily()
    // skips those that are absent.
    for (auto [field, label] : {std::pair{"levelName", &levelName},
                                {"yourTime", &yourTime},
                                {"goldTime", &goldTime},
                                {"levelPrize", &levelPrize},
                                {"levelExtraPrize", &levelExtraPrize},
                                {"totalMoney", &totalMoney}}) {
        if (!*label) sceneFault(*this, field, "expected an object with a text label");
    }
    // This flag is also a scene field, so it is reset here: a stored true would make open() return
    // without showing anything.
    isFinishPlaneActive = false;
    gameObject().setActive(false);
}

void ResultPanel::open() {
    // A win is paid further down, so this guard also keeps a second call from paying it again.
    if (isFinishPlaneActive) return;
    isFinishPlaneActive = true;
    gameObject().setActive(true);
    const LevelState& level = levelState(scene());
    const LevelResult& result = level.result();
    const bool won = level.gameIsWon;

    levelStatus->material.texture = statusImages[won ? 0 : 1];

    const std::string& sceneName = scenes().activeName();
    // Leaves before the level number is read: the daily farm takes no part in the career advance.
    if (sceneName == DailyRecord::kScene) return openDaily(won);
    // Empty when the name holds no number. The panel then shows the unnumbered title, and a win
    // still hands its prizes to recordWin(), just without a level.
    const std::optional<int> levelNumber = convertToInt(sceneName);
    if (levelNumber) {
        setText(levelName, strings().format("result.level", {{"n", std::to_string(*levelNumber)}}));
    } else {
        log().error("The level scene \"" + sceneName +
                    "\" carries no level number in its name; the career advance is left as it "
                    "was");
        setText(levelName, strings().text("result.levelUnnumbered"));
    }
    setText(yourTime, formatTime(result.seconds));
    setText(goldTime, formatTime(result.goldTime));

    PlayerProfile profile(this->profile());
    // Read before recordWin() runs, because the total below adds the prizes itself; read
    // afterwards, they would be counted twice.
    const int storedMoney = profile.playerMoney();
    if (!won) {
        // A lost level writes nothing.
        setText(levelPrize, "0");
        setText(levelExtraPrize, "0");
        setText(totalMoney, std::to_string(storedMoney));
        return;
    }
    setText(levelPrize, std::to_string(result.prize));
    setText(levelExtraPrize, std::to_string(result.goldPrize));
    const int prizes = engine::saturatingAdd(result.prize, result.goldPrize);
    // With 500 stored, a prize of 200 and a gold prize of 100, the total reads 800. Both sums
    // saturate, so a huge bank stops at the limit instead of wrapping to a negative number.
    setText(totalMoney, std::to_string(engine::saturatingAdd(storedMoney, prizes)));

    // Prize, advance and stars are kept together or not at all (the banner then says so).
    if (!profile.recordWin(
            prizes, levelNumber,
            ResultPanelShow::starsFor(true, result.seconds, result.goldTime, result.failTime))) {
        log().error("The won level could not be saved; its prize, advance and stars are not kept");
    }
}

void ResultPanel::openDaily(bool won) {
    const LevelResult& result = levelState(scene()).result();
    setText(levelName, strings().text("result.daily"));
    for (auto [label, key] : {std::pair{&goldTimeCaption, "result.dailyBest"},
                              {&goldPrizeCaption, "result.dailyStreak"}}) {
        if (auto* caption = label->get()) {
            caption->key = key;
            caption->refreshText();
        }
    }
    // At most a normal level's prizes: those of the career level whose
    // content the daily farm was made from.
    PlayerProfile profile(this->profile());
    const UpgradeTable& prizes = upgradeTable(engine());
    const int reached = DailyRecord::reachedLevel(profile.userLevelAdvance(), scenes().buildList());
    // The ceiling is the win prize plus the gold prize of the reached career level, passed to
    // recordPlay() along with what this play earned.
    const int maxPrize = engine::saturatingAdd(prizes.winPrize().forLevel(reached),
                                               prizes.goldPrize().forLevel(reached));
    const int stars =
        ResultPanelShow::starsFor(won, result.seconds, result.goldTime, result.failTime);
    const int today = DailyRecord::dayOf(clock().nowUnixSeconds());
    // The time is capped at the fail time, so a clock that read 181 in the last frame of a 180
    // second level is recorded as 180. A loss is recorded too, with a prize of 0.
    const auto kept =
        DailyRecord(this->profile())
            .recordPlay(today, won, std::min(result.seconds, result.failTime), stars,
                        won ? engine::saturatingAdd(result.prize, result.goldPrize) : 0, maxPrize);
    if (!kept) log().error("The daily farm's result could not be saved; its prize is not kept");
    // If saving failed, the panel falls back to the record as it stands for today, and the prize
    // row below shows 0.
    const DailyRecord::Day day = kept ? kept->record : DailyRecord(this->profile()).asOf(today);
    // A best time of 0 means there is none yet, so a dash is shown instead of a zero time.
    setText(goldTime, day.bestTime > 0 ? formatTime(day.bestTime) : "-");
    setText(levelPrize, std::to_string(kept ? kept->paid : 0));
    setText(levelExtraPrize, std::to_string(day.streak));
    // Read after recordPlay(), unlike in open(), so a prize just paid is already part of the
    // stored money and must not be added again.
    setText(totalMoney, std::to_string(profile.playerMoney()));
}

}  // namespace game
