// The screen that says why the game cannot start: a profile another copy
// holds is told in the player's language; the other refusals, which name
// what the system answered, as they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/refusal_screen.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/text_label.hpp"
#include "platform/sqlite_profile_store.hpp"
#include "support/test_game.hpp"

namespace {

// The screen's texts, each with its lines joined again.
std::vector<std::string> shownTexts(TestGame& game) {
    std::vector<std::string> texts;
    for (const auto& object : game.engine().scene().objects()) {
        if (const auto* label = object->getComponent<engine::TextLabel>()) {
            std::string text = label->text;
            std::replace(text.begin(), text.end(), '\n', ' ');
            texts.push_back(text);
        }
    }
    return texts;
}

}  // namespace

TEST(RefusalScreen, TellsOfAProfileInUseInThePlayersLanguage) {
    struct Case {
        const char* language;
        platform::ProfileError refusal;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"de",
         platform::ProfileError::inUse("/home/p/profile.db"),
         {"Farmstead kann nicht starten",
          "Das Profil /home/p/profile.db wird von einer anderen Farmstead-Kopie benutzt; "
          "schließe sie und starte das Spiel neu. Es wurde nichts geändert",
          "Schließe dieses Fenster oder drücke Escape"}},
        {"en",
         platform::ProfileError::inUse("/home/p/profile.db"),
         {"Farmstead cannot start",
          "The profile /home/p/profile.db is in use by another copy of Farmstead; close it "
          "and start the game again. Nothing was changed",
          "Close this window, or press Escape"}},
        // What the system said has no other words than English.
        {"fr",
         platform::ProfileError("cannot use the profile /p: disk I/O error"),
         {"Farmstead ne peut pas démarrer", "Cannot use the profile /p: disk I/O error",
          "Ferme cette fenêtre ou appuie sur Échap"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        TestGame game;
        game.addScene("Empty", R"({"objects": []})");
        game.load("Empty");
        ASSERT_TRUE(game.engine().setLanguage(c.language));
        app::addRefusalScreen(game.engine(), c.refusal);
        EXPECT_EQ(shownTexts(game), c.texts);
    }
}
