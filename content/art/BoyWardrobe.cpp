// Sections: [boxes] [shared shapes] [tops and one-pieces] [trousers, leg warmers, boots] [coats]
// [accessories] [props]
#include "content/art/BoyWardrobe.h"

#include "content/art/Character.h"
#include "content/art/Decor.h"
#include "content/art/Draw.h"

#include <cmath>

namespace content::art::wardrobe {

namespace {
namespace bf = boyfigure;
using figure::headCx;
constexpr double kPi = 3.14159265358979323846;

struct Look {
    Rgb base, accent;
    int pattern; // 0 plain, 1 stripes, 2 snowflakes, 3 plaid, 4 dots
};

Pattern fabricOf(const Look& l, double y0, double y1) {
    switch (l.pattern) {
    case 1:
        return stripesFabric(l.base, l.accent, 26);
    case 2:
        return snowflakeFabric(l.base, l.accent, 44);
    case 3:
        return plaidFabric(l.base, l.accent, l.base.darker(0.2), 40);
    case 4:
        return dotsFabric(l.base, l.accent, 24);
    default:
        return vertical(y0, y1, l.base.lighter(0.15), l.base.darker(0.1));
    }
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
}

// Hand centre of side -1 (left on screen) or 1.
void handAt(double side, double along, double& x, double& y) {
    x = headCx + side * bf::armDx + side * along * std::sin(bf::armTilt);
    y = bf::armTopY + along * std::cos(bf::armTilt);
}
double legX(double side) {
    return headCx + side * bf::legDx;
}
} // namespace

// ---- [boxes] ----
Box boxOf(Kind kind) {
    switch (kind) {
    case Kind::Top:
        return {40, 290, 260, 280};
    case Kind::Trousers:
        return {110, 500, 120, 260};
    case Kind::OnePiece:
        return {40, 290, 260, 470};
    case Kind::Coat:
        return {30, 280, 280, 390};
    case Kind::Necklace:
        return {110, 300, 120, 150};
    case Kind::Earring:
        return {50, 80, 240, 190};
    case Kind::Headwear:
        return {30, -80, 280, 280};
    case Kind::Stockings:
        return {110, 620, 120, 140};
    case Kind::Shoe:
        return {100, 680, 140, 120};
    case Kind::Glove:
        return {30, 480, 280, 110};
    case Kind::Scarf:
        return {100, 270, 140, 210};
    case Kind::Prop:
        return {210, 350, 160, 290};
    case Kind::Sunglasses:
        return {80, 170, 180, 70};
    case Kind::Bracelet:
        return {40, 470, 70, 70};
    case Kind::Bag:
        return {240, 390, 100, 230};
    }
    return {0, 0, 1, 1};
}

namespace {
// ---- [shared shapes] ----
// The two sleeves from the shoulders, `len` long and `extra` wider than the arm, ending in a cuff.
void sleeves(cairo_t* cr, const Look& l, double len, double extra, const Rgb& cuff) {
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, headCx + side * bf::armDx, bf::armTopY);
        cairo_rotate(cr, -side * bf::armTilt);
        const double w = bf::armW + extra;
        roundedRect(cr, -w / 2, -14, w, len + 14, 18);
        fillOutline(cr, fabricOf(l, -14, len), line::thick);
        roundedRect(cr, -w / 2 - 1, len - 18, w + 2, 20, 9);
        fillOutline(cr, cuff, line::normal);
        cairo_restore(cr);
    }
}

// A sweater body from the neck to `bottom`, with a ribbed hem and a collar.
void sweaterBody(cairo_t* cr, const Look& l, double bottom, int collar) {
    roundedRect(cr, bf::torsoX - 6, bf::torsoY - 8, bf::torsoW + 12, bottom - bf::torsoY + 8, 34);
    fillOutline(cr, fabricOf(l, bf::torsoY, bottom), line::thick);
    roundedRect(cr, bf::torsoX - 6, bottom - 22, bf::torsoW + 12, 22, 10);
    fillOutline(cr, l.accent.mix(l.base, 0.3), line::normal);
    if (collar == 1) { // turtleneck
        roundedRect(cr, headCx - 24, bf::torsoY - 26, 48, 34, 12);
        fillOutline(cr, l.base.lighter(0.1), line::normal);
    } else if (collar == 2) { // shirt collar points
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, headCx, bf::torsoY + 6);
            cairo_line_to(cr, headCx + side * 30, bf::torsoY - 6);
            cairo_line_to(cr, headCx + side * 22, bf::torsoY + 26);
            cairo_close_path(cr);
            fillOutline(cr, pal::white, line::normal);
        }
    } else { // round neck
        cairo_arc(cr, headCx, bf::torsoY - 2, 22, 0, kPi);
        fillOutline(cr, l.accent, line::normal);
    }
}

