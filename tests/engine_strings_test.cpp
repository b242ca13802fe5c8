// The strings tables: a label with a key shows its text in the player's
// language and follows a change of language; code fills the places of a text;
// a text a table lacks falls back on the base language, then on its key; a bad
// table stops with its file and key.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene_error.hpp"
#include "engine/strings.hpp"
#include "engine/text_label.hpp"
#include "support/test_game.hpp"

namespace {

// Writes the text of a key into its label by code, as a counter or a banner does.
class CodeWritten final : public engine::Component {
public:
    // Makes "label" settable from scene data. In kScene its ref names "Count", the component's own
    // object, so the label written to is the TextLabel beside it.
    static void describe(engine::Fields<CodeWritten>& f) { f.field("label", &CodeWritten::label); }
    engine::ComponentRef<engine::TextLabel> label;
    // Counts language changes only. The write made by start() leaves it alone, so one switch gives
    // exactly 1.
    int told = 0;
    void start() override { write(); }
    void onLanguageChanged() override {
        ++told;
        write();
    }

private:
    void write() {
        // An unresolved label is skipped without an error. The number picks the form, so 3 takes
        // "eggs.other" and gives "3 eggs". The extra place "where" occurs in neither table and
        // must leave the text as it is.
        if (auto* l = label.get()) l->text = strings().count("eggs", 3, {{"where", "3"}});
    }
};

// "only.base" has no entry in kOther, which is what lets the tests see the fallback on the base
// language.
constexpr const char* kBase = R"({"title": "Farm", "only.base": "Only here",
    "eggs.one": "{n} egg", "eggs.other": "{n} eggs"})";
constexpr const char* kOther = R"({"title": "Bauernhof", "eggs.one": "{n} Ei",
    "eggs.other": "{n} Eier"})";

// "Title" has both a key and a text, to show which one wins. "Count" has a label without a key, so
// its text comes from CodeWritten alone.
constexpr const char* kScene = R"({"objects": [
    {"name": "Title", "components": [{"type": "TextLabel", "key": "title", "text": "stale"}]},
    {"name": "Hidden", "active": false,
     "components": [{"type": "TextLabel", "key": "only.base"}]},
    {"name": "Count", "components": [{"type": "TextLabel"},
        {"type": "CodeWritten", "label": {"ref": "Count"}}]}]})";

// CodeWritten has to be registered before "Texts" is loaded, because the scene names it as a
// component type. The scene is only added here; a test that reads labels must load it first.
struct Fixture {
    Fixture()
        : game(1, false, [](engine::ComponentRegistry& r) { r.add<CodeWritten>("CodeWritten"); }) {
        game.engine().strings().addTable(engine::Strings::kBaseLanguage, kBase);
        game.engine().strings().addTable("xx", kOther);
        game.addScene("Texts", kScene);
    }
    std::string text(const std::string& object) {
        return game.component<engine::TextLabel>(object)->text;
    }
    TestGame game;
};

}  // namespace

TEST(Strings, ALabelShowsItsKeysTextAndFollowsAChangeOfLanguage) {
    Fixture f;
    f.game.load("Texts");
    f.game.frame();
    EXPECT_EQ(f.text("Title"), "Farm") << "the key's text replaces the file's text";
    EXPECT_EQ(f.text("Count"), "3 eggs");

    // No frame runs between the switch and the checks below, so labels and components must be
    // updated within this call.
    ASSERT_TRUE(f.game.engine().setLanguage("xx"));
    EXPECT_EQ(f.text("Title"), "Bauernhof");
    EXPECT_EQ(f.text("Hidden"), "Only here") << "an inactive label changes too, from the base";
    EXPECT_EQ(f.text("Count"), "3 Eier") << "code that wrote a text is told to write it again";
    EXPECT_EQ(f.game.component<CodeWritten>("Count")->told, 1);

    // A scene loaded later opens in the language chosen.
    f.game.load("Texts");
    // The reload builds new labels, and they are read before any frame has run, so the chosen
    // language must already apply during the load.
    EXPECT_EQ(f.text("Title"), "Bauernhof");
    f.game.engine().setLanguage(engine::Strings::kBaseLanguage);
    EXPECT_EQ(f.text("Title"), "Farm");
}

