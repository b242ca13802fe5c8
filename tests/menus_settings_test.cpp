// The settings panel of the menu and of the pause page: music and effects
// switch apart, the language changes every text at once, and each choice is
// kept in the profile for the next run; the first start takes the device's
// language.
#include <gtest/gtest.h>

#include <string>

#include "app/app_options.hpp"
#include "app/start_scene.hpp"
#include "engine/audio.hpp"
#include "engine/audio_source.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/text_label.hpp"
#include "level/pause_manager.hpp"
#include "platform/posix_locale.hpp"
#include "shared/language_setting.hpp"
#include "shared/settings_panel.hpp"
#include "support/test_game.hpp"

namespace {

// Counts entries in the audio log, so a loop counts once per start, however long it sounds. Each
// comparison adds 0 or 1; passing false picks the clips not played as one-shots, which is how the
// next-run check looks for music.
int soundsPlayed(TestGame& game, bool oneShots) {
    int n = 0;
    for (const auto& s : game.engine().audio().played()) n += s.oneShot == oneShots;
    return n;
}

// A search from position 0 can only match at the very start of the name: "music_menu" returns 0
// and is skipped, while "sfx_prize" finds nothing and is counted.
int effectsPlayed(TestGame& game) {
    int n = 0;
    for (const auto& s : game.engine().audio().played()) n += s.clip.rfind("music_", 0) != 0;
    return n;
}

// A missing label yields a marker string instead of a null dereference, so the expectation fails
// with a readable value and the test runs on.
std::string text(TestGame& game, const std::string& object) {
    auto* label = game.component<engine::TextLabel>(object);
    return label ? label->text : "(no label)";
}

// The caption inside a button.
std::string caption(TestGame& game, const std::string& button) {
    // Both steps may come back null, the button itself or a label inside it; either ends in the
    // same marker string.
    engine::GameObject* o = game.findAny(button);
    auto* label = o ? o->getComponentInChildren<engine::TextLabel>() : nullptr;
    return label ? label->text : "(no caption)";
}

std::string texture(TestGame& game, const std::string& object) {
    auto* sprite = game.component<engine::SpriteRenderer>(object);
    return sprite ? sprite->material.texture : "(no sprite)";
}

// The game as a run starts it: settings applied, then the start-up scene,
// which hands over to the menu.
void startRun(TestGame& game) {
    // The menu ignores taps in its first second, so with a shorter wait the tests' next tap would
    // do nothing. A failed ASSERT in here leaves only this helper, not the test that called it.
    app::AppOptions options;
    ASSERT_TRUE(app::loadStartScene(options, game.engine()));
    game.seconds(1.2f);  // on to the menu, and past its first second
    ASSERT_EQ(game.engine().scenes().activeName(), "Menu");
}

// Looked up afresh on each call; null when there is no Music object, so the first test asserts on
// it before using it.
engine::AudioSource* music(TestGame& game) {
    engine::GameObject* player = game.findAny("Music");
    return player ? player->getComponent<engine::AudioSource>() : nullptr;
}

}  // namespace

TEST(Settings, MusicAndEffectsSwitchApartAndAreKeptForTheNextRun) {
    // Declared outside the block because both games hold a pointer to it. The first game is gone
    // before the second is built, so what the second one knows of the choices comes from this
    // store.
    platform::MemoryProfileStore kept;
    {
        TestGame game(1, false, {}, {}, &kept);
        startRun(game);
        ASSERT_NE(music(game), nullptr);
        EXPECT_TRUE(music(game)->isPlaying());
        EXPECT_FALSE(game.find("SettingsPage"));
        game.tapObject("BtnSettings");
        ASSERT_TRUE(game.find("SettingsPage"));
        EXPECT_EQ(text(game, "SettingsMusicCaption"), "On");

        game.tapObject("SettingsMusic");
        game.frame();
        // Read from the store while the game still runs: the choice is written when the switch is
        // tapped, not when the game ends.
        EXPECT_EQ(kept.getInt("musicOn"), 0);
        EXPECT_FALSE(music(game)->isPlaying()) << "the music stops at once";
        EXPECT_EQ(text(game, "SettingsMusicCaption"), "Off");
        EXPECT_EQ(texture(game, "SettingsMusic"), "button_red");
        EXPECT_EQ(texture(game, "MusicIcon"), "btn_music_off");
        // Baseline for the silence checks. It is taken after the music switch's tap, and neither
        // the tap that turns effects off nor the later taps on SettingsClose and BtnCredits may
        // raise it.
        const int effects = effectsPlayed(game);
        game.tapObject("SettingsEffects");  // still heard: effects were on
        EXPECT_EQ(effectsPlayed(game), effects);
        EXPECT_EQ(kept.getInt("effectsOn"), 0);
        EXPECT_EQ(kept.getInt("musicOn"), 0) << "one switch leaves the other alone";
        EXPECT_EQ(texture(game, "EffectsIcon"), "btn_sound_off");

        // Effects off: a tap's sound is silent, the menu's and the panel's alike.
        game.tapObject("SettingsClose");
        EXPECT_FALSE(game.find("SettingsPage"));
        game.tapObject("BtnCredits");
        game.seconds(1.5f);
        EXPECT_EQ(effectsPlayed(game), effects);

        // Music back on: it plays again, effects stay off.
        game.engine().scenes().load("Menu");
        game.seconds(1.2f);
        game.tapObject("BtnSettings");
        // This tap turns music on and the next one turns it off again, so the block ends with both
        // switches off, which is what the later run must find.
        game.tapObject("SettingsMusic");
        game.frame();
        EXPECT_TRUE(music(game)->isPlaying());
        game.tapObject("SettingsMusic");
        game.frame();
        EXPECT_FALSE(music(game)->isPlaying());
    }
    TestGame later(1, false, {}, {}, &kept);
    startRun(later);
    // The new game has its own log, so a count of 0 means no loop was started at any point since
    // the start-up scene, not merely that none is playing now.
    EXPECT_EQ(soundsPlayed(later, false), 0) << "no music on the next run";
    EXPECT_FALSE(later.engine().audio().effectsOn());
    later.tapObject("BtnSettings");
    EXPECT_EQ(text(later, "SettingsMusicCaption"), "Off");
    EXPECT_EQ(text(later, "SettingsEffectsCaption"), "Off");
}

