// Writing small layout documents for the tests.
#pragma once

#include "game/kx/LayoutTestFixture.h"
#include "kx/layout/KXLayerJson.h"

#include <string>

namespace kxtest {

// A widget object: `cls` in both places, `options` (without braces) and `children` (without brackets).
inline std::string widget(const std::string& cls, const std::string& options,
                          const std::string& children = "") {
    return R"({"classname": ")" + cls + R"(", "options": {"classname": ")" + cls + "\"" +
           (options.empty() ? "" : ", " + options) + R"(}, "children": [)" + children + "]}";
}

// A document whose root is a 768 x 1024 panel anchored at (0, 0) holding `children`; `extra` adds
// top-level members (without braces).
inline std::string document(const std::string& children, const std::string& extra = "") {
    return R"({"widgetTree": )" +
           widget("Panel", R"("width": 768, "height": 1024, "anchorPointX": 0, "anchorPointY": 0)",
                  children) +
           (extra.empty() ? "" : ", " + extra) + "}";
}

// Writes `text` as kxlayout/<name>.json and reads it into a new layer.
inline KXLayerJson* loadLayout(const std::string& name, const std::string& text) {
    writeText("kxlayout/" + name + ".json", text);
    return KXLayerJson::create(("kxlayout/" + name + ".json").c_str());
}

} // namespace kxtest