// A motif on the chest: 1 star, 2 tree, 3 snowflake, 4 heart.
void chestMotif(cairo_t* cr, int motif, double y) {
    switch (motif) {
    case 1:
        star(cr, headCx, y, 22, pal::gold, line::normal);
        break;
    case 2:
        cairo_move_to(cr, headCx, y - 28);
        cairo_line_to(cr, headCx + 24, y + 18);
        cairo_line_to(cr, headCx - 24, y + 18);
        cairo_close_path(cr);
        fillOutline(cr, pal::pine, line::normal);
        star(cr, headCx, y - 28, 8, pal::gold, line::thin);
        break;
    case 3:
        snowflake(cr, headCx, y, 22, pal::white, 4);
        break;
    case 4:
        heart(cr, headCx, y, 36, pal::red, line::normal);
        break;
    default:
        break;
    }
}

// ---- [tops and one-pieces] ----
void drawTop(cairo_t* cr, int n) {
    static const Look looks[10] = {
        {pal::red, pal::white, 0},         {pal::pine, pal::white, 1},        {hex(0x2f5fa8), pal::ice, 2},
        {pal::redDark, pal::goldLight, 3}, {pal::violet, pal::lilacLight, 4}, {pal::gold, pal::white, 0},
        {pal::sky, pal::white, 2},         {pal::ice, pal::red, 1},           {hex(0x8a5a3c), pal::candle, 0},
        {pal::pineDark, pal::red, 3},
    };
    static const int collars[10] = {1, 0, 1, 2, 0, 1, 0, 2, 1, 0};
    static const int motifs[10] = {3, 0, 0, 0, 0, 2, 0, 0, 1, 0};
    const Look& l = looks[(n - 1) % 10];
    sleeves(cr, l, 176, 8, l.accent.mix(l.base, 0.3));
    sweaterBody(cr, l, 548, collars[(n - 1) % 10]);
    chestMotif(cr, motifs[(n - 1) % 10], 420);
}

void drawOnePiece(cairo_t* cr, int n) {
    static const Look looks[10] = {
        {pal::red, pal::white, 0},      {hex(0x2f5fa8), pal::ice, 0}, {pal::pine, pal::goldLight, 0},
        {pal::violet, pal::white, 2},   {pal::gold, pal::redDark, 0}, {pal::sky, pal::white, 1},
        {pal::redDark, pal::gold, 3},   {pal::ice, pal::sky, 2},      {hex(0x8a5a3c), pal::candle, 0},
        {pal::pineDark, pal::white, 4},
    };
    const Look& l = looks[(n - 1) % 10];
    const bool overalls = n % 3 == 0; // dungarees over a white long-sleeved shirt
    const Look shirt{pal::white, pal::ice, 0};
    sleeves(cr, overalls ? shirt : l, 176, 8, overalls ? pal::ice : l.accent);
    // legs
    for (double side : {-1.0, 1.0}) {
        roundedRect(cr, legX(side) - bf::legW / 2 - 6, 500, bf::legW + 12, 250, 16);
        fillOutline(cr, fabricOf(l, 500, 750), line::thick);
        roundedRect(cr, legX(side) - bf::legW / 2 - 7, 728, bf::legW + 14, 22, 9);
        fillOutline(cr, l.accent, line::normal);
    }
    if (overalls) {
        sweaterBody(cr, shirt, 470, 2);
        roundedRect(cr, bf::torsoX + 6, 380, bf::torsoW - 12, 190, 20);
        fillOutline(cr, fabricOf(l, 380, 570), line::thick);
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, headCx + side * 44, 384);
            cairo_line_to(cr, headCx + side * 50, bf::torsoY - 4);
            setColour(cr, l.base.darker(0.15));
            cairo_set_line_width(cr, 14);
            cairo_stroke(cr);
            circle(cr, headCx + side * 42, 392, 7);
            fillOutline(cr, pal::gold, line::thin);
        }
        roundedRect(cr, headCx - 28, 420, 56, 44, 10);
        fillOutline(cr, l.base.lighter(0.15), line::normal);
        chestMotif(cr, n == 3 ? 2 : (n == 6 ? 3 : 1), 442);
    } else {
        roundedRect(cr, bf::torsoX - 8, bf::torsoY - 10, bf::torsoW + 16, 560 - bf::torsoY + 10, 36);
        fillOutline(cr, fabricOf(l, bf::torsoY, 560), line::thick);
        // zip and fur collar
        cairo_move_to(cr, headCx, bf::torsoY + 6);
        cairo_line_to(cr, headCx, 556);
        setColour(cr, pal::grey);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        for (int i = 0; i < 5; ++i) {
            circle(cr, headCx - 40 + i * 20, bf::torsoY - 4, 13);
            fillOutline(cr, pal::white, line::thin);
        }
        // belt
        roundedRect(cr, bf::torsoX - 8, 500, bf::torsoW + 16, 22, 8);
        fillOutline(cr, l.accent.mix(pal::ink, 0.2), line::normal);
        roundedRect(cr, headCx - 14, 498, 28, 26, 6);
        fillOutline(cr, pal::gold, line::thin);
    }
}