// A profile kept when one switch silenced everything stays silent; a new
// player hears both.
TEST(Settings, AProfileOfTheOneSoundSwitchKeepsItsSilence) {
    struct Case {
        int soundEnabled;  // -1: never written
        bool expected;
    };
    for (const Case c : {Case{-1, true}, Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.soundEnabled);
        platform::MemoryProfileStore kept;
        // With -1 the key is left out altogether, which stands for a new player; storing -1 would
        // be a different case.
        if (c.soundEnabled >= 0) kept.setInt("soundEnabled", c.soundEnabled);
        TestGame game(1, false, {}, {}, &kept);
        startRun(game);
        EXPECT_EQ(game.engine().audio().musicOn(), c.expected);
        EXPECT_EQ(game.engine().audio().effectsOn(), c.expected);
        // Starting the game writes both newer keys without any tap: soundEnabled 0 gives 0 and 0,
        // while 1 or no key gives 1 and 1.
        EXPECT_EQ(kept.getInt("musicOn"), c.expected ? 1 : 0);
        EXPECT_EQ(kept.getInt("effectsOn"), c.expected ? 1 : 0);
        EXPECT_EQ(music(game)->isPlaying(), c.expected);
    }
}

TEST(Settings, ALanguageTappedChangesEveryTextAtOnceAndIsKept) {
    platform::MemoryProfileStore kept;
    {
        TestGame game(1, false, {}, {}, &kept);
        startRun(game);
        EXPECT_EQ(caption(game, "BtnStart"), "Play");
        game.tapObject("BtnSettings");
        // Green marks the language in use and blue the others, so a change has to recolour two
        // buttons.
        EXPECT_EQ(texture(game, "SettingsLang-en"), "button_green");
        EXPECT_EQ(text(game, "SettingsLang-de-Caption"), "Deutsch");
        game.tapObject("SettingsLang-de");
        // No frame is run between the tap and these checks, so the store, the menu behind and the
        // panel must all have changed by the time the tap returns.
        EXPECT_EQ(kept.getString("language"), "de");
        EXPECT_EQ(caption(game, "BtnStart"), "Spielen") << "the menu behind, at once";
        EXPECT_EQ(text(game, "SettingsTitle"), "Einstellungen");
        EXPECT_EQ(text(game, "SettingsMusicCaption"), "An");
        EXPECT_EQ(texture(game, "SettingsLang-de"), "button_green");
        EXPECT_EQ(texture(game, "SettingsLang-en"), "button_blue");
        EXPECT_EQ(text(game, "SettingsLang-en-Caption"), "English") << "each in its own words";
        // A second choice with the panel still open replaces the first: the later run must find
        // pt-BR, not de.
        game.tapObject("SettingsLang-pt-BR");
        EXPECT_EQ(caption(game, "BtnStart"), "Jogar");
    }
    TestGame later(1, false, {}, {}, &kept);
    // Has to come before startRun, since the language is settled during the start; set afterwards,
    // the locale would prove nothing.
    later.device().setLocale("fr_FR.UTF-8");  // the kept choice wins over the device
    startRun(later);
    EXPECT_EQ(later.engine().strings().language(), "pt-BR");
    EXPECT_EQ(caption(later, "BtnStart"), "Jogar");
}

