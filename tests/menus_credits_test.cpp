// The credits page as shipped: its headings and texts stand evenly, whatever
// the number of lines each text has in the player's language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/text_label.hpp"
#include "engine/transform.hpp"
#include "platform/text_layout.hpp"
#include "support/test_game.hpp"

namespace {

// A label's text as drawn: its lines centred on the label's height.
struct Extent {
    // Heights with y pointing up, so top is the larger number.
    float top, bottom;
};

// Half the height is lines x font size x scale / 2: three lines of size 0.4 at scale 1, centred on
// y = 2, reach from 2.6 down to 1.4.
Extent extentOf(TestGame& game, const std::string& name) {
    const engine::GameObject* o = game.find(name);
    EXPECT_TRUE(o) << name;
    // EXPECT lets the function go on, so a missing object has to return before it is used.
    if (!o) return {0, 0};
    const auto* label = o->getComponent<engine::TextLabel>();
    const float lines = static_cast<float>(platform::splitLines(label->text).size());
    const float y = o->transform().position().y;
    const float half = lines * label->fontSize * std::fabs(o->transform().lossyScale().y) / 2;
    return {y + half, y - half};
}

}  // namespace

TEST(Credits, EachTextStartsAsFarBelowItsHeadingAndEachSectionAsFarBelowTheLast) {
    std::vector<std::string> codes;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(FARM_TEST_ASSET_DIR) / "strings"))
        codes.push_back(entry.path().stem().string());
    // Without a language the loop below would check nothing and pass.
    ASSERT_FALSE(codes.empty());
    for (const std::string& code : codes) {
        SCOPED_TRACE(code);
        TestGame game;
        // Set before the load, in a new game for each language, so nothing carries over from the
        // last one.
        ASSERT_TRUE(game.engine().setLanguage(code));
        game.load("Credits");
        game.frame();
        std::vector<float> headingToText, textToHeading;
        // NAN marks that no section came before: three sections give three gaps under headings but
        // only two between sections.
        float lastBottom = NAN;
        for (const char* section : {"Art", "Fonts", "Sound"}) {
            const Extent heading = extentOf(game, std::string(section) + "Heading");
            const Extent text = extentOf(game, std::string(section) + "Text");
            headingToText.push_back(heading.bottom - text.top);
            if (!std::isnan(lastBottom)) textToHeading.push_back(lastBottom - heading.top);
            lastBottom = text.bottom;
        }
        // If the smallest and the largest gap agree within 0.01, so do all three.
        const auto [low, high] = std::minmax_element(headingToText.begin(), headingToText.end());
        EXPECT_NEAR(*low, *high, 0.01f) << "the gaps under the headings differ";
        EXPECT_GT(*low, 0) << "a text runs into its heading";
        EXPECT_NEAR(textToHeading[0], textToHeading[1], 0.01f)
            << "the gaps between the sections differ";
        EXPECT_GT(std::min(textToHeading[0], textToHeading[1]), 0);
    }
}