// ---- [trousers, leg warmers, boots] ----
void drawTrousers(cairo_t* cr, int n) {
    static const Look looks[10] = {
        {hex(0x3b4a7a), pal::night, 0}, {hex(0x8a5a3c), hex(0x6e4328), 0}, {pal::grey, pal::ice, 3},
        {pal::redDark, pal::red, 3},    {pal::pineDark, pal::pine, 0},     {hex(0x2a355e), pal::sky, 1},
        {hex(0x5a4a8a), pal::lilac, 0}, {hex(0xc9b48a), hex(0xa8935f), 0}, {pal::ink, pal::red, 1},
        {pal::sky, pal::white, 2},
    };
    const Look& l = looks[(n - 1) % 10];
    // seat joining the legs
    roundedRect(cr, headCx - bf::legDx - bf::legW / 2 - 6, 512, (bf::legDx + bf::legW / 2 + 6) * 2, 80, 20);
    fillOutline(cr, fabricOf(l, 512, 592), line::thick);
    for (double side : {-1.0, 1.0}) {
        roundedRect(cr, legX(side) - bf::legW / 2 - 5, 540, bf::legW + 10, 210, 14);
        fillOutline(cr, fabricOf(l, 540, 750), line::thick);
        if (n % 2 == 0) { // turn-ups
            roundedRect(cr, legX(side) - bf::legW / 2 - 6, 728, bf::legW + 12, 22, 8);
            fillOutline(cr, l.base.darker(0.12), line::normal);
        }
    }
    roundedRect(cr, headCx - bf::legDx - bf::legW / 2 - 6, 510, (bf::legDx + bf::legW / 2 + 6) * 2, 22, 8);
    fillOutline(cr, l.base.darker(0.2), line::normal);
}