TEST(Settings, ThePausePageOpensThemAndEscapeClosesThemNotThePage) {
    TestGame game;
    game.load("GameLevel-01");
    game.startLevel();
    game.frame();
    game.tapObject("PauseBtn");
    game.frame();
    auto* page = game.component<game::PauseManager>("PauseManager");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->currentPage, game::PauseManager::Page::PAUSE);

    game.tapObject("BtnSettings");
    ASSERT_TRUE(game.find("SettingsPage"));
    // The page's buttons lie under the panel: out of reach.
    game.tapObject("ResumeBtn");
    // The panel must also still be open: this tap lands on the panel itself, whereas one on the
    // screen around it would close it, as the next tap does.
    EXPECT_EQ(page->currentPage, game::PauseManager::Page::PAUSE);
    EXPECT_TRUE(game.find("SettingsPage"));
    game.tapAt(7.5f, -4.5f);  // the screen around the panel closes it
    EXPECT_FALSE(game.find("SettingsPage"));
    EXPECT_EQ(page->currentPage, game::PauseManager::Page::PAUSE);
    game.tapObject("BtnSettings");
    game.tapObject("SettingsLang-es");
    EXPECT_EQ(text(game, "PauseTitle"), "Pausa");
    EXPECT_EQ(text(game, "ResumeBtnCaption"), "Seguir");

    // One press closes one layer. The first takes the panel and leaves the page on PAUSE; only the
    // second, with no panel open, returns to PLAY.
    game.key(engine::Key::Escape);
    EXPECT_FALSE(game.find("SettingsPage"));
    EXPECT_EQ(page->currentPage, game::PauseManager::Page::PAUSE) << "Escape closed the panel only";
    game.key(engine::Key::Escape);
    EXPECT_EQ(page->currentPage, game::PauseManager::Page::PLAY);
}

TEST(Language, TheDeviceLanguageIsTakenOnTheFirstStartOnly) {
    struct Case {
        const char* locale;
        // What fromLocale returns, empty when the game does not speak the language. Region,
        // encoding and letter case do not matter: "de_AT" gives de, "FR" gives fr, and
        // "pt_PT@euro" gives pt-BR, the one Portuguese there is.
        const char* language;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "de"},
        {"de_AT", "de"},
        {"es_MX.UTF-8", "es"},
        {"es-419", "es"},
        {"fr_CA.UTF-8", "fr"},
        {"FR", "fr"},
        {"pt_BR.UTF-8", "pt-BR"},
        {"pt_PT@euro", "pt-BR"},
        {"pt-BR", "pt-BR"},
        {"en_GB", "en"},
        {"en-US", "en"},
        {"ja_JP.UTF-8", ""},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(game::LanguageSetting::fromLocale(c.locale), c.language);
        platform::MemoryProfileStore kept;
        {
            TestGame game(1, false, {}, {}, &kept);
            game.device().setLocale(c.locale);
            game::LanguageSetting::applyAtStart(game.engine());
            // An empty string's first character is zero, so "ja_JP.UTF-8" with its empty result
            // expects en. That fallback is stored like a real choice, which is why the later start
            // on an es_ES device stays English.
            const std::string expected = *c.language ? c.language : "en";
            EXPECT_EQ(game.engine().strings().language(), expected);
            EXPECT_EQ(kept.getString("language"), expected);
        }
        // A later start keeps it, whatever the device says by then.
        TestGame later(1, false, {}, {}, &kept);
        later.device().setLocale("es_ES");
        game::LanguageSetting::applyAtStart(later.engine());
        EXPECT_EQ(later.engine().strings().language(), *c.language ? c.language : "en");
    }
    // A kept language the game does not speak is chosen afresh.
    platform::MemoryProfileStore odd;
    // The key is present but names no language of the game, so it counts as no choice and the
    // device decides: de_CH gives de.
    odd.setString("language", "../en");
    TestGame game(1, false, {}, {}, &odd);
    game.device().setLocale("de_CH");
    game::LanguageSetting::applyAtStart(game.engine());
    EXPECT_EQ(game.engine().strings().language(), "de");
}

TEST(Language, TheDesktopReadsLcAllThenLcMessagesThenLang) {
    // Null stands for a variable that is not set and "" for one set to nothing; both pass the
    // question on to the next variable, and if none answers the result is empty.
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    const Case cases[] = {
        {"fr_FR.UTF-8", "de_DE.UTF-8", "es_ES.UTF-8", "fr_FR.UTF-8"},
        {"", "de_DE.UTF-8", "es_ES.UTF-8", "de_DE.UTF-8"},
        {nullptr, nullptr, "es_ES.UTF-8", "es_ES.UTF-8"},
        {nullptr, "", "", ""},
    };
    for (const Case& c : cases) {
        // The lookup is passed in as a function, so the cases need not touch the process's real
        // environment. Names other than LC_ALL and LC_MESSAGES are answered with the LANG value.
        const std::string got = platform::messagesLocale([&c](const char* name) -> const char* {
            const std::string n = name;
            return n == "LC_ALL" ? c.lcAll : n == "LC_MESSAGES" ? c.lcMessages : c.lang;
        });
        EXPECT_EQ(got, c.expected);
    }
}
