// Every text a player reads fits its place, in every language and on every
// screen shape: each shipped scene as it opens, and the panels play brings up
// (the settings, the pause page, a hint's bubble, the truck's panel, a won
// and a lost result). A label that shows words gives its box; its text,
// measured in the font the game draws it with, must not be wider or taller
// than the box, and the box must lie on the screen. The game's font draws
// every character of every table.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/box_collider.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "engine/scene_manager.hpp"
#include "engine/strings.hpp"
#include "engine/text_label.hpp"
#include "engine/transform.hpp"
#include "level/game_controller.hpp"
#include "platform/font_shelf.hpp"
#include "platform/platform_log.hpp"
#include "platform/text_layout.hpp"
#include "support/test_game.hpp"

namespace {

// The size is in pixels as setScreenSize takes it; the name only marks failures in the trace.
struct Shape {
    const char* name;
    float width, height;
};
// The order matters: moments with everyShape false run on the third entry alone, 19.5:9, which the
// fit test picks by its index.
constexpr Shape kShapes[] = {
    {"4:3", 1440, 1080}, {"16:9", 1920, 1080}, {"19.5:9", 2340, 1080}, {"21:9", 2520, 1080}};

// The text is measured at the size a 1080-pixel-high phone draws it.
constexpr float kPixelsPerUnit = 108;
// What a measurement may differ by between font renderers (the browser's).
constexpr float kSlack = 0.02f;

// The language codes are the file stems in the strings folder, so "strings/xx.json" gives "xx" and
// a new table is tested as soon as its file is there.
std::vector<std::string> languages() {
    std::vector<std::string> codes;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(FARM_TEST_ASSET_DIR) / "strings"))
        if (entry.path().extension() == ".json") codes.push_back(entry.path().stem().string());
    // A directory iterator gives its entries in no fixed order; sorting makes the runs and their
    // traces come in the same order everywhere.
    std::sort(codes.begin(), codes.end());
    return codes;
}