void drawStockings(cairo_t* cr, int n) {
    static const Look looks[7] = {{pal::white, pal::red, 0},   {pal::red, pal::white, 1},
                                  {pal::pine, pal::white, 1},  {pal::ice, pal::sky, 2},
                                  {pal::lilac, pal::white, 4}, {pal::gold, pal::redDark, 3},
                                  {pal::grey, pal::white, 2}};
    const Look& l = looks[(n - 1) % 7];
    const double top = n == 1 ? 680 : 630; // the first is a short sock cuff above the boot
    for (double side : {-1.0, 1.0}) {
        roundedRect(cr, legX(side) - bf::legW / 2 - 8, top, bf::legW + 16, 748 - top, 16);
        fillOutline(cr, fabricOf(l, top, 748), line::normal);
        for (double y = top + 10; y < 740; y += 12) { // knit ribs
            cairo_move_to(cr, legX(side) - bf::legW / 2 - 2, y);
            cairo_line_to(cr, legX(side) + bf::legW / 2 + 2, y);
        }
        setColour(cr, pal::ink.withAlpha(0.18));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void drawShoe(cairo_t* cr, int n) {
    static const Rgb colours[8] = {pal::wood, pal::red,  hex(0x2a355e), pal::pine,
                                   pal::ice,  pal::gold, pal::violet,   pal::ink.lighter(0.2)};
    const Rgb c = colours[(n - 1) % 8];
    const bool fur = n % 2 == 1;
    const bool tall = n != 4 && n != 7;
    for (double side : {-1.0, 1.0}) {
        const double x = legX(side);
        const double shaftTop = tall ? 692 : 724;
        roundedRect(cr, x - 27, shaftTop, 54, 780 - shaftTop, 14);
        fillOutline(cr, vertical(shaftTop, 780, c.lighter(0.15), c.darker(0.12)), line::thick);
        cairo_save(cr);
        cairo_translate(cr, x, 0);
        cairo_scale(cr, side, 1);
        roundedRect(cr, -28, 748, 68, 46, 20);
        fillOutline(cr, vertical(748, 794, c.lighter(0.1), c.darker(0.2)), line::thick);
        roundedRect(cr, -30, 784, 72, 12, 6);
        fillOutline(cr, c.darker(0.45), line::normal);
        cairo_restore(cr);
        if (fur) {
            for (int i = 0; i < 4; ++i) {
                circle(cr, x - 24 + i * 16, shaftTop + 4, 11);
                fillOutline(cr, pal::white, line::thin);
            }
        } else {
            for (double y = shaftTop + 16; y < 760; y += 16) { // laces
                cairo_move_to(cr, x - 10, y);
                cairo_line_to(cr, x + 10, y + 6);
            }
            setColour(cr, pal::white);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    }
}

// ---- [coats] ----
void drawCoat(cairo_t* cr, int n) {
    static const Look looks[6] = {{pal::wood, pal::candle, 0},   {pal::red, pal::white, 0},
                                  {hex(0x2a355e), pal::gold, 0}, {pal::pine, pal::white, 0},
                                  {pal::redDark, pal::ink, 3},   {pal::sky, pal::white, 0}};
    const Look& l = looks[(n - 1) % 6];
    sleeves(cr, l, 180, 16, n == 2 || n == 4 ? pal::white : l.base.darker(0.15));
    const double bottom = 660;
    cairo_move_to(cr, bf::torsoX - 4, bf::torsoY - 6);
    cairo_line_to(cr, bf::torsoX + bf::torsoW + 4, bf::torsoY - 6);
    cairo_line_to(cr, bf::torsoX + bf::torsoW + 26, bottom);
    cairo_line_to(cr, bf::torsoX - 26, bottom);
    cairo_close_path(cr);
    fillOutline(cr, fabricOf(l, bf::torsoY, bottom), line::thick);
    if (n == 6) { // puffer: quilted bands
        for (double y = 370; y < bottom; y += 52) {
            cairo_move_to(cr, bf::torsoX - 18, y);
            cairo_line_to(cr, bf::torsoX + bf::torsoW + 18, y);
        }
        setColour(cr, pal::ink.withAlpha(0.35));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, headCx, bf::torsoY + 10);
    cairo_line_to(cr, headCx, bottom - 4);
    setColour(cr, pal::ink.withAlpha(0.55));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (n == 2 || n == 4) { // fur trim down the front and at the hem
        roundedRect(cr, headCx - 12, bf::torsoY, 24, bottom - bf::torsoY, 12);
        fillOutline(cr, pal::white, line::thin);
        roundedRect(cr, bf::torsoX - 28, bottom - 22, bf::torsoW + 56, 24, 12);
        fillOutline(cr, pal::white, line::normal);
    }
    if (n == 1) { // duffle toggles
        for (double y : {390.0, 460.0, 530.0}) {
            roundedRect(cr, headCx - 16, y - 5, 32, 10, 5);
            fillOutline(cr, pal::candle, line::thin);
        }
    } else if (n == 3 || n == 5) { // double-breasted buttons
        for (double y : {400.0, 470.0, 540.0})
            for (double side : {-1.0, 1.0}) {
                circle(cr, headCx + side * 26, y, 7);
                fillOutline(cr, l.accent, line::thin);
            }
    }
    // the collar
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, headCx, bf::torsoY + 40);
        cairo_line_to(cr, headCx + side * 58, bf::torsoY - 12);
        cairo_line_to(cr, headCx + side * 60, bf::torsoY + 30);
        cairo_close_path(cr);
        fillOutline(cr, n == 2 || n == 4 ? pal::white : l.base.darker(0.12), line::normal);
    }
    // pockets
    for (double side : {-1.0, 1.0}) {
        roundedRect(cr, headCx + side * 50 - 20, 580, 40, 10, 4);
        fillOutline(cr, l.base.darker(0.2), line::thin);
    }
}

// ---- [accessories] ----
void drawNecklace(cairo_t* cr, int n) {
    cairo_move_to(cr, headCx - 34, bf::torsoY - 4);
    cairo_curve_to(cr, headCx - 30, 360, headCx + 30, 360, headCx + 34, bf::torsoY - 4);
    setColour(cr, n == 3 ? pal::red : pal::goldDark);
    cairo_set_line_width(cr, n == 3 ? 8 : 4);
    cairo_stroke(cr);
    const double y = 392;
    switch (n) {
    case 1:
        star(cr, headCx, y - 12, 16, pal::gold, line::normal);
        break;
    case 2: // a jingle bell
        circle(cr, headCx, y - 10, 20);
        fillOutline(cr, radial(headCx - 6, y - 18, 24, pal::goldLight, pal::gold), line::normal);
        cairo_move_to(cr, headCx - 12, y - 6);
        cairo_line_to(cr, headCx + 12, y - 6);
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        break;
    case 3: // a medal on a ribbon
        circle(cr, headCx, y, 24);
        fillOutline(cr, pal::gold, line::normal);
        star(cr, headCx, y, 12, pal::goldLight, line::thin);
        break;
    case 4:
        snowflake(cr, headCx, y - 10, 20, pal::sky, 5);
        break;
    default:
        heart(cr, headCx, y - 12, 34, pal::red, line::normal);
        break;
    }
}

void drawEarring(cairo_t* cr, int n) {
    if (n == 1) { // small gold studs on the ear lobes
        for (double side : {-1.0, 1.0}) {
            circle(cr, headCx + side * 86, 236, 6);
            fillOutline(cr, pal::gold, line::thin);
        }
        return;
    }
    static const Rgb colours[4] = {pal::red, pal::white, pal::pine, pal::sky};
    const Rgb c = colours[(n - 2) % 4];
    // earmuffs: a band over the head and two fluffy muffs on the ears
    cairo_arc(cr, headCx, 222, 96, kPi * 1.05, kPi * 1.95);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    cairo_arc(cr, headCx, 222, 96, kPi * 1.05, kPi * 1.95);
    setColour(cr, c.darker(0.2));
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    for (double side : {-1.0, 1.0}) {
        circle(cr, headCx + side * 90, 222, 32);
        fillOutline(cr, radial(headCx + side * 82, 210, 40, c.lighter(0.3), c), line::thick);
        if (n == 3) snowflake(cr, headCx + side * 90, 222, 14, pal::sky, 3);
    }
}

void drawHeadwear(cairo_t* cr, int n) {
    const double brimY = 140;
    switch (n) {
    case 1: // a holly sprig in the hair
        for (double a : {-0.6, 0.6}) {
            cairo_save(cr);
            cairo_translate(cr, 220, 118);
            cairo_rotate(cr, a);
            ellipse(cr, 0, -16, 10, 20);
            fillOutline(cr, pal::pine, line::normal);
            cairo_restore(cr);
        }
        for (int i = 0; i < 3; ++i) {
            circle(cr, 212 + i * 9, 122 + (i % 2) * 6, 7);
            fillOutline(cr, pal::red, line::thin);
        }
        break;
    case 2:
    case 5: { // bobble beanie
        const Rgb c = n == 2 ? pal::red : pal::sky;
        cairo_arc(cr, headCx, brimY + 10, 92, kPi, 2 * kPi);
        cairo_close_path(cr);
        fillOutline(cr, n == 2 ? stripesFabric(c, pal::white, 30) : snowflakeFabric(c, pal::white, 40),
                    line::thick);
        roundedRect(cr, headCx - 98, brimY - 8, 196, 36, 16);
        fillOutline(cr, c.darker(0.15), line::normal);
        circle(cr, headCx, brimY - 92, 24);
        fillOutline(cr, pal::white, line::normal);
        break;
    }
    case 3: { // holiday hat with a white pompom hanging to the side
        cairo_move_to(cr, headCx - 94, brimY + 6);
        cairo_curve_to(cr, headCx - 80, brimY - 110, headCx + 60, brimY - 140, headCx + 120, brimY - 40);
        cairo_line_to(cr, headCx + 94, brimY + 6);
        cairo_close_path(cr);
        fillOutline(cr, vertical(brimY - 140, brimY, pal::red.lighter(0.1), pal::redDark), line::thick);
        roundedRect(cr, headCx - 104, brimY - 10, 208, 38, 19);
        fillOutline(cr, pal::white, line::normal);
        circle(cr, headCx + 122, brimY - 36, 22);
        fillOutline(cr, pal::white, line::normal);
        break;
    }
    case 4: // reindeer antlers on a headband
        cairo_arc(cr, headCx, 214, 92, kPi * 1.1, kPi * 1.9);
        setColour(cr, pal::wood.darker(0.3));
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, headCx + side * 50, 140);
            cairo_line_to(cr, headCx + side * 70, 40);
            cairo_move_to(cr, headCx + side * 62, 80);
            cairo_line_to(cr, headCx + side * 100, 50);
            cairo_move_to(cr, headCx + side * 68, 52);
            cairo_line_to(cr, headCx + side * 46, 20);
            cairo_set_line_width(cr, 20);
            setColour(cr, pal::ink);
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, 12);
            setColour(cr, pal::wood);
            cairo_stroke(cr);
        }
        break;
    case 6: // top hat with holly
        roundedRect(cr, headCx - 62, brimY - 130, 124, 130, 10);
        fillOutline(cr, vertical(brimY - 130, brimY, pal::ink.lighter(0.25), pal::ink), line::thick);
        roundedRect(cr, headCx - 62, brimY - 40, 124, 20, 4);
        fillOutline(cr, pal::red, line::thin);
        roundedRect(cr, headCx - 104, brimY - 8, 208, 22, 11);
        fillOutline(cr, pal::ink.lighter(0.15), line::normal);
        for (int i = 0; i < 3; ++i) {
            circle(cr, headCx + 30 + i * 9, brimY - 34 + (i % 2) * 6, 7);
            fillOutline(cr, pal::red, line::thin);
        }
        break;
    case 7: // a golden crown
        cairo_move_to(cr, headCx - 80, brimY);
        for (int i = 0; i <= 4; ++i) {
            cairo_line_to(cr, headCx - 80 + i * 40, brimY - 80);
            if (i < 4) cairo_line_to(cr, headCx - 60 + i * 40, brimY - 40);
        }
        cairo_line_to(cr, headCx + 80, brimY);
        cairo_close_path(cr);
        fillOutline(cr, vertical(brimY - 80, brimY, pal::goldLight, pal::gold), line::thick);
        for (int i = 0; i < 3; ++i) {
            circle(cr, headCx - 40 + i * 40, brimY - 22, 8);
            fillOutline(cr, i == 1 ? pal::red : pal::pine, line::thin);
        }
        break;
    case 8: { // elf hat
        cairo_move_to(cr, headCx - 96, brimY + 4);
        cairo_curve_to(cr, headCx - 40, brimY - 100, headCx + 40, brimY - 170, headCx + 110, brimY - 200);
        cairo_curve_to(cr, headCx + 70, brimY - 120, headCx + 90, brimY - 60, headCx + 96, brimY + 4);
        cairo_close_path(cr);
        fillOutline(cr, vertical(brimY - 200, brimY, pal::pineLight, pal::pine), line::thick);
        roundedRect(cr, headCx - 102, brimY - 10, 204, 32, 12);
        fillOutline(cr, pal::red, line::normal);
        circle(cr, headCx + 112, brimY - 200, 14);
        fillOutline(cr, pal::gold, line::normal);
        break;
    }
    default: { // trapper hat with fur flaps
        for (double side : {-1.0, 1.0}) {
            roundedRect(cr, headCx + side * 92 - 26, brimY, 52, 110, 24);
            fillOutline(cr, pal::white, line::normal);
        }
        cairo_arc(cr, headCx, brimY + 12, 96, kPi, 2 * kPi);
        cairo_close_path(cr);
        fillOutline(cr, vertical(brimY - 84, brimY, pal::wood.lighter(0.2), pal::wood), line::thick);
        roundedRect(cr, headCx - 104, brimY - 14, 208, 34, 17);
        fillOutline(cr, pal::white, line::normal);
        break;
    }
    }
}

