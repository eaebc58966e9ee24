#include "engine/text/TextLayout.h"

#include <cmath>

namespace eng {

namespace {

struct LineSpan {
    std::size_t begin, end; // [begin, end) into the text
};

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Measuring and placing must walk the text the same way, or wrapped lines would not fit their box:
// both go through this pen.
class Pen {
public:
    explicit Pen(const GlyphSource& source) : m_source(source) {}

    // Moves over `c`; false when the font lacks it (it is skipped and does not break kerning pairs).
    bool step(char32_t c, GlyphMetrics& m, float& glyphX) {
        if (!m_source.glyphMetrics(c, m)) return false;
        if (m_prev) x += m_source.kerning(m_prev, c);
        glyphX = x;
        x += m.advance;
        m_prev = c;
        return true;
    }
    float x = 0;

private:
    const GlyphSource& m_source;
    char32_t m_prev = 0;
};

std::size_t trimmedEnd(std::u32string_view text, LineSpan span) {
    std::size_t end = span.end;
    while (end > span.begin && isSpace(text[end - 1]))
        --end;
    return end;
}

float measure(std::u32string_view text, std::size_t begin, std::size_t end, const GlyphSource& source) {
    Pen pen(source);
    GlyphMetrics m;
    float gx;
    for (std::size_t k = begin; k < end; ++k)
        pen.step(text[k], m, gx);
    return pen.x;
}

// Greedy wrap of one paragraph [begin, end) at `width`.
void wrapParagraph(std::u32string_view text, std::size_t begin, std::size_t end, float width,
                   const GlyphSource& source, std::vector<LineSpan>& lines) {
    std::size_t lineStart = begin;
    for (;;) {
        Pen pen(source);
        GlyphMetrics m;
        float gx;
        std::size_t lastBreak = std::u32string_view::npos;
        bool seenInk = false, broke = false;
        for (std::size_t k = lineStart; k < end; ++k) {
            char32_t c = text[k];
            if (isSpace(c)) {
                pen.step(c, m, gx);
                if (seenInk) lastBreak = k;
                continue;
            }
            if (!pen.step(c, m, gx)) continue;
            // A small epsilon keeps a line that fits exactly from wrapping through rounding.
            if (pen.x > width + 0.01f && seenInk) {
                std::size_t next;
                if (lastBreak != std::u32string_view::npos) {
                    lines.push_back({lineStart, lastBreak});
                    next = lastBreak + 1;
                } else {
                    lines.push_back({lineStart, k});
                    next = k;
                }
                while (next < end && isSpace(text[next]))
                    ++next;
                lineStart = next;
                broke = true;
                break;
            }
            seenInk = true;
        }
        if (!broke) {
            lines.push_back({lineStart, end});
            return;
        }
        if (lineStart >= end) return;
    }
}

} // namespace

TextLayoutResult layoutText(std::u32string_view text, const GlyphSource& source,
                            const TextLayoutOptions& options) {
    std::vector<LineSpan> spans;
    const float wrapWidth = options.dimensions.width;
    std::size_t start = 0;
    for (;;) {
        std::size_t nl = text.find(U'\n', start);
        std::size_t end = nl == std::u32string_view::npos ? text.size() : nl;
        std::size_t trimmed = end > start && text[end - 1] == U'\r' ? end - 1 : end;
        if (wrapWidth > 0)
            wrapParagraph(text, start, trimmed, wrapWidth, source, spans);
        else
            spans.push_back({start, trimmed});
        if (nl == std::u32string_view::npos) break;
        start = nl + 1;
    }

    const FontMetrics fm = source.fontMetrics();
    std::vector<float> widths;
    widths.reserve(spans.size());
    float maxWidth = 0;
    for (const LineSpan& s : spans) {
        widths.push_back(measure(text, s.begin, trimmedEnd(text, s), source));
        maxWidth = std::max(maxWidth, widths.back());
    }

    TextLayoutResult result;
    const float textHeight = fm.lineHeight * static_cast<float>(spans.size());
    const float w = options.dimensions.width > 0 ? options.dimensions.width : std::ceil(maxWidth);
    const float h = options.dimensions.height > 0 ? options.dimensions.height : std::ceil(textHeight);
    result.size = {w, h};

    // Whole-pixel offsets keep glyph quads on texel boundaries, so text stays crisp.
    float top = 0;
    if (options.vAlignment == TextVAlignment::Center)
        top = std::floor((h - textHeight) / 2);
    else if (options.vAlignment == TextVAlignment::Bottom)
        top = h - textHeight;

    for (std::size_t i = 0; i < spans.size(); ++i) {
        const float lw = widths[i];
        float x0 = 0;
        if (options.hAlignment == TextHAlignment::Center)
            x0 = std::floor((w - lw) / 2);
        else if (options.hAlignment == TextHAlignment::Right)
            x0 = std::floor(w - lw);
        const float lineTop = h - top - fm.lineHeight * static_cast<float>(i);
        const float baseline = std::round(lineTop - fm.ascender);
        result.lines.push_back({x0, lineTop - fm.lineHeight, lw, fm.lineHeight});
        result.baselines.push_back(baseline);

        Pen pen(source);
        pen.x = x0;
        GlyphMetrics m;
        float gx;
        for (std::size_t k = spans[i].begin, e = trimmedEnd(text, spans[i]); k < e; ++k) {
            if (!pen.step(text[k], m, gx)) continue;
            if (m.width <= 0 || m.height <= 0) continue;
            result.glyphs.push_back({text[k],
                                     Rect{gx + m.left, baseline + m.top - m.height, m.width, m.height},
                                     static_cast<int>(i)});
        }
    }
    return result;
}

} // namespace eng
