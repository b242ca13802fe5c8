// libFuzzer target: any bytes as a headless run script. A bad line must end in
// a ScriptError naming it; anything else is a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        app::parseScript("fuzz.script", std::string(reinterpret_cast<const char*>(data), size));
    } catch (const app::ScriptError&) {
        // Refused with file, line and reason: what a bad script must do.
    }
    return 0;
}