void drawGlove(cairo_t* cr, int n) {
    static const Look looks[7] = {{pal::red, pal::white, 0},    {pal::pine, pal::white, 1},
                                  {pal::sky, pal::white, 2},    {pal::gold, pal::redDark, 0},
                                  {pal::violet, pal::white, 4}, {pal::wood, pal::candle, 0},
                                  {pal::ice, pal::red, 1}};
    const Look& l = looks[(n - 1) % 7];
    for (double side : {-1.0, 1.0}) {
        double x = 0, y = 0;
        handAt(side, bf::handAt, x, y);
        // thumb on the body side
        ellipse(cr, x - side * 18, y - 6, 10, 14);
        fillOutline(cr, l.base, line::normal);
        ellipse(cr, x, y + 4, 23, 28);
        fillOutline(cr, fabricOf(l, y - 24, y + 32), line::thick);
        roundedRect(cr, x - 24, y - 34, 48, 18, 8);
        fillOutline(cr, l.accent, line::normal);
    }
}

void drawScarf(cairo_t* cr, int n) {
    static const Look looks[7] = {{pal::red, pal::white, 1},         {pal::pine, pal::red, 1},
                                  {pal::gold, pal::redDark, 3},      {pal::sky, pal::white, 2},
                                  {pal::violet, pal::lilacLight, 1}, {pal::white, pal::red, 4},
                                  {pal::redDark, pal::gold, 0}};
    const Look& l = looks[(n - 1) % 7];
    // hanging end first, then the wrap around the neck
    cairo_save(cr);
    cairo_translate(cr, headCx + 30, 320);
    cairo_rotate(cr, -0.08);
    roundedRect(cr, -18, 0, 40, 130, 12);
    fillOutline(cr, fabricOf(l, 0, 130), line::normal);
    for (int i = 0; i < 5; ++i) { // fringe
        cairo_move_to(cr, -12 + i * 8, 130);
        cairo_line_to(cr, -12 + i * 8, 146);
    }
    setColour(cr, l.base.darker(0.2));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_restore(cr);
    roundedRect(cr, headCx - 56, 290, 112, 42, 20);
    fillOutline(cr, fabricOf(l, 290, 332), line::normal);
    ellipse(cr, headCx + 28, 322, 20, 16);
    fillOutline(cr, l.base.darker(0.08), line::normal);
}

