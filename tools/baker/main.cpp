// farm_baker: bakes every game texture into a directory of PNG files plus catalogue.json.
// Usage: farm_baker --emoji <package assets dir> --out <textures dir>
//                   [--products <products.json>] [--factories <factories.json>]
//                   [--producers <producers.json>] [--missions <missions.json>]
//                   [--map <scenes/Map.json>]
//                   [--stamp <file>] [--contact-sheet <png>]
//                   [--app-icons <dir>]   (also the browser game's home-screen icons)
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "app_icon_baker.hpp"
#include "art_kit.hpp"
#include "backdrop_baker.hpp"
#include "building_baker.hpp"
#include "button_baker.hpp"
#include "cage_baker.hpp"
#include "contact_sheet.hpp"
#include "creature_baker.hpp"
#include "feedback_baker.hpp"
#include "grass_baker.hpp"
#include "icon_baker.hpp"
#include "map_baker.hpp"
#include "panel_baker.hpp"

namespace {

// The products whose rows name an emoji; the others are drawn by hand below.
bool readProducts(const std::string& path, std::vector<baker::ProductArt>& out) {
    // A missing file and malformed text end the same way: parsing without exceptions yields a
    // discarded value, so one check covers both. contains has to come before table[...], because
    // operator[] on a const json object requires the key to exist.
    std::ifstream in(path);
    const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    if (table.is_discarded() || !table.contains("products") || !table["products"].is_array()) {
        std::cerr << "farm_baker: error: " << path << " is not a products table\n";
        return false;
    }
    for (const auto& row : table["products"]) {
        // Rows without an emoji are skipped silently, as they are not an error. Other absent keys
        // become empty strings.
        if (!row.is_object() || !row.contains("emoji")) continue;
        out.push_back({row.value("picture", ""), row.value("emoji", ""), row.value("name", "")});
    }
    return true;
}

// The factory kinds, each drawn as its building with the sign of what it makes.
bool readFactories(const std::string& path, std::vector<baker::FactoryArt>& out) {
    std::ifstream in(path);
    const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    if (table.is_discarded() || !table.contains("factories") || !table["factories"].is_array()) {
        std::cerr << "farm_baker: error: " << path << " is not a factory kinds table\n";
        return false;
    }
    for (const auto& row : table["factories"]) {
        // A kind needs both picture and sign to be kept; look may be absent and is then empty.
        if (!row.is_object() || !row.contains("picture") || !row.contains("sign")) continue;
        out.push_back({row.value("picture", ""), row.value("sign", ""), row.value("look", "")});
    }
    return true;
}

// The producers, each drawn walking, eating, dying and on its shop button.
bool readProducers(const std::string& path, std::vector<baker::ProducerArt>& out) {
    std::ifstream in(path);
    const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    if (table.is_discarded() || !table.contains("producers") || !table["producers"].is_array()) {
        std::cerr << "farm_baker: error: " << path << " is not a producers table\n";
        return false;
    }
    for (const auto& row : table["producers"]) {
        if (!row.is_object() || !row.contains("look") || !row.contains("emoji")) continue;
        // The optional art object overrides the drawing values one at a time. Each read passes the
        // current member as its fallback, so a row whose art holds just a hop of 12 changes hop
        // and keeps the other values ProducerArt starts with.
        baker::ProducerArt art{row.value("look", ""), row.value("emoji", "")};
        const nlohmann::json body = row.value("art", nlohmann::json::object());
        art.size = body.value("size", art.size);
        art.hop = body.value("hop", art.hop);
        art.eatShift = body.value("eatShift", art.eatShift);
        art.pecks = body.value("pecks", art.pecks);
        out.push_back(art);
    }
    return true;
}

// The mission kinds, each a picture on the mission pill.
bool readMissions(const std::string& path, std::vector<baker::MissionArt>& out) {
    std::ifstream in(path);
    const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    if (table.is_discarded() || !table.contains("missions") || !table["missions"].is_array()) {
        std::cerr << "farm_baker: error: " << path << " is not a mission kinds table\n";
        return false;
    }
    for (const auto& row : table["missions"]) {
        if (!row.is_object() || !row.contains("picture") || !row.contains("emoji")) continue;
        out.push_back({row.value("picture", ""), row.value("emoji", "")});
    }
    return true;
}

// The marker layout of the career map scene's CareerMapManager.
bool readMarkerLayout(const std::string& path, std::vector<baker::Vec2>& out) {
    std::ifstream in(path);
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    bool found = false;
    // Walks the scene tree depth first, an object's components before its children, so the manager
    // may sit at any depth. The lambda receives itself as self because it cannot name itself
    // inside its own initialiser.
    auto search = [&](const nlohmann::json& objects, auto& self) -> void {
        if (!objects.is_array()) return;
        for (const auto& object : objects) {
            for (const auto& c : object.value("components", nlohmann::json::array())) {
                if (c.value("type", "") != "CareerMapManager" || !c.contains("markerLayout"))
                    continue;
                for (const auto& at : c["markerLayout"]) {
                    if (!at.is_array() || at.size() < 2 || !at[0].is_number() || !at[1].is_number())
                        continue;
                    out.push_back({at[0].get<float>(), at[1].get<float>()});
                }
                // Set even when the list held no usable point; the size check after the search
                // covers that case.
                found = true;
            }
            self(object.value("children", nlohmann::json::array()), self);
        }
    };
    // value throws on a discarded document, hence the guard. At least two points are required: a
    // layout of [[10, 20], [30]] loses its short second entry, leaves one point and is reported as
    // an error.
    if (!scene.is_discarded()) search(scene.value("objects", nlohmann::json::array()), search);
    if (!found || out.size() < 2) {
        std::cerr << "farm_baker: error: " << path << " has no career map marker layout\n";
        return false;
    }
    return true;
}

}  // namespace

