#include "content/art/Icons.h"

#include "content/art/Draw.h"

#include <cmath>

namespace content::art {

namespace {
constexpr double kPi = 3.14159265358979323846;

// White symbol strokes: an ink stroke under a white one, so the symbol reads on any button colour.
void inkStroke(cairo_t* cr, double width) {
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, width + 5);
    cairo_stroke_preserve(cr);
    setColour(cr, pal::white);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void whiteFill(cairo_t* cr, const Rgb& fill = pal::white) {
    fillOutline(cr, fill, 3.0);
}

void arrow(cairo_t* cr, double cx, double cy, double s, double dir) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - dir * s * 0.35, cy);
    cairo_line_to(cr, cx + dir * s * 0.35, cy);
    cairo_move_to(cr, cx + dir * s * 0.05, cy - s * 0.3);
    cairo_line_to(cr, cx + dir * s * 0.37, cy);
    cairo_line_to(cr, cx + dir * s * 0.05, cy + s * 0.3);
    inkStroke(cr, s * 0.13);
}

void note(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    ellipse(cr, cx - s * 0.22, cy + s * 0.22, s * 0.14, s * 0.11);
    ellipse(cr, cx + s * 0.22, cy + s * 0.14, s * 0.14, s * 0.11);
    whiteFill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.1, cy + s * 0.22);
    cairo_line_to(cr, cx - s * 0.1, cy - s * 0.3);
    cairo_line_to(cr, cx + s * 0.34, cy - s * 0.38);
    cairo_line_to(cr, cx + s * 0.34, cy + s * 0.14);
    inkStroke(cr, s * 0.07);
}

void envelope(cairo_t* cr, double cx, double cy, double s) {
    roundedRect(cr, cx - s * 0.4, cy - s * 0.27, s * 0.8, s * 0.54, s * 0.07);
    whiteFill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.36, cy - s * 0.22);
    cairo_line_to(cr, cx, cy + s * 0.06);
    cairo_line_to(cr, cx + s * 0.36, cy - s * 0.22);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    heart(cr, cx, cy + s * 0.12, s * 0.2, pal::red, 2);
}

void camera(cairo_t* cr, double cx, double cy, double s) {
    roundedRect(cr, cx - s * 0.18, cy - s * 0.34, s * 0.36, s * 0.16, s * 0.05);
    whiteFill(cr);
    roundedRect(cr, cx - s * 0.42, cy - s * 0.24, s * 0.84, s * 0.56, s * 0.12);
    whiteFill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + s * 0.04, s * 0.19, 0, 2 * kPi);
    fillOutline(cr, pal::sky, 3);
    cairo_arc(cr, cx - s * 0.05, cy - s * 0.01, s * 0.06, 0, 2 * kPi);
    setColour(cr, pal::white);
    cairo_fill(cr);
    cairo_arc(cr, cx + s * 0.3, cy - s * 0.13, s * 0.04, 0, 2 * kPi);
    setColour(cr, pal::red);
    cairo_fill(cr);
}

void personHead(cairo_t* cr, double cx, double cy, double r, const Rgb& fill) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    whiteFill(cr, fill);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + r * 2.6, r * 1.6, kPi * 1.15, kPi * 1.85);
    cairo_close_path(cr);
    whiteFill(cr, fill);
}
} // namespace

