// The player's language: one of the languages the game speaks, kept in the
// profile ("language": its code, the name of its strings table). The first
// start takes the device's language when the game speaks it, else English;
// later starts keep what is kept, whatever the device says by then.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace game {

class LanguageSetting {
public:
    static constexpr const char* kKey = "language";
    // In the order the settings panel offers them.
    static constexpr std::array<const char*, 5> kLanguages{"en", "es", "de", "fr", "pt-BR"};

    // The language the game speaks for a device's locale or language tag
    // ("de_DE.UTF-8", "es-419", "pt_PT", "fr"), or "" for one it does not
    // speak ("C", "ja_JP", "").
    static std::string fromLocale(std::string_view locale);

    // At start-up, before the first scene: the kept language, else the
    // device's (kept from now on), else English; the engine's texts follow it.
    static void applyAtStart(engine::Engine& engine);
    // The player's choice: kept and shown at once. False for a language the
    // game does not speak.
    static bool choose(engine::Engine& engine, const std::string& code);
    // What the profile keeps, if the game speaks it; else "".
    static std::string kept(const engine::Engine& engine);
};

}  // namespace game
