// A single overview picture of everything baked, for eyeballing the art.
#pragma once

#include <string>

#include "catalogue.hpp"

namespace baker {

class ContactSheet {
public:
    static bool write(const Catalogue& catalogue, const std::string& path, int thumb = 160);
};

}  // namespace baker