void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (icon) {
    case Icon::Home:
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * 0.42, cy - s * 0.02);
        cairo_line_to(cr, cx, cy - s * 0.4);
        cairo_line_to(cr, cx + s * 0.42, cy - s * 0.02);
        cairo_close_path(cr);
        whiteFill(cr, pal::red);
        roundedRect(cr, cx - s * 0.3, cy - s * 0.06, s * 0.6, s * 0.42, s * 0.05);
        whiteFill(cr);
        roundedRect(cr, cx - s * 0.08, cy + s * 0.1, s * 0.16, s * 0.26, s * 0.05);
        whiteFill(cr, pal::wood);
        break;
    case Icon::MusicOn:
        note(cr, cx, cy, s);
        break;
    case Icon::MusicOff:
        note(cr, cx, cy, s);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * 0.4, cy - s * 0.4);
        cairo_line_to(cr, cx + s * 0.4, cy + s * 0.4);
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, s * 0.16);
        cairo_stroke_preserve(cr);
        setColour(cr, pal::red);
        cairo_set_line_width(cr, s * 0.09);
        cairo_stroke(cr);
        break;
    case Icon::Camera:
        camera(cr, cx, cy, s);
        break;
    case Icon::ArCamera:
        camera(cr, cx, cy + s * 0.05, s * 0.85);
        sparkle(cr, cx + s * 0.36, cy - s * 0.34, s * 0.18, pal::goldLight);
        break;
    case Icon::Rate:
        star(cr, cx, cy + s * 0.02, s * 0.46, pal::gold, 3);
        break;
    case Icon::Street: { // a little shop with a striped awning
        roundedRect(cr, cx - s * 0.34, cy - s * 0.1, s * 0.68, s * 0.48, s * 0.05);
        whiteFill(cr, pal::candleLight);
        roundedRect(cr, cx - s * 0.24, cy + s * 0.04, s * 0.2, s * 0.16, s * 0.03);
        whiteFill(cr, pal::sky);
        roundedRect(cr, cx + s * 0.06, cy + s * 0.02, s * 0.17, s * 0.36, s * 0.04);
        whiteFill(cr, pal::wood);
        // awning: five scallops alternating red and white
        for (int i = 0; i < 5; ++i) {
            double x0 = cx - s * 0.4 + i * s * 0.16;
            cairo_new_path(cr);
            cairo_move_to(cr, x0 + s * 0.04, cy - s * 0.36);
            cairo_line_to(cr, x0 + s * 0.14, cy - s * 0.36);
            cairo_line_to(cr, x0 + s * 0.16, cy - s * 0.12);
            cairo_arc_negative(cr, x0 + s * 0.08, cy - s * 0.12, s * 0.08, 0, kPi);
            cairo_close_path(cr);
            whiteFill(cr, i % 2 ? pal::white : pal::red);
        }
        break;
    }
    case Icon::MoreGames: // four rounded tiles
        for (int i = 0; i < 4; ++i) {
            double x = cx + (i % 2 ? 0.04 : -0.36) * s, y = cy + (i / 2 ? 0.04 : -0.36) * s;
            roundedRect(cr, x, y, s * 0.32, s * 0.32, s * 0.08);
            Rgb c[] = {pal::candle, pal::pineLight, pal::pink, pal::sky};
            whiteFill(cr, c[i]);
        }
        break;
    case Icon::Reset:
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, s * 0.3, kPi * 0.2, kPi * 1.75);
        inkStroke(cr, s * 0.12);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + s * 0.36, cy - s * 0.4);
        cairo_line_to(cr, cx + s * 0.34, cy - s * 0.12);
        cairo_line_to(cr, cx + s * 0.08, cy - s * 0.2);
        cairo_close_path(cr);
        whiteFill(cr);
        break;
    case Icon::Done:
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * 0.32, cy + s * 0.02);
        cairo_line_to(cr, cx - s * 0.08, cy + s * 0.26);
        cairo_line_to(cr, cx + s * 0.34, cy - s * 0.26);
        inkStroke(cr, s * 0.16);
        break;
    case Icon::Next:
        arrow(cr, cx, cy, s, 1);
        break;
    case Icon::Back:
        arrow(cr, cx, cy, s, -1);
        break;
    case Icon::Send:
        arrow(cr, cx, cy, s, 1);
        break;
    case Icon::Undo: // a U-turn arrow pointing back to the left
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * 0.16, cy - s * 0.15);
        cairo_line_to(cr, cx + s * 0.06, cy - s * 0.15);
        cairo_arc(cr, cx + s * 0.06, cy + s * 0.06, s * 0.21, -kPi / 2, kPi / 2);
        cairo_line_to(cr, cx - s * 0.22, cy + s * 0.27);
        inkStroke(cr, s * 0.13);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * 0.44, cy - s * 0.15);
        cairo_line_to(cr, cx - s * 0.14, cy - s * 0.38);
        cairo_line_to(cr, cx - s * 0.14, cy + s * 0.08);
        cairo_close_path(cr);
        whiteFill(cr);
        break;
    case Icon::Shuffle: { // a tilted die showing five
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, -0.2);
        roundedRect(cr, -s * 0.36, -s * 0.36, s * 0.72, s * 0.72, s * 0.16);
        whiteFill(cr);
        const double pips[5][2] = {{-0.18, -0.18}, {0.18, -0.18}, {0, 0}, {-0.18, 0.18}, {0.18, 0.18}};
        for (const auto& p : pips) {
            cairo_new_path(cr);
            cairo_arc(cr, s * p[0], s * p[1], s * 0.075, 0, 2 * kPi);
            setColour(cr, p[0] == 0 ? pal::red : pal::ink);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        break;
    }
    case Icon::Task: // a scroll with a check
        roundedRect(cr, cx - s * 0.3, cy - s * 0.4, s * 0.6, s * 0.8, s * 0.08);
        whiteFill(cr, pal::candleLight);
        for (double y : {-0.2, 0.0, 0.2}) {
            cairo_new_path(cr);
            cairo_move_to(cr, cx - s * 0.16, cy + s * y);
            cairo_line_to(cr, cx + s * 0.16, cy + s * y);
            setColour(cr, pal::ink.withAlpha(0.5));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        star(cr, cx + s * 0.28, cy + s * 0.3, s * 0.18, pal::gold, 2.5);
        break;
    case Icon::Info:
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy - s * 0.28, s * 0.09, 0, 2 * kPi);
        whiteFill(cr);
        roundedRect(cr, cx - s * 0.08, cy - s * 0.12, s * 0.16, s * 0.5, s * 0.06);
        whiteFill(cr);
        break;
    case Icon::Parents:
        personHead(cr, cx - s * 0.16, cy - s * 0.26, s * 0.17, pal::white);
        personHead(cr, cx + s * 0.22, cy - s * 0.04, s * 0.12, pal::candleLight);
        break;
    case Icon::Menu:
        snowflake(cr, cx, cy, s * 0.42, pal::ink, s * 0.17);
        snowflake(cr, cx, cy, s * 0.42, pal::white, s * 0.09);
        break;
    case Icon::MenuOpened:
    case Icon::Close:
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * 0.26, cy - s * 0.26);
        cairo_line_to(cr, cx + s * 0.26, cy + s * 0.26);
        cairo_move_to(cr, cx + s * 0.26, cy - s * 0.26);
        cairo_line_to(cr, cx - s * 0.26, cy + s * 0.26);
        inkStroke(cr, s * 0.15);
        break;
    case Icon::Photos:
        roundedRect(cr, cx - s * 0.38, cy - s * 0.3, s * 0.76, s * 0.6, s * 0.08);
        whiteFill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * 0.3, cy + s * 0.22);
        cairo_line_to(cr, cx - s * 0.08, cy - s * 0.04);
        cairo_line_to(cr, cx + s * 0.06, cy + s * 0.1);
        cairo_line_to(cr, cx + s * 0.16, cy);
        cairo_line_to(cr, cx + s * 0.3, cy + s * 0.22);
        cairo_close_path(cr);
        fillOutline(cr, pal::pineLight, 2.5);
        cairo_new_path(cr);
        cairo_arc(cr, cx + s * 0.16, cy - s * 0.14, s * 0.07, 0, 2 * kPi);
        fillOutline(cr, pal::candle, 2);
        break;
    case Icon::Email:
    case Icon::Contact:
        envelope(cr, cx, cy, s);
        break;
    case Icon::Share: {
        double p[3][2] = {{-0.26, 0.0}, {0.24, -0.26}, {0.24, 0.26}};
        cairo_new_path(cr);
        cairo_move_to(cr, cx + p[1][0] * s, cy + p[1][1] * s);
        cairo_line_to(cr, cx + p[0][0] * s, cy + p[0][1] * s);
        cairo_line_to(cr, cx + p[2][0] * s, cy + p[2][1] * s);
        inkStroke(cr, s * 0.08);
        for (auto& q : p) {
            cairo_new_path(cr);
            cairo_arc(cr, cx + q[0] * s, cy + q[1] * s, s * 0.13, 0, 2 * kPi);
            whiteFill(cr);
        }
        break;
    }
    case Icon::Like:
        heart(cr, cx, cy + s * 0.02, s * 0.8, pal::red, 3);
        break;
    case Icon::Friend:
        personHead(cr, cx, cy - s * 0.12, s * 0.17, pal::white);
        break;
    case Icon::Clothes: // a little jacket with a scarf
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * 0.14, cy - s * 0.36);
        cairo_line_to(cr, cx - s * 0.42, cy - s * 0.2);
        cairo_line_to(cr, cx - s * 0.32, cy + s * 0.02);
        cairo_line_to(cr, cx - s * 0.22, cy - s * 0.04);
        cairo_line_to(cr, cx - s * 0.22, cy + s * 0.38);
        cairo_line_to(cr, cx + s * 0.22, cy + s * 0.38);
        cairo_line_to(cr, cx + s * 0.22, cy - s * 0.04);
        cairo_line_to(cr, cx + s * 0.32, cy + s * 0.02);
        cairo_line_to(cr, cx + s * 0.42, cy - s * 0.2);
        cairo_line_to(cr, cx + s * 0.14, cy - s * 0.36);
        cairo_close_path(cr);
        whiteFill(cr, pal::sky);
        roundedRect(cr, cx - s * 0.18, cy - s * 0.38, s * 0.36, s * 0.12, s * 0.06);
        whiteFill(cr, pal::red);
        break;
    }
    cairo_restore(cr);
    cairo_new_path(cr);
}

