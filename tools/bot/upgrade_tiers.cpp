/*
 * Turns the words of --upgrades into tier numbers and back into text, all by way of one table,
 * entries(), that ties an option word to a profile key and a field. parseUpgradeTiers fills an
 * UpgradeTiers or throws; text and prelude walk the same table and leave out tiers of 0. The items
 * therefore come out in the table's order, whatever order they were typed in.
 */
#include "upgrade_tiers.hpp"

#include <array>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "shared/upgrade_table.hpp"

namespace bot {

namespace {

struct Entry {
    const char* name;     // as the option names it
    const char* profile;  // the profile key of its tier
    int UpgradeTiers::*tier;
};

// In the order the option lists them, the upgrades table's order.
const std::array<Entry, 5>& entries() {
    static const std::array<Entry, 5> table{{
        {"well", "upgradeWell", &UpgradeTiers::well},
        {"truck", "upgradeTruck", &UpgradeTiers::truck},
        {"factories", "upgradeFactories", &UpgradeTiers::factories},
        {"animals", "upgradePatience", &UpgradeTiers::animals},
        {"storehouse", "upgradeStorehouse", &UpgradeTiers::storehouse},
    }};
    // A new kind in the game's table stops the build here until it has a row. The array seen in
    // parseUpgradeTiers and the fields of UpgradeTiers must grow with it.
    static_assert(table.size() == game::UpgradeTable::kKinds.size());
    return table;
}

std::runtime_error refused(const std::string& why) {
    return std::runtime_error("--upgrades: " + why);
}

}  // namespace

std::string UpgradeTiers::text() const {
    std::string out;
    for (const Entry& e : entries()) {
        if (this->*e.tier == 0) continue;
        out += (out.empty() ? "" : ",") + std::string(e.name) + "=" + std::to_string(this->*e.tier);
    }
    return out;
}

std::string UpgradeTiers::prelude(const std::string& scene) const {
    if (!any()) return "";
    std::ostringstream out;
    out << "# The farm's upgrades (" << text() << "), then the level opened with them.\n";
    for (const Entry& e : entries()) {
        if (this->*e.tier == 0) continue;
        out << "profile-int " << e.profile << ' ' << this->*e.tier << '\n';
    }
    out << "load " << scene << '\n';
    return out.str();
}

UpgradeTiers parseUpgradeTiers(const std::string& text) {
    constexpr int kTop = game::kUpgradeTiers;
    const std::string tiers = "a tier is a whole number from 0 to " + std::to_string(kTop);
    UpgradeTiers out;
    std::array<bool, 5> seen{};
    std::stringstream in(text);
    int items = 0;
    for (std::string item; std::getline(in, item, ',');) {
        ++items;
        const auto eq = item.find('=');
        // Without an equals sign eq is npos and the name is the whole item, so "well" passes the
        // lookup and gets the message about a missing tier.
        const std::string name = item.substr(0, eq);
        std::size_t at = 0;
        while (at < entries().size() && name != entries()[at].name) ++at;
        if (at == entries().size()) {
            throw refused("\"" + name +
                          "\" is no upgrade; the upgrades are well, truck, factories, animals "
                          "and storehouse");
        }
        if (eq == std::string::npos || eq + 1 == item.size())
            throw refused(name + " needs a tier: " + name + "=N, where " + tiers);
        if (seen[at]) throw refused(name + " is given twice");
        seen[at] = true;
        const std::string value = item.substr(eq + 1);
        char* end = nullptr;
        const long n = std::strtol(value.c_str(), &end, 10);
        // The signs are tested by themselves because strtol would accept "+1" and "-0".
        if (*end != '\0' || value[0] == '+' || value[0] == '-' || n < 0 || n > kTop)
            throw refused(item + ": " + tiers);
        out.*entries()[at].tier = static_cast<int>(n);
    }
    // getline yields no empty last item, so "well=1," looks like one good item in the loop and is
    // caught here. Testing items first keeps back() off an empty text.
    if (items == 0 || text.back() == ',')
        throw refused("expected upgrade=tier items separated by commas, got \"" + text + "\"");
    return out;
}

}  // namespace bot
