// The texts a player reads, one table per language: assets/strings/<code>.json
// is a flat JSON object from a text's key to the text ("menu.play": "Play").
// Labels name a key (TextLabel.key) and code asks for a key's text here, so a
// text is written once per language and never in a scene or in code. A text may
// hold places for values, "{name}", filled in by format() and count().
// The log's own lines are not texts of this kind and stay in code.
#pragma once

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;

// A value for the place "{name}" in a text.
struct TextArg {
    std::string_view name;
    std::string value;
};

class Strings {
public:
    // The language every other table falls back on, and the one a run starts in.
    static constexpr const char* kBaseLanguage = "en";

    Strings(std::string assetDir, Log& log);

    // Switches to the table of `code`; false, staying on the current language,
    // when there is no such table. A table that is not an object of texts
    // throws SceneError naming the file and the key.
    bool setLanguage(const std::string& code);
    const std::string& language() const { return language_; }
    // Whether `code` has a table (a file, or one handed to addTable()).
    bool hasLanguage(const std::string& code) const;

    // The current language's text for `key`; the base language's when the
    // current table lacks it; the key itself, logged once, when neither has it.
    const std::string& text(std::string_view key) const;
    // The same in a given language, whatever the current one (a language's
    // own name for the settings panel).
    const std::string& textIn(const std::string& code, std::string_view key) const;
    // The text with each "{name}" replaced by its value; places not given stay.
    std::string format(std::string_view key, std::initializer_list<TextArg> args) const;
    // "<key>.one" for a count of 1, "<key>.other" for any other, with {n} the count.
    std::string count(std::string_view key, long long n,
                      std::initializer_list<TextArg> args = {}) const;

    // A table from JSON text instead of a file (tests, tools); replaces a loaded one.
    void addTable(const std::string& code, const std::string& json);
    // The keys of a language's table, sorted; none when it has no table.
    std::vector<std::string> keys(const std::string& code) const;

    // Fills the places of `text` (the work of format(), for a text at hand).
    static std::string fill(std::string text, std::initializer_list<TextArg> args);

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    // The loaded table of `code`, read on first use; null when it has none.
    const Table* table(const std::string& code) const;
    static Table parseTable(const std::string& file, const std::string& json);

    std::string assetDir_;
    Log& log_;
    std::string language_ = kBaseLanguage;
    mutable std::map<std::string, Table, std::less<>> tables_;
    mutable std::set<std::string, std::less<>> absent_;  // languages with no table
    mutable std::set<std::string, std::less<>> missingKeys_;
};

}  // namespace engine