Rgb buttonColour(Icon icon) {
    switch (icon) {
    case Icon::Home:
        return pal::sky.darker(0.1);
    case Icon::MusicOn:
    case Icon::MusicOff:
        return pal::violet;
    case Icon::Camera:
    case Icon::ArCamera:
    case Icon::Photos:
        return pal::pine;
    case Icon::Rate:
    case Icon::Like:
        return pal::pink.darker(0.1);
    case Icon::Street:
    case Icon::Task:
        return pal::gold.darker(0.08);
    case Icon::MoreGames:
        return pal::lilac.darker(0.15);
    case Icon::Reset:
        return pal::candle.darker(0.2);
    case Icon::Done:
    case Icon::Next:
    case Icon::Send:
        return pal::pine;
    case Icon::Back:
        return pal::sky.darker(0.15);
    case Icon::Undo:
        return pal::pink.darker(0.2);
    case Icon::Info:
        return pal::sky.darker(0.2);
    case Icon::Parents:
        return pal::lilac.darker(0.2);
    case Icon::Menu:
    case Icon::MenuOpened:
        return pal::red;
    case Icon::Close:
        return pal::red;
    case Icon::Email:
    case Icon::Contact:
    case Icon::Share:
        return pal::sky.darker(0.2);
    case Icon::Friend:
    case Icon::Clothes:
        return pal::violet;
    case Icon::Shuffle:
        return pal::gold.darker(0.08);
    }
    return pal::red;
}

