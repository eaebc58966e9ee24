// Property lists come from content files that may be damaged or hand-edited: any bytes must parse or
// be refused without a crash, and every accessor must be safe on whatever tree comes out.
#include "engine/base/Log.h"
#include "engine/platform/Plist.h"

#include <cstddef>
#include <cstdint>

namespace {

void walk(const eng::PlistValue& value, int depth) {
    (void)value.asString();
    (void)value.asInt(-1);
    (void)value.asFloat(-1);
    (void)value.asBool(true);
    if (value.type() == eng::PlistValue::Type::String) {
        (void)eng::plist::parsePoint(value.asString());
        (void)eng::plist::parseRect(value.asString());
    }
    for (const auto& [key, child] : value.entries()) {
        (void)value.find(key);
        walk(child, depth + 1);
    }
    for (const auto& child : value.items())
        walk(child, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool quiet = (eng::setLogLevel(eng::LogLevel::None), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto value = eng::plist::parse(text)) walk(*value, 0);
    (void)eng::plist::decodeBase64(text);
    return 0;
}
