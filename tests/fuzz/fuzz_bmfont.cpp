// BMFont descriptions come from content files that may be damaged or hand-edited: any bytes must
// parse or be refused without a crash, and laying text out with whatever font comes out must stay
// inside its glyph table.
#include "engine/base/Log.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/Utf8.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool quiet = (eng::setLogLevel(eng::LogLevel::None), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto font = eng::BMFontConfiguration::parse(text, "fonts/fuzz.fnt");
    if (!font) return 0;
    // Lay out a string that uses the font's own characters and some it may lack, wrapped and not.
    std::u32string sample = U"Aa Zz 09 \n\u00e9";
    for (std::size_t i = 0; i + 4 <= size && sample.size() < 64; i += 4)
        sample.push_back(static_cast<char32_t>(data[i] | data[i + 1] << 8));
    for (float width : {0.f, 1.f, 37.f}) {
        auto layout = eng::layoutText(sample, *font,
                                      {{width, 0}, eng::TextHAlignment::Center, eng::TextVAlignment::Center});
        for (const auto& g : layout.glyphs) {
            const eng::BMFontChar* c = font->character(g.codepoint);
            if (!c || c->x + c->width > font->scaleW() || c->y + c->height > font->scaleH() ||
                c->page >= static_cast<int>(font->pageFiles().size()))
                __builtin_trap();
        }
    }
    (void)eng::decodeUtf8(text);
    return 0;
}
