#include "engine/text/LabelBMFont.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/text/Utf8.h"

#include <cmath>

namespace eng {

namespace {
constexpr const char* LOG_CAT = "BMFont";
} // namespace

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment) {
    auto* label = new LabelBMFont;
    return finishCreate(label, label->initWithString(text, fntFile, width, alignment));
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    m_text = text;
    m_width = std::isfinite(width) ? std::max(width, 0.f) : 0.f;
    m_alignment = alignment;
    loadFont(fntFile);
    rebuild();
    return true;
}

bool LabelBMFont::loadFont(const std::string& fntFile) {
    FileUtils& files = FileUtils::instance();
    const std::string full = files.fullPathForFilename(fntFile);
    auto font = full.empty() ? nullptr : BMFontConfiguration::load(full);
    if (!font) {
        log(LogLevel::Warning, LOG_CAT, "no usable bitmap font '%s'; the label stays as it was",
            fntFile.c_str());
        return false;
    }
    std::vector<RefPtr<Texture2D>> pages;
    for (std::size_t i = 0; i < font->pageNames().size(); ++i) {
        std::string path = files.fullPathFromRelativeFile(font->pageNames()[i], full);
        if (path.empty() && i == 0) {
            // Tools that rename the picture after export leave the page line stale; the picture is then
            // usually the font's own name with ".png".
            std::string alt = full.substr(0, full.rfind('.')) + ".png";
            if (FileUtils::instance().isFileExist(alt)) path = alt;
        }
        Texture2D* t = path.empty() ? nullptr : TextureCache::instance().addImage(path);
        if (!t)
            log(LogLevel::Warning, LOG_CAT, "%s: page %zu picture '%s' is missing; its glyphs are not drawn",
                fntFile.c_str(), i, font->pageNames()[i].c_str());
        pages.emplace_back(t);
    }
    m_font = std::move(font);
    m_pages = std::move(pages);
    m_fntFile = fntFile;
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    rebuild();
}

void LabelBMFont::setFntFile(const std::string& fntFile) {
    if (fntFile == m_fntFile) return;
    if (loadFont(fntFile)) rebuild();
}

void LabelBMFont::setWidth(float width) {
    width = std::isfinite(width) ? std::max(width, 0.f) : 0.f;
    if (width == m_width) return;
    m_width = width;
    rebuild();
}

void LabelBMFont::setAlignment(TextHAlignment alignment) {
    if (alignment == m_alignment) return;
    m_alignment = alignment;
    rebuild();
}

void LabelBMFont::rebuild() {
    m_quads.clear();
    if (!m_font) {
        m_layout = {};
        setContentSize({});
        return;
    }
    const BMFontConfiguration& font = *m_font;
    // The label's box is its text's own height; a width only wraps.
    m_layout = layoutText(decodeUtf8(m_text), font, {{m_width, 0}, m_alignment, TextVAlignment::Top});
    const auto& pages = m_pages;
    m_quads = buildGlyphQuads(
        m_layout,
        [&font](char32_t c, int& page, Rect& texels) {
            const BMFontChar* ch = font.character(c);
            if (!ch || ch->width <= 0 || ch->height <= 0) return false;
            page = ch->page;
            texels = {float(ch->x), float(ch->y), float(ch->width), float(ch->height)};
            return true;
        },
        [&pages, &font](int page) {
            // Texture coordinates come from the real picture size; scaleW/scaleH only when it is missing.
            if (page >= 0 && static_cast<std::size_t>(page) < pages.size() && pages[page])
                return pages[page]->getContentSize();
            return Size(float(font.scaleW()), float(font.scaleH()));
        },
        false, false);
    setContentSize(m_layout.size);
}

bool LabelBMFont::drawBounds(Rect& box, int& quads) const {
    if (!glyphQuadBounds(m_quads, box)) return false;
    quads = int(m_quads.size());
    return true;
}

void LabelBMFont::draw() {
    if (m_quads.empty() || m_opacity == 0) return;
    std::vector<Texture2D*> pages;
    pages.reserve(m_pages.size());
    for (const auto& p : m_pages)
        pages.push_back(p.get());
    // Pages come from one export, so the first loaded one says how they all store alpha.
    bool premultiplied = true;
    for (Texture2D* t : pages)
        if (t) {
            premultiplied = t->hasPremultipliedAlpha();
            break;
        }
    const TextPaint paint = textPaint(m_color, m_opacity, m_blend, premultiplied);
    DrawState state;
    state.blend = paint.blend;
    drawGlyphQuads(m_quads, pages, MatrixStack::modelView().top(), paint.color, state);
}

} // namespace eng
