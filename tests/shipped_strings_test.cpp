// The shipped strings tables: every table holds every key of the base table
// and nothing else, each text with the same places as its English one, and
// every key a shipped scene or template names has a text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/strings.hpp"
#include "support/test_game.hpp"

namespace {

// The languages come from the folder, not from the engine, so a table the engine did not load is
// noticed. A file "de.json" gives "de", and sorting is needed because a folder is listed in no
// fixed order.
std::vector<std::string> shippedLanguages() {
    std::vector<std::string> codes;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(FARM_SOURCE_DIR) / "assets" / "strings"))
        if (entry.path().extension() == ".json") codes.push_back(entry.path().stem().string());
    std::sort(codes.begin(), codes.end());
    return codes;
}

// The places of a text, "{n}" and the like, in order of their names.
std::multiset<std::string> placesOf(const std::string& text) {
    // A multiset keeps repeats, so a text with "{n}" twice differs from one with it once, while
    // the order of the places in the sentence is free.
    std::multiset<std::string> places;
    // One or more letters between braces: "{n}" is a place, "{0}" and "{}" are not.
    static const std::regex place(R"(\{[A-Za-z]+\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), place);
         it != std::sregex_iterator(); ++it)
        places.insert(it->str());
    return places;
}

// Every "key" of a TextLabel in a JSON document.
void keysNamedIn(const nlohmann::json& j, std::set<std::string>& keys) {
    if (j.is_object()) {
        // The type check on "key" matters because reading a number or null as a string would
        // throw.
        if (j.value("type", "") == "TextLabel" && j.contains("key") && j["key"].is_string())
            keys.insert(j["key"].get<std::string>());
        // The search goes on below a label too, so nested labels are found.
        for (const auto& [name, value] : j.items()) keysNamedIn(value, keys);
    } else if (j.is_array()) {
        for (const auto& value : j) keysNamedIn(value, keys);
    }
}

}  // namespace

TEST(ShippedStrings, EveryTableHasEveryKeyWithTheSamePlaces) {
    TestGame game;
    const engine::Strings& strings = game.engine().strings();
    const std::vector<std::string> base = strings.keys(engine::Strings::kBaseLanguage);
    // With no base keys the loops below would have nothing to compare.
    ASSERT_FALSE(base.empty());
    const std::set<std::string> baseKeys(base.begin(), base.end());
    for (const std::string& code : shippedLanguages()) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(strings.hasLanguage(code));
        const std::vector<std::string> keys = strings.keys(code);
        const std::set<std::string> own(keys.begin(), keys.end());
        for (const std::string& key : baseKeys) {
            if (!own.contains(key)) {
                // The failure is not fatal, so one run names all the missing keys of all the
                // tables.
                ADD_FAILURE() << "no \"" << key << "\"";
                continue;
            }
            const std::string& text = strings.textIn(code, key);
            EXPECT_FALSE(text.empty()) << key;
            // For "{n} of {max}" a translation may swap the two but not drop or rename one.
            EXPECT_EQ(placesOf(text), placesOf(strings.textIn(engine::Strings::kBaseLanguage, key)))
                << key << ": \"" << text << "\"";
        }
        for (const std::string& key : own)
            EXPECT_TRUE(baseKeys.contains(key)) << "\"" << key << "\" is not an English key";
    }
}

TEST(ShippedStrings, EveryKeyAShippedSceneOrTemplateNamesHasAText) {
    TestGame game;
    const std::vector<std::string> base =
        game.engine().strings().keys(engine::Strings::kBaseLanguage);
    const std::set<std::string> baseKeys(base.begin(), base.end());
    std::set<std::string> named;
    for (const char* folder : {"scenes", "templates"}) {
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(FARM_SOURCE_DIR) / "assets" / folder)) {
            std::ifstream in(entry.path());
            // Parsing throws on anything that is not JSON, so these folders may hold nothing else.
            keysNamedIn(nlohmann::json::parse(in), named);
        }
    }
    // An empty set would let the loop below pass without checking a key.
    EXPECT_FALSE(named.empty());
    for (const std::string& key : named) EXPECT_TRUE(baseKeys.contains(key)) << key;
}