// ---- [props] ----
void drawProp(cairo_t* cr, int n) {
    double x = 0, y = 0;
    handAt(1, bf::handAt, x, y);
    switch (n) {
    case 1: // candy cane
        cairo_move_to(cr, x, y + 100);
        cairo_line_to(cr, x, y - 100);
        cairo_arc(cr, x + 26, y - 100, 26, kPi, 2 * kPi);
        candyStripeStroke(cr, 22, 15, 14);
        break;
    case 2: // a present
        roundedRect(cr, x - 40, y - 20, 80, 70, 8);
        fillOutline(cr, pal::red, line::thick);
        roundedRect(cr, x - 8, y - 20, 16, 70, 2);
        fillOutline(cr, pal::gold, line::thin);
        bow(cr, x, y - 22, 22, pal::gold);
        break;
    case 3: // a lantern on a stick
        cairo_move_to(cr, x, y + 10);
        cairo_line_to(cr, x + 40, y - 120);
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, 13);
        cairo_stroke_preserve(cr);
        setColour(cr, pal::wood);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        roundedRect(cr, x + 18, y - 110, 50, 70, 10);
        fillOutline(cr, radial(x + 43, y - 75, 50, pal::candleLight, pal::candle), line::thick);
        sparkle(cr, x + 43, y - 75, 14, pal::white);
        break;
    case 4: // a mug of cocoa
        roundedRect(cr, x - 32, y - 46, 64, 70, 12);
        fillOutline(cr, pal::white, line::thick);
        roundedRect(cr, x - 28, y - 46, 56, 12, 6);
        fillOutline(cr, pal::wood, line::thin);
        for (int i = 0; i < 3; ++i) {
            circle(cr, x - 14 + i * 14, y - 48, 8);
            fillOutline(cr, pal::pinkLight, line::thin);
        }
        heart(cr, x, y - 6, 22, pal::red, line::thin);
        break;
    case 5: // a star wand
        cairo_move_to(cr, x, y + 40);
        cairo_line_to(cr, x + 20, y - 110);
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, 10);
        cairo_stroke_preserve(cr);
        setColour(cr, pal::goldLight);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        star(cr, x + 22, y - 126, 34, pal::gold, line::thick);
        sparkle(cr, x + 62, y - 150, 10, pal::white);
        break;
    case 6: // a gingerbread friend
        circle(cr, x + 4, y - 60, 24);
        fillOutline(cr, pal::wood, line::thick);
        roundedRect(cr, x - 26, y - 40, 60, 72, 20);
        fillOutline(cr, pal::wood, line::thick);
        for (double side : {-1.0, 1.0}) {
            circle(cr, x + 4 + side * 9, y - 64, 3.5);
            setColour(cr, pal::ink);
            cairo_fill(cr);
        }
        for (int i = 0; i < 2; ++i) {
            circle(cr, x + 4, y - 22 + i * 22, 5);
            fillOutline(cr, pal::red, line::thin);
        }
        break;
    default: // a little potted pine
        roundedRect(cr, x - 28, y - 10, 56, 50, 8);
        fillOutline(cr, pal::redDark, line::thick);
        cairo_move_to(cr, x, y - 150);
        cairo_line_to(cr, x + 50, y - 10);
        cairo_line_to(cr, x - 50, y - 10);
        cairo_close_path(cr);
        fillOutline(cr, vertical(y - 150, y - 10, pal::pineLight, pal::pine), line::thick);
        star(cr, x, y - 150, 16, pal::gold, line::normal);
        for (int i = 0; i < 4; ++i) {
            circle(cr, x - 24 + i * 16, y - 40 - (i % 2) * 40, 6);
            fillOutline(cr, i % 2 ? pal::gold : pal::red, line::thin);
        }
        break;
    }
}

