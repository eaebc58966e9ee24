// Bitmap fonts in the BMFont text format (.fnt): the lines info, common, page, chars, char, kernings
// and kerning. Pure parsing, no GL: the page pictures are only named (relative to the .fnt's folder).
//
// Malformed input never crashes: a file that cannot be used is refused as a whole with a log line;
// single char or kerning lines with impossible values (ids, pages, rectangles outside the page) are
// skipped with a log line.
#pragma once

#include "engine/text/TextLayout.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

struct BMFontChar {
    int x = 0, y = 0, width = 0, height = 0; // texels on the page, y down from the page's top row
    int xOffset = 0, yOffset = 0;            // from the pen / from the line's top, y down
    int xAdvance = 0;
    int page = 0;
};

class BMFontConfiguration : public GlyphSource {
public:
    // Parses .fnt text. `fntPath` locates the pages (they are resolved next to it). Empty on failure.
    static std::optional<BMFontConfiguration> parse(std::string_view text, const std::string& fntPath);
    // Reads and parses a file by full path; shared per path. Null (with a log line) when missing or refused.
    static std::shared_ptr<const BMFontConfiguration> load(const std::string& fullPath);
    static void purgeCache();

    int lineHeight() const { return m_lineHeight; }
    int base() const { return m_base; }
    int scaleW() const { return m_scaleW; }
    int scaleH() const { return m_scaleH; }
    const std::string& face() const { return m_face; }
    // Page picture paths by page id: the .fnt's folder joined with the page line's file name.
    const std::vector<std::string>& pageFiles() const { return m_pages; }
    // Page picture names as the page lines give them (relative to the .fnt's folder).
    const std::vector<std::string>& pageNames() const { return m_pageNames; }
    const BMFontChar* character(char32_t id) const;
    std::size_t characterCount() const { return m_chars.size(); }

    FontMetrics fontMetrics() const override;
    bool glyphMetrics(char32_t codepoint, GlyphMetrics& out) const override;
    float kerning(char32_t left, char32_t right) const override;

private:
    std::string m_face;
    int m_lineHeight = 0, m_base = 0, m_scaleW = 0, m_scaleH = 0;
    std::vector<std::string> m_pages, m_pageNames;
    std::unordered_map<char32_t, BMFontChar> m_chars;
    std::unordered_map<uint64_t, int> m_kernings;
};

} // namespace eng
