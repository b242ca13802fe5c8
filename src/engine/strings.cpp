/*
 * Finds the player's texts by key, reading a language's JSON file when it is first asked for.
 * Lookups go through table(), which remembers both the tables it loaded and the codes that have
 * none, so later calls skip the disk. A missing key falls back on the base language, then on the
 * key itself, and fill() puts values into a copy of the text.
 */
#include "engine/strings.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.hpp"
#include "engine/scene_error.hpp"
#include "engine/scene_loader.hpp"
#include "engine/value.hpp"

namespace engine {

Strings::Strings(std::string assetDir, Log& log) : assetDir_(std::move(assetDir)), log_(log) {}

Strings::Table Strings::parseTable(const std::string& file, const std::string& json) {
    const Value root = SceneLoader::parse(file, json);
    if (!root.isObject())
        throw SceneError(file, "", "",
                         "expected an object of texts by key, got " + std::string(root.kindName()));
    Table table;
    for (const Value::Member& m : root.asObject()) {
        if (!m.value.isString())
            throw SceneError(file, "", m.key,
                             "expected a text, got " + std::string(m.value.kindName()));
        table[m.key] = m.value.asString();
    }
    return table;
}

const Strings::Table* Strings::table(const std::string& code) const {
    if (auto it = tables_.find(code); it != tables_.end()) return &it->second;
    if (absent_.contains(code)) return nullptr;
    // A language code is a plain name too: it names a file of the asset folder only.
    const bool plain = !code.empty() && code.find_first_of("/\\:.") == std::string::npos;
    const std::filesystem::path path =
        std::filesystem::path(assetDir_) / "strings" / (code + ".json");
    std::ifstream in(path, std::ios::binary);
    if (!plain || !in) {
        // Remembered as absent, so a file added later goes unnoticed until addTable() supplies the
        // language.
        absent_.insert(code);
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    // A table that fails to parse throws before either cache changes, so the next lookup reads the
    // file and throws again.
    return &tables_.emplace(code, parseTable("strings/" + code + ".json", text.str()))
                .first->second;
}

bool Strings::hasLanguage(const std::string& code) const {
    return table(code) != nullptr;
}

bool Strings::setLanguage(const std::string& code) {
    if (!table(code)) return false;
    language_ = code;
    return true;
}

const std::string& Strings::textIn(const std::string& code, std::string_view key) const {
    if (const Table* t = table(code)) {
        if (auto it = t->find(key); it != t->end()) return it->second;
    }
    if (const Table* base = table(kBaseLanguage)) {
        if (auto it = base->find(key); it != base->end()) return it->second;
    }
    // The set owns the returned string, so the reference outlives the caller's view; a key is
    // logged only on its first insertion, whatever the language.
    auto [it, added] = missingKeys_.emplace(key);
    if (added) log_.warning("no text for \"" + std::string(key) + "\" in any language");
    return *it;
}

const std::string& Strings::text(std::string_view key) const {
    return textIn(language_, key);
}

std::string Strings::fill(std::string text, std::initializer_list<TextArg> args) {
    for (const TextArg& arg : args) {
        const std::string place = "{" + std::string(arg.name) + "}";
        // The search resumes after the inserted value, so a value that contains its own place is
        // not expanded endlessly.
        for (std::size_t at = text.find(place); at != std::string::npos;
             at = text.find(place, at + arg.value.size()))
            text.replace(at, place.size(), arg.value);
    }
    return text;
}

std::string Strings::format(std::string_view key, std::initializer_list<TextArg> args) const {
    return fill(text(key), args);
}

std::string Strings::count(std::string_view key, long long n,
                           std::initializer_list<TextArg> args) const {
    const std::string form = std::string(key) + (n == 1 ? ".one" : ".other");
    // {n} is filled first, so an argument also named n finds nothing left to replace.
    return fill(fill(text(form), {{"n", std::to_string(n)}}), args);
}

void Strings::addTable(const std::string& code, const std::string& json) {
    // Parsing finishes before the old table is replaced, so bad JSON leaves it in place. Replacing
    // it ends references textIn() gave out from it.
    tables_[code] = parseTable("strings/" + code + ".json", json);
    absent_.erase(code);
}

std::vector<std::string> Strings::keys(const std::string& code) const {
    std::vector<std::string> out;
    if (const Table* t = table(code))
        for (const auto& [key, text] : *t) out.push_back(key);
    return out;
}

}  // namespace engine
