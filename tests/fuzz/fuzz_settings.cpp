// The settings file survives crashes and disk trouble; whatever bytes it holds must parse or be refused,
// and whatever parses must write back to the same values.
#include "engine/platform/Settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::map<std::string, eng::Settings::Value> values;
    if (!eng::Settings::parse(std::string(reinterpret_cast<const char*>(data), size), values)) return 0;
    std::map<std::string, eng::Settings::Value> again;
    if (!eng::Settings::parse(eng::Settings::serialise(values), again) || again != values) std::abort();
    return 0;
}