// Builds the object's path for failure messages by putting each parent's name in front while
// climbing, so a label C in B in A reads "A/B/C".
std::string where(const engine::GameObject& o) {
    std::string path = o.name();
    for (const engine::Transform* t = o.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// An object without a parent is its own root. Callers compare the addresses of two roots to tell
// whether two objects belong to the same panel.
const engine::GameObject& rootOf(const engine::GameObject& o) {
    const engine::Transform* t = &o.transform();
    while (t->parent()) t = t->parent();
    return t->gameObject();
}

// Words, not a number, a count ("x3"), a time or a sign: two letters in a row.
bool showsWords(const std::string& text) {
    // Counts the letters in an unbroken row. "x3" reaches 1 and falls back to 0 at the digit, so
    // it is no word; "3 kg" reaches 2 at the "g" and is one.
    int run = 0;
    for (unsigned char c : text) {
        // Bytes from 0x80 up are parts of UTF-8 characters outside ASCII and count as letters, so
        // a lone "é", two bytes long, already counts as words. The char is unsigned because
        // isalpha must not be given a negative value.
        run = std::isalpha(c) || c >= 0x80 ? run + 1 : 0;
        if (run >= 2) return true;
    }
    return false;
}

// Width and height of a label's text as the game draws it, in world units.
std::pair<float, float> measure(platform::FontShelf& fonts, const engine::TextLabel& label) {
    // The font size is in the label's own units, so the world scale turns it into world units;
    // fabs keeps the height positive under a mirrored parent.
    const float lineHeight =
        label.fontSize * std::fabs(label.gameObject().transform().lossyScale().y);
    const int pixels = std::max(1, static_cast<int>(lineHeight * kPixelsPerUnit));
    _TTF_Font* font = fonts.fontFor(label.font, pixels, label.text).first;
    float width = 0;
    const std::vector<std::string> lines = platform::splitLines(label.text);
    for (const std::string& line : lines) {
        // A font that was not found and a line that could not be measured end the same way: a
        // failure is recorded and the line adds no width, though it still counts towards the
        // height below.
        auto size = font ? fonts.lineSize(font, line) : std::nullopt;
        if (!size) {
            ADD_FAILURE() << "cannot measure \"" << line << "\" in " << label.font;
            continue;
        }
        // The widest line sets the width, turned from pixels back into world units: 216 pixels are
        // 2 units.
        width = std::max(width, static_cast<float>(size->first) / kPixelsPerUnit);
    }
    // Height comes from the number of lines, not from the glyphs: three lines of 0.5 units need a
    // box 1.5 high, even when one of them is short.
    return {width, lineHeight * static_cast<float>(lines.size())};
}

// The label's box in world units.
engine::Vec2 boxOf(const engine::TextLabel& label) {
    // The box is given in the label's own units too, so a box of 4 by 1 under a scale of 0.5 is 2
    // by 0.5 in the world and can be compared with what measure returns.
    const engine::Vec3 scale = label.gameObject().transform().lossyScale();
    return {label.box.x * std::fabs(scale.x), label.box.y * std::fabs(scale.y)};
}

// Both checks are EXPECTs, so a text that is too wide and too high reports both, and the caller
// goes on to the next label.
void expectFits(platform::FontShelf& fonts, const engine::TextLabel& label) {
    const auto [width, height] = measure(fonts, label);
    const engine::Vec2 box = boxOf(label);
    EXPECT_LE(width, box.x + kSlack) << where(label.gameObject()) << ": \"" << label.text
                                     << "\" is " << width << " wide in a box of " << box.x;
    EXPECT_LE(height, box.y + kSlack) << where(label.gameObject()) << ": \"" << label.text
                                      << "\" is " << height << " high in a box of " << box.y;
}

// A moment of play whose texts are checked, reached from a fresh load.
struct Moment {
    std::string name;
    // Loaded before reach runs, and compared with the active scene afterwards: if reach ends in
    // another scene, the moment is skipped.
    std::string scene;
    std::function<void(TestGame&)> reach;
    bool everyShape = true;  // false: what it checks does not hang on the screen's shape
};

// The settings button must already be on the screen, so callers first wait for the menu or open
// the pause page.
void openSettings(TestGame& game) {
    game.tapObject("BtnSettings");
}

// Lists every moment the fit test visits. The functions capture nothing, so they stay valid after
// the probe game and the loop variables are gone; one that needs a loop's value would have to
// capture it by value.
std::vector<Moment> moments() {
    std::vector<Moment> out;
    TestGame probe;
    for (const std::string& scene : probe.engine().scenes().buildList()) {
        // The developers' pages: the art gallery (its labels are the pictures'
        // file names) and the engine's demo.
        if (scene == "Gallery" || scene == "Demo") continue;
        out.push_back({scene + " as it opens", scene, [](TestGame& g) { g.seconds(0.3f); }});
    }
    out.push_back({"the menu's settings", "Menu", [](TestGame& g) {
                       g.seconds(1.2f);
                       openSettings(g);
                   }});
    for (const char* level : {"GameLevel-01", "GameLevel-04"}) {
        out.push_back({std::string(level) + " in play", level, [](TestGame& g) {
                           g.startLevel();
                           g.seconds(0.5f);
                       }});
        out.push_back({std::string(level) + " paused, with its settings", level, [](TestGame& g) {
                           g.startLevel();
                           g.frame();
                           g.tapObject("PauseBtn");
                           g.frame();
                           openSettings(g);
                       }});
        out.push_back({std::string(level) + " paused", level, [](TestGame& g) {
                           g.startLevel();
                           g.frame();
                           g.tapObject("PauseBtn");
                           g.frame();
                       }});
        out.push_back({std::string(level) + " with the truck's panel", level, [](TestGame& g) {
                           g.startLevel();
                           g.frame();
                           // One of each product from 1 to 5 is stored before the truck is tapped,
                           // so that its panel opens with goods in the storehouse.
                           for (int id = 1; id <= 5; ++id)
                               g.store(game::ProductId{id});
                           g.frame();
                           g.tapObject("Truck");
                           g.seconds(0.5f);
                       }});
        out.push_back({std::string(level) + " lost", level, [](TestGame& g) {
                           g.startLevel();
                           // The fail time is shortened once the level runs, so it is lost after
                           // about 3 seconds and the rest of the 7 is left for the result to come
                           // up.
                           g.component<game::GameController>("GameController")->levelFailTime = 3;
                           g.seconds(7);
                       }});
    }
    // What each level's lost panel says is missing, at its longest: lost at once.
    for (const std::string& scene : probe.engine().scenes().buildList()) {
        // rfind with position 0 can match only at the start of the name, which makes it a test for
        // the prefix.
        if (scene.rfind("GameLevel-", 0) != 0) continue;
        out.push_back({scene + " lost at once", scene,
                       [](TestGame& g) {
                           g.startLevel();
                           g.component<game::GameController>("GameController")->levelFailTime = 1;
                           g.seconds(4);
                       },
                       false});
    }
    out.push_back({"the map with no energy left", "Map", [](TestGame& g) {
                       g.profile().setInt("PlayerEnergy", 0);
                       // The scene was loaded before the profile was changed; loading it again
                       // lets its objects start from the new value. The active name stays the
                       // same, so the moment is still checked.
                       g.engine().scenes().reloadActive();
                       g.seconds(1.2f);
                       g.tapObject("Level-01");
                       g.seconds(0.5f);
                   }});
    out.push_back({"the map with a locked level tapped", "Map", [](TestGame& g) {
                       g.seconds(1.2f);
                       g.tapObject("Level-14");
                       g.seconds(0.3f);
                   }});
    out.push_back({"the farm with every upgrade bought", "Farm", [](TestGame& g) {
                       for (const char* key :
                            {"upgradeWell", "upgradeTruck", "upgradeFactories", "upgradePatience"})
                           g.profile().setInt(key, 3);
                       g.engine().scenes().reloadActive();
                       g.seconds(0.3f);
                   }});
    // startLevel is left out on purpose here: the start panel itself is what is measured.
    out.push_back({"a level's start panel naming the upgrades", "GameLevel-04", [](TestGame& g) {
                       for (const char* key :
                            {"upgradeWell", "upgradeTruck", "upgradeFactories", "upgradePatience"})
                           g.profile().setInt(key, 3);
                       // The upgrades were written after the first load, so the panel has to be
                       // built again to name them.
                       g.engine().scenes().reloadActive();
                       g.seconds(0.3f);
                   }});
    out.push_back({"the store's purchase card", "Shop", [](TestGame& g) {
                       g.seconds(1.2f);
                       g.tapObject("BuyEnergy");
                       g.seconds(0.3f);
                       g.tapObject("BuyEnergyItem-01");
                       g.seconds(0.3f);
                   }});
    out.push_back({"the truck's warning for a mission", "GameLevel-03", [](TestGame& g) {
                       g.startLevel();
                       g.frame();
                       // The goods must be in the storehouse before the truck is opened, or the
                       // tap on Bread-AllToTruck would have nothing to load.
                       for (int i = 0; i < 8; ++i) g.store(game::ProductId{2});
                       g.frame();
                       g.tapObject("Truck");
                       g.seconds(0.5f);
                       g.tapObject("Bread-AllToTruck");
                       g.seconds(0.5f);
                   }});
    // Money is all level 2 asks for: the developer key wins it.
    out.push_back({"GameLevel-02 won", "GameLevel-02", [](TestGame& g) {
                       g.startLevel();
                       g.frame();
                       g.key(engine::Key::M);
                       g.seconds(4);
                   }});
    return out;
}

}  // namespace

// Each language, moment and shape gets a fresh game, so no profile, pause or panel carries over
// into the next check. The cost multiplies: with five languages, one more moment on every shape
// means 20 more loads.
TEST(ScreenTexts, EveryTextFitsItsBoxInEveryLanguageOnEveryShape) {
    platform::PlatformLog log;
    platform::FontShelf fonts(FARM_TEST_ASSET_DIR, log);
    const std::vector<Moment> all = moments();
    const std::vector<std::string> codes = languages();
    // Guards against a wrong folder: with few or no tables the loops below would pass having
    // checked next to nothing.
    ASSERT_GE(codes.size(), 5u);
    int measured = 0;
    for (const std::string& code : codes) {
        for (const Moment& moment : all) {
            for (const Shape& shape : kShapes) {
                // The address tells which shape this is, so the loop variable has to stay a
                // reference into kShapes; a copy would never match and these moments would not run
                // at all.
                if (!moment.everyShape && &shape != &kShapes[2]) continue;
                SCOPED_TRACE(moment.name + " in " + code + " at " + shape.name);
                TestGame game;
                // Size and language are set before the load, so the scene is laid out and its
                // texts are chosen for them from the first frame.
                game.engine().setScreenSize(shape.width, shape.height);
                ASSERT_TRUE(game.engine().setLanguage(code));
                game.load(moment.scene);
                moment.reach(game);
                if (game.engine().scenes().activeName() != moment.scene) continue;  // handed over

                const float ppu = game.engine().physics().pixelsPerUnit();
                const engine::Vec2 shown = game.engine().visibleDesignSize();
                const engine::GameObject* camera = game.engine().scene().findWithTag("MainCamera");
                // Without a tagged camera the view is taken to be centred on the origin.
                const float cx = camera ? camera->transform().position().x : 0;
                const float cy = camera ? camera->transform().position().y : 0;
                // Half the visible size in world units: 1920 design pixels at 108 to the unit
                // would give a halfW of about 8.89.
                const float halfW = shown.x / 2 / ppu, halfH = shown.y / 2 / ppu;

                // A screen-wide blocker of another panel, nearer the camera, hides what lies
                // behind.
                std::vector<const engine::GameObject*> blockers;
                for (const auto& object : game.engine().scene().objects()) {
                    if (!object->activeInHierarchy() || object->isDestroyed()) continue;
                    auto* box = object->getComponent<engine::BoxCollider>();
                    if (!box || !box->enabled()) continue;
                    engine::Vec3 min, max;
                    box->worldBounds(min, max);
                    // Four times the two halves is the whole screen's area, so a box counts as a
                    // blocker from 60% of it: on a screen of 16 by 10 units, from 96 square units.
                    if ((max.x - min.x) * (max.y - min.y) >= 4 * halfW * halfH * 0.6f)
                        blockers.push_back(object.get());
                }
                // A blocker is taken to cover the whole screen, so only depth is compared, with
                // smaller z nearer the camera: one at -5 hides a label at 0, but not one at
                // -5.005, which is within the 0.01 margin. Objects under the blocker's own root
                // are exempt, or a panel's dim would hide the panel's own texts.
                auto hidden = [&blockers](const engine::GameObject& o) {
                    for (const engine::GameObject* b : blockers) {
                        if (&rootOf(*b) == &rootOf(o)) continue;
                        if (b->transform().position().z < o.transform().position().z - 0.01f)
                            return true;
                    }
                    return false;
                };

                // A second pass over the objects, because a blocker may come later in the list
                // than the labels it hides.
                for (const auto& object : game.engine().scene().objects()) {
                    const engine::GameObject& o = *object;
                    auto* label = o.getComponent<engine::TextLabel>();
                    if (!label || !label->visible || !o.activeInHierarchy() || o.isDestroyed() ||
                        !showsWords(label->text) || hidden(o))
                        continue;
                    const engine::Vec2 box = boxOf(*label);
                    const float boxW = box.x, boxH = box.y;
                    // A label that shows words must state its box; a missing one is a failure, not
                    // a reason to pass the label over.
                    if (boxW <= 0 || boxH <= 0) {
                        ADD_FAILURE()
                            << where(o) << " shows \"" << label->text << "\" and gives no box";
                        continue;
                    }
                    ++measured;
                    expectFits(fonts, *label);
                    // The box on the screen, placed as the text is aligned.
                    const engine::Vec3 p = o.transform().position();
                    // The position is the box's left edge, right edge or middle, depending on the
                    // alignment. At x 2 with a width of 4, the left edge is at 2, -2 or 0.
                    // Vertically the box is always centred on the position.
                    const float left = label->alignment == engine::TextAlign::Left ? p.x
                                       : label->alignment == engine::TextAlign::Right
                                           ? p.x - boxW
                                           : p.x - boxW / 2;
                    EXPECT_TRUE(left >= cx - halfW - kSlack && left + boxW <= cx + halfW + kSlack &&
                                p.y - boxH / 2 >= cy - halfH - kSlack &&
                                p.y + boxH / 2 <= cy + halfH + kSlack)
                        << where(o) << ": the box of \"" << label->text << "\" at (" << p.x << ", "
                        << p.y << "), " << boxW << " by " << boxH << ", leaves the screen";
                }
                // This is the game's own log, not the one given to the fonts. It is new with each
                // game, so a line about a missing text belongs to the language and moment in the
                // trace.
                for (const engine::LogLine& line : game.engine().log().lines())
                    EXPECT_EQ(line.text.find("no text for"), std::string::npos) << line.text;
            }
        }
    }
    // If the filters above ever dropped every label, the test would pass without measuring
    // anything; this makes it fail.
    EXPECT_GT(measured, 0);
}

// The texts code writes into a label, each in every language, against the
// label's box (the hints, broken to fit their bubble, have their own test):
// every new thing a start panel names, every banner,
// the truck's warning for every product and the highest level's number.
TEST(ScreenTexts, EveryTextCodeWritesFitsItsLabelInEveryLanguage) {
    platform::PlatformLog log;
    platform::FontShelf fonts(FARM_TEST_ASSET_DIR, log);
    TestGame game;
    // One loaded level serves all languages: texts are written straight into its labels and
    // measured with no frame in between, so no component can overwrite them first.
    game.load("GameLevel-01");
    game.frame();
    const engine::Strings& strings = game.engine().strings();
    // The base language's keys are the list for every language, so each one is asked for the same
    // texts.
    const std::vector<std::string> english = strings.keys(engine::Strings::kBaseLanguage);
    // Collects the keys that start with the prefix and fails when there are none, since a renamed
    // group of keys would otherwise leave its label unchecked.
    auto keysFrom = [&english](const std::string& prefix) {
        std::vector<std::string> keys;
        for (const std::string& key : english)
            if (key.rfind(prefix, 0) == 0) keys.push_back(key);
        EXPECT_FALSE(keys.empty()) << prefix;
        return keys;
    };
    struct Writes {
        const char* label;
        std::vector<std::string> keys;
    };
    const Writes writes[] = {
        {"StartNewLine", keysFrom("start.new.")},
        {"Banner", {"result.won", "result.timeUp", "result.animalsLost"}},
    };
    for (const std::string& code : languages()) {
        SCOPED_TRACE(code);
        for (const Writes& w : writes) {
            auto* label = game.component<engine::TextLabel>(w.label);
            ASSERT_NE(label, nullptr) << w.label;
            for (const std::string& key : w.keys) {
                // textIn looks the key up in the named language, so the game's own language need
                // not change.
                label->text = strings.textIn(code, key);
                expectFits(fonts, *label);
            }
        }
        auto* warning = game.component<engine::TextLabel>("MissionWarning");
        ASSERT_NE(warning, nullptr);
        for (const std::string& product : keysFrom("product.")) {
            // The product's name is translated first and then put into the sentence, so the whole
            // line is measured as the player would read it in that language.
            warning->text = engine::Strings::fill(strings.textIn(code, "truck.missionWarning"),
                                                  {{"product", strings.textIn(code, product)}});
            expectFits(fonts, *warning);
        }
        auto* level = game.component<engine::TextLabel>("LevelName");
        ASSERT_NE(level, nullptr);
        level->text = engine::Strings::fill(strings.textIn(code, "result.level"), {{"n", "30"}});
        expectFits(fonts, *level);
    }
}

TEST(ScreenTexts, TheGameFontDrawsEveryCharacterOfEveryLanguage) {
    platform::PlatformLog log;
    platform::FontShelf fonts(FARM_TEST_ASSET_DIR, log);
    TestGame game;
    const engine::Strings& strings = game.engine().strings();
    // Accented letters of the five languages, and what the tables hold.
    EXPECT_TRUE(fonts.provides("Comfortaa-Bold", "ãçéßñüœàâêîôûëïùáíóúõöä¡¿ÀÉÇÑÜ"));
    // Here each table's own keys are walked, not the base language's, so a text found in only one
    // table is checked as well.
    for (const std::string& code : languages()) {
        for (const std::string& key : strings.keys(code)) {
            const std::string& text = strings.textIn(code, key);
            EXPECT_TRUE(fonts.provides("Comfortaa-Bold", text))
                << code << " " << key << ": \"" << text << "\"";
        }
    }
}