Canvas roundButton(Icon icon, const Rgb& base, int diameter, bool pressed) {
    Canvas c(diameter, diameter);
    cairo_t* cr = c.cr();
    double d = diameter, r = d / 2 - 4;
    double cx = d / 2, cy = d / 2;
    if (pressed) {
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 0.94, 0.94);
        cairo_translate(cr, -cx, -cy);
    }
    Rgb col = pressed ? base.darker(0.18) : base;
    // soft drop under the button
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + 2.5, r, 0, 2 * kPi);
    setColour(cr, pal::ink.withAlpha(0.35));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r - 1, 0, 2 * kPi);
    Pattern fill = radial(cx - r * 0.3, cy - r * 0.4, r * 1.6, col.lighter(0.35), col.darker(0.1));
    fillOutline(cr, fill, 4);
    // white inner rim
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r - 6, 0, 2 * kPi);
    setColour(cr, pal::white.withAlpha(0.55));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // gloss
    cairo_new_path(cr);
    ellipse(cr, cx, cy - r * 0.45, r * 0.62, r * 0.34);
    Pattern g = vertical(cy - r * 0.8, cy - r * 0.1, pal::white.withAlpha(pressed ? 0.25 : 0.5),
                         pal::white.withAlpha(0.0));
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
    drawIcon(cr, icon, cx, cy + 1, d * 0.52);
    return c;
}

} // namespace content::art
