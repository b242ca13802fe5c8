/*
 * Chooses the language of the game's texts and keeps its code in the profile. A code counts only
 * if it is in kLanguages and, before it is used, the engine has a strings table for it.
 * applyAtStart() settles the language from the profile or the device, and choose() changes it
 * later.
 */
#include "shared/language_setting.hpp"

#include <algorithm>
#include <cctype>

#include "engine/device.hpp"
#include "engine/engine.hpp"
#include "engine/profile_store.hpp"

namespace game {

namespace {
bool spoken(std::string_view code) {
    return std::find(LanguageSetting::kLanguages.begin(), LanguageSetting::kLanguages.end(),
                     code) != LanguageSetting::kLanguages.end();
}
}  // namespace

std::string LanguageSetting::fromLocale(std::string_view locale) {
    // "ll_RR.encoding@modifier" or "ll-RR": the language is the part before
    // any of '_', '-', '.', '@'.
    const std::size_t end = locale.find_first_of("_-.@");
    // Without a separator the end is npos and substr takes the whole text, so "fr" works as well
    // as "de_DE.UTF-8". "C" becomes "c", which is not spoken.
    std::string language(locale.substr(0, end));
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Brazilian Portuguese is the one Portuguese the game speaks.
    if (language == "pt") return "pt-BR";
    return spoken(language) ? language : "";
}

std::string LanguageSetting::kept(const engine::Engine& engine) {
    const engine::ProfileStore& profile = engine.profile();
    if (!profile.hasKey(kKey)) return "";
    const std::string code = profile.getString(kKey);
    return spoken(code) && engine.strings().hasLanguage(code) ? code : "";
}

void LanguageSetting::applyAtStart(engine::Engine& engine) {
    std::string code = kept(engine);
    if (code.empty()) {
        code = fromLocale(engine.device().locale());
        if (code.empty() || !engine.strings().hasLanguage(code)) code = "en";
        // Stored even when it is the English fallback, and in place of a kept code that can no
        // longer be used.
        engine.profile().setString(kKey, code);
    }
    engine.setLanguage(code);
}

bool LanguageSetting::choose(engine::Engine& engine, const std::string& code) {
    // The code is stored only after the engine has switched, so a refused choice leaves the kept
    // one alone.
    if (!spoken(code) || !engine.setLanguage(code)) return false;
    engine.profile().setString(kKey, code);
    return true;
}

}  // namespace game