TEST(Strings, AnUnknownLanguageChangesNothing) {
    Fixture f;
    f.game.load("Texts");
    // Besides a plain unknown code, the list holds an empty one and spellings that look like paths
    // or file names. None of them may pass as a language.
    for (const char* code : {"zz", "", "../en", "strings/en", "en.json"}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(f.game.engine().setLanguage(code));
        EXPECT_FALSE(f.game.engine().strings().hasLanguage(code));
        EXPECT_EQ(f.game.engine().strings().language(), engine::Strings::kBaseLanguage);
        EXPECT_EQ(f.text("Title"), "Farm");
    }
}

TEST(Strings, AMissingTextFallsBackOnTheBaseLanguageThenOnItsKeyLoggedOnce) {
    Fixture f;
    engine::Strings& strings = f.game.engine().strings();
    // Set on the tables directly, as no scene is loaded here and only the lookup matters.
    strings.setLanguage("xx");
    EXPECT_EQ(strings.text("only.base"), "Only here");
    EXPECT_EQ(strings.text("no.such.text"), "no.such.text");
    EXPECT_EQ(strings.text("no.such.text"), "no.such.text");
    // The key was looked up twice above, yet only one line may name it. The search includes the
    // quotes, so the log has to show the key quoted; each match adds 1.
    int logged = 0;
    for (const engine::LogLine& line : f.game.engine().log().lines())
        logged += line.text.find("\"no.such.text\"") != std::string::npos;
    EXPECT_EQ(logged, 1);
    // The current language is still "xx", whose own title is "Bauernhof", so "Farm" can only come
    // from the language asked for.
    EXPECT_EQ(strings.textIn(engine::Strings::kBaseLanguage, "title"), "Farm")
        << "a language's own text whatever the current one";
}

TEST(Strings, PlacesAreFilledAndCountsTakeTheirForm) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // A place with no value keeps its braces, and an opening brace that is never closed stays as
    // plain text.
    const Case cases[] = {
        {"Tier {tier} of {tiers}", "Tier 2 of 3"},
        {"{tier}/{tier}", "2/2"},
        {"no places", "no places"},
        {"{unknown} stays", "{unknown} stays"},
        {"{tier", "{tier"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::Strings::fill(c.text, {{"tier", "2"}, {"tiers", "3"}}), c.expected);
    }
    // A value holding a place's name is not filled again.
    EXPECT_EQ(engine::Strings::fill("{a}", {{"a", "{a}{a}"}}), "{a}{a}");

    Fixture f;
    const engine::Strings& strings = f.game.engine().strings();
    EXPECT_EQ(strings.count("eggs", 1), "1 egg");
    // Zero takes the "other" form, like 12; of the counts tried here only 1 takes "one".
    EXPECT_EQ(strings.count("eggs", 0), "0 eggs");
    EXPECT_EQ(strings.count("eggs", 12), "12 eggs");
}

TEST(Strings, ABadTableStopsWithItsFileAndKey) {
    struct Case {
        const char* json;
        const char* field;
        const char* message;
    };
    // A value of the wrong type is reported under its key. When the whole table is no object or
    // cannot be parsed, there is no key to blame and the field stays empty.
    const Case cases[] = {
        {R"({"title": 3})", "title", "expected a text, got a whole number"},
        {R"({"title": ["a"]})", "title", "expected a text, got an array"},
        {R"(["title"])", "", "expected an object of texts by key"},
        {R"({"title": )", "", "bad JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new game for each case, so nothing a failed table left behind can affect the next one.
        Fixture f;
        try {
            f.game.engine().strings().addTable("de", c.json);
            ADD_FAILURE() << "no error";
        } catch (const engine::SceneError& e) {
            // The table came from a string, so the file name in the error is derived from the code
            // "de".
            EXPECT_EQ(e.file(), "strings/de.json");
            EXPECT_EQ(e.field(), c.field);
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}
