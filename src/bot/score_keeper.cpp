#include "bot/score_keeper.hpp"

namespace bot {

namespace {

// The top band holds the money, the clock and the missions.
constexpr float kHudBottom = 640;

bool isClockText(const std::string& text) {
    // The running clock shows two-digit minutes ("01:05"); the limits show "1:05".
    return text.size() == 5 && text[2] == ':' && readClock(text).has_value();
}

}  // namespace

bool isAnimal(const std::string& texture, const std::vector<std::string>& looks) {
    for (const std::string& look : looks) {
        if (texture.size() > look.size() && texture.starts_with(look) &&
            texture[look.size()] == '_')
            return true;
    }
    return false;
}

void ScoreKeeper::watch(const ScreenView& view) {
    if (score_.finished) return;
    // Money: the number beside the coin at the top of the screen.
    const SeenSprite* coin = nullptr;
    for (const SeenSprite* c : view.withTexture("coin")) {
        if (c->centre.y > kHudBottom && (!coin || c->centre.x < coin->centre.x)) coin = c;
    }
    if (coin) {
        for (const SeenText* t : view.textsRightOf(coin->centre, 260, coin->height())) {
            if (auto money = readNumber(t->text)) {
                if (sawMoney_ && *money > score_.moneyShown)
                    score_.moneyEarned += *money - score_.moneyShown;
                score_.moneyShown = *money;
                sawMoney_ = true;
                break;
            }
        }
    }
    for (const SeenText& t : view.texts()) {
        if (t.anchor.y > kHudBottom && isClockText(t.text)) {
            score_.finishClock = *readClock(t.text);
            break;
        }
    }
    int live = 0;
    for (const SeenSprite& s : view.sprites()) {
        if (isAnimal(s.texture, looks_) && !s.texture.ends_with("_die")) ++live;
    }
    // Bought animals raise the count; every fall is an animal lost.
    if (liveAnimals_ >= 0 && live < liveAnimals_) score_.animalsLost += liveAnimals_ - live;
    liveAnimals_ = live;

    if (view.shows("status_won") || view.shows("status_lost")) {
        score_.finished = true;
        score_.won = view.shows("status_won");
    }
}

}  // namespace bot