void drawSunglasses(cairo_t* cr) {
    for (double side : {-1.0, 1.0}) {
        roundedRect(cr, headCx + side * 38 - 32, 186, 64, 42, 18);
        fillOutline(cr, vertical(186, 228, pal::night.lighter(0.3), pal::nightDeep), line::normal);
    }
    cairo_move_to(cr, headCx - 8, 198);
    cairo_line_to(cr, headCx + 8, 198);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void drawBracelet(cairo_t* cr) {
    double x = 0, y = 0;
    handAt(-1, 168, x, y);
    ellipse(cr, x, y, 24, 9);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    setColour(cr, pal::gold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void drawBag(cairo_t* cr) {
    cairo_move_to(cr, 262, 400);
    cairo_curve_to(cr, 280, 470, 300, 520, 300, 540);
    setColour(cr, pal::wood.darker(0.3));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    roundedRect(cr, 256, 520, 76, 90, 14);
    fillOutline(cr, vertical(520, 610, pal::wood.lighter(0.2), pal::wood), line::thick);
    roundedRect(cr, 256, 520, 76, 34, 12);
    fillOutline(cr, pal::wood.darker(0.15), line::normal);
    circle(cr, 294, 556, 6);
    fillOutline(cr, pal::gold, line::thin);
}
} // namespace

void drawItem(cairo_t* cr, Kind kind, int n) {
    n = n < 1 ? 1 : n;
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (kind) {
    case Kind::Top:
        drawTop(cr, n);
        break;
    case Kind::Trousers:
        drawTrousers(cr, n);
        break;
    case Kind::OnePiece:
        drawOnePiece(cr, n);
        break;
    case Kind::Coat:
        drawCoat(cr, n);
        break;
    case Kind::Necklace:
        drawNecklace(cr, n);
        break;
    case Kind::Earring:
        drawEarring(cr, n);
        break;
    case Kind::Headwear:
        drawHeadwear(cr, n);
        break;
    case Kind::Stockings:
        drawStockings(cr, n);
        break;
    case Kind::Shoe:
        drawShoe(cr, n);
        break;
    case Kind::Glove:
        drawGlove(cr, n);
        break;
    case Kind::Scarf:
        drawScarf(cr, n);
        break;
    case Kind::Prop:
        drawProp(cr, n);
        break;
    case Kind::Sunglasses:
        drawSunglasses(cr);
        break;
    case Kind::Bracelet:
        drawBracelet(cr);
        break;
    case Kind::Bag:
        drawBag(cr);
        break;
    }
    cairo_restore(cr);
    cairo_new_path(cr);
}

} // namespace content::art::wardrobe
