#include "content/art/Text.h"

#include "content/art/Draw.h"

namespace content::art {

namespace {
void selectFace(cairo_t* cr, double size) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* opt = cairo_font_options_create();
    cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, opt);
    cairo_font_options_destroy(opt);
}
} // namespace

double textWidth(cairo_t* cr, const std::string& text, const TextStyle& style) {
    cairo_save(cr);
    selectFace(cr, style.size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_restore(cr);
    return ext.width + style.outline;
}

void displayText(cairo_t* cr, const std::string& text, double cx, double baselineY, const TextStyle& style) {
    cairo_save(cr);
    selectFace(cr, style.size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    double x = cx - ext.width / 2 - ext.x_bearing;
    cairo_new_path(cr);
    cairo_move_to(cr, x, baselineY);
    cairo_text_path(cr, text.c_str());
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Soft drop shadow, then the fat ink border, then the gradient fill.
    cairo_save(cr);
    cairo_translate(cr, 0, style.outline * 0.45);
    setColour(cr, style.ink.withAlpha(0.35));
    cairo_set_line_width(cr, style.outline * 1.1);
    cairo_stroke_preserve(cr);
    cairo_restore(cr);
    setColour(cr, style.ink);
    cairo_set_line_width(cr, style.outline);
    cairo_stroke_preserve(cr);
    double top = baselineY + ext.y_bearing, bottom = baselineY + ext.y_bearing + ext.height;
    Pattern fill = vertical(top, bottom, style.top, style.bottom);
    cairo_set_source(cr, fill.get());
    cairo_fill_preserve(cr);
    if (style.shine) {
        // A white rim on the upper half only: clip to the glyphs, stroke a shifted copy.
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_move_to(cr, x, baselineY);
        cairo_text_path(cr, text.c_str());
        cairo_clip(cr);
        cairo_rectangle(cr, x - 10, top - 10, ext.width + 20, (bottom - top) * 0.45 + 10);
        cairo_clip(cr);
        cairo_move_to(cr, x, baselineY + style.size * 0.06);
        cairo_text_path(cr, text.c_str());
        setColour(cr, pal::white.withAlpha(0.55));
        cairo_set_line_width(cr, style.size * 0.05);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
}

void displayTextFit(cairo_t* cr, const std::string& text, double cx, double baselineY, TextStyle style,
                    double maxWidth) {
    double w = textWidth(cr, text, style);
    if (w > maxWidth) {
        double k = maxWidth / w;
        style.size *= k;
        style.outline *= k;
    }
    displayText(cr, text, cx, baselineY, style);
}

} // namespace content::art