// Returns 2 for a wrong command line, 1 when a directory, table, index or app icon step fails, and
// 0 otherwise.
int main(int argc, char** argv) {
    std::string emojiDir, outDir, stampPath, contactPath, productsPath, factoriesPath, appIconDir,
        mapPath;
    std::string producersPath, missionsPath;
    // Options come in pairs of flag and value, so i steps by 2: with argc 5 it visits 1 and 3. A
    // repeated flag keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--emoji")
            emojiDir = argv[i + 1];
        else if (flag == "--out")
            outDir = argv[i + 1];
        else if (flag == "--stamp")
            stampPath = argv[i + 1];
        else if (flag == "--products")
            productsPath = argv[i + 1];
        else if (flag == "--factories")
            factoriesPath = argv[i + 1];
        else if (flag == "--producers")
            producersPath = argv[i + 1];
        else if (flag == "--missions")
            missionsPath = argv[i + 1];
        else if (flag == "--map")
            mapPath = argv[i + 1];
        else if (flag == "--contact-sheet")
            contactPath = argv[i + 1];
        else if (flag == "--app-icons")
            appIconDir = argv[i + 1];
        else {
            std::cerr << "farm_baker: unknown option " << flag << "\n";
            return 2;
        }
    }
    if (emojiDir.empty() || outDir.empty()) {
        std::cerr << "usage: farm_baker --emoji <dir> --out <dir> [--stamp <file>] "
                     "[--contact-sheet <png>] [--app-icons <dir>]\n";
        return 2;
    }
    // The error_code overload reports failure without throwing, and a directory that already
    // exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::cerr << "farm_baker: error: cannot create " << outDir << ": " << ec.message() << "\n";
        return 1;
    }
    // IMG_Init returns the formats it could start, so the result is compared with both bits. A
    // lack is just a warning and the bake goes on.
    if (IMG_Init(IMG_INIT_PNG | IMG_INIT_WEBP) != (IMG_INIT_PNG | IMG_INIT_WEBP))
        std::cerr << "farm_baker: warning: SDL_image lacks PNG or WebP: " << IMG_GetError() << "\n";

    int status = 0;
    {
        // The inner block ends the lifetime of the emoji library and the catalogue before IMG_Quit
        // runs. The kit borrows the library, so it has to be declared after it.
        baker::EmojiLibrary emoji(emojiDir);
        baker::Catalogue catalogue(outDir);
        baker::ArtKit kit{emoji, catalogue, {}, {}, {}, {}, {}};
        // The tables are read before the first picture is drawn, so a bad one stops the run early.
        // An option left out leaves its list empty, which is no error.
        if (!productsPath.empty() && !readProducts(productsPath, kit.products)) return 1;
        if (!factoriesPath.empty() && !readFactories(factoriesPath, kit.factories)) return 1;
        if (!producersPath.empty() && !readProducers(producersPath, kit.producers)) return 1;
        if (!missionsPath.empty() && !readMissions(missionsPath, kit.missions)) return 1;
        if (!mapPath.empty() && !readMarkerLayout(mapPath, kit.markerLayout)) return 1;

        baker::CreatureBaker::bake(kit);
        baker::GrassBaker::bake(kit);
        baker::CageBaker::bake(kit);
        baker::IconBaker::bake(kit);
        baker::PanelBaker::bake(kit);
        baker::FeedbackBaker::bake(kit);
        baker::ButtonBaker::bake(kit);
        baker::BuildingBaker::bake(kit);
        baker::MapBaker::bake(kit);
        baker::BackdropBaker::bake(kit);

        // The index is written once the bakers have filled the catalogue. From here on a failure
        // sets status instead of returning, so the remaining steps still run.
        if (!catalogue.writeIndex()) status = 1;
        if (!appIconDir.empty()) {
            std::filesystem::create_directories(appIconDir, ec);
            if (ec || !baker::AppIconBaker::bake(emoji, appIconDir)) status = 1;
        }
        // The sheet is for looking at, so its result leaves the exit status alone.
        if (!contactPath.empty()) baker::ContactSheet::write(catalogue, contactPath);
        std::cout << "farm_baker: " << catalogue.entries().size() << " textures in " << outDir
                  << "\n";
        // Placeholder art must be re-baked once the package is installed, so only a
        // complete bake marks itself up to date.
        if (status == 0 && emoji.standIns() == 0 && !stampPath.empty())
            std::ofstream(stampPath) << "baked\n";
    }
    IMG_Quit();
    return status;
}
