// The placing game: three shop pictures (a toy shop's shelves, a holiday tree, a sweet shop's counter),
// each with eight goods and their empty places, the icons of the goods for the strip, the strip's frame
// and buttons, and the layout "Json/game001.json" that holds it all with the shared status bar.
//
// The layout is 768 x 1363 points, so that a tall phone shows it whole; on a 3:4 screen the game moves
// the status bar and the strip's frame to the screen's edges, and the pictures sit between them.
#include "content/art/Canvas.h"
#include "content/art/Decor.h"
#include "content/art/Draw.h"
#include "content/art/Icons.h"
#include "content/art/Items.h"
#include "content/art/Scenery.h"
#include "content/core/Registry.h"
#include "content/jobs/Jobs.h"
#include "content/jobs/MiniGameShared.h"
#include "content/names/Game001Names.h"
#include "content/writers/Layout.h"

#include <cmath>
#include <functional>

namespace content {

namespace {
using namespace art;
using layout::Widget;
namespace gn = names::game001;
constexpr double kPi = 3.14159265358979323846;
constexpr int kGoodsSize = 120;
constexpr int kIconSize = 110;
constexpr double kPictureW = 720, kPictureH = 560;

// ---- [goods drawings] ----
// Each draws goods number n (1..24) centred on (c, c) of a picture `s` points across (y down).

void bauble(cairo_t* cr, double c, double s, const Rgb& colour, bool stripes) {
    const double r = s * 0.34;
    roundedRect(cr, c - s * 0.08, c - r - s * 0.12, s * 0.16, s * 0.12, 3);
    fillOutline(cr, pal::gold, line::thin);
    cairo_arc(cr, c, c + s * 0.04, r, 0, 2 * kPi);
    fillOutline(cr, radial(c - r / 3, c - r / 3, r * 1.5, colour.lighter(0.4), colour), line::normal);
    if (stripes) {
        cairo_save(cr);
        cairo_arc(cr, c, c + s * 0.04, r - 2, 0, 2 * kPi);
        cairo_clip(cr);
        for (double y : {-0.12, 0.12}) {
            cairo_rectangle(cr, c - r, c + s * (0.04 + y) - 5, 2 * r, 10);
            setColour(cr, pal::white);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    cairo_arc(cr, c - r * 0.4, c - r * 0.3, r * 0.16, 0, 2 * kPi);
    setColour(cr, pal::white.withAlpha(0.8));
    cairo_fill(cr);
}

void teddy(cairo_t* cr, double c, double s) {
    const Rgb fur = pal::wood.lighter(0.2);
    for (double side : {-1.0, 1.0}) {
        cairo_arc(cr, c + side * s * 0.22, c - s * 0.3, s * 0.1, 0, 2 * kPi);
        fillOutline(cr, fur, line::normal);
    }
    ellipse(cr, c, c + s * 0.2, s * 0.26, s * 0.24);
    fillOutline(cr, fur, line::normal);
    cairo_arc(cr, c, c - s * 0.14, s * 0.22, 0, 2 * kPi);
    fillOutline(cr, fur, line::normal);
    ellipse(cr, c, c - s * 0.08, s * 0.09, s * 0.07);
    fillOutline(cr, fur.lighter(0.5), line::thin);
    for (double side : {-1.0, 1.0}) {
        cairo_arc(cr, c + side * s * 0.08, c - s * 0.18, s * 0.025, 0, 2 * kPi);
        setColour(cr, pal::ink);
        cairo_fill(cr);
    }
    bow(cr, c, c + s * 0.02, s * 0.12, pal::red);
}

void drum(cairo_t* cr, double c, double s) {
    const double w = s * 0.6, h = s * 0.44, top = c - h / 2;
    cairo_rectangle(cr, c - w / 2, top, w, h);
    fillOutline(cr, pal::red, line::normal);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, c - w / 2 + i * w / 3, top + 6);
        cairo_line_to(cr, c - w / 2 + (i + 0.5) * w / 3, top + h - 6);
    }
    setColour(cr, pal::goldLight);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    ellipse(cr, c, top, w / 2, s * 0.09);
    fillOutline(cr, pal::ice, line::normal);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, c + side * s * 0.05, top - s * 0.02);
        cairo_line_to(cr, c + side * s * 0.3, top - s * 0.3);
    }
    setColour(cr, pal::wood);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void spinningTop(cairo_t* cr, double c, double s) {
    cairo_move_to(cr, c - s * 0.34, c - s * 0.05);
    cairo_curve_to(cr, c - s * 0.3, c + s * 0.2, c - s * 0.1, c + s * 0.32, c, c + s * 0.4);
    cairo_curve_to(cr, c + s * 0.1, c + s * 0.32, c + s * 0.3, c + s * 0.2, c + s * 0.34, c - s * 0.05);
    cairo_curve_to(cr, c + s * 0.2, c - s * 0.2, c - s * 0.2, c - s * 0.2, c - s * 0.34, c - s * 0.05);
    fillOutline(cr, vertical(c - s * 0.2, c + s * 0.4, pal::sky, pal::violet), line::normal);
    cairo_move_to(cr, c - s * 0.3, c + s * 0.04);
    cairo_line_to(cr, c + s * 0.3, c + s * 0.04);
    setColour(cr, pal::candle);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    roundedRect(cr, c - s * 0.04, c - s * 0.38, s * 0.08, s * 0.22, 3);
    fillOutline(cr, pal::red, line::thin);
}

void candyCane(cairo_t* cr, double c, double s) {
    cairo_new_path(cr);
    cairo_arc(cr, c - s * 0.04, c - s * 0.2, s * 0.16, kPi, 2 * kPi);
    cairo_line_to(cr, c + s * 0.12, c + s * 0.38);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, s * 0.16);
    cairo_stroke_preserve(cr);
    setColour(cr, pal::white);
    cairo_set_line_width(cr, s * 0.12);
    cairo_stroke_preserve(cr);
    const double dash[] = {s * 0.07, s * 0.07};
    cairo_set_dash(cr, dash, 2, 0);
    setColour(cr, pal::red);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void bell(cairo_t* cr, double c, double s) {
    cairo_move_to(cr, c - s * 0.34, c + s * 0.22);
    cairo_curve_to(cr, c - s * 0.22, c + s * 0.1, c - s * 0.26, c - s * 0.3, c, c - s * 0.3);
    cairo_curve_to(cr, c + s * 0.26, c - s * 0.3, c + s * 0.22, c + s * 0.1, c + s * 0.34, c + s * 0.22);
    cairo_close_path(cr);
    fillOutline(cr, radial(c - s * 0.1, c - s * 0.1, s * 0.5, pal::goldLight, pal::gold), line::normal);
    cairo_arc(cr, c, c + s * 0.28, s * 0.07, 0, 2 * kPi);
    fillOutline(cr, pal::goldDark, line::thin);
    bow(cr, c, c - s * 0.32, s * 0.14, pal::red);
    berries(cr, c + s * 0.18, c - s * 0.3, s * 0.04);
}

void gingerbread(cairo_t* cr, double c, double s) {
    const Rgb dough = hex(0xc98a4b);
    cairo_arc(cr, c, c - s * 0.24, s * 0.14, 0, 2 * kPi);
    fillOutline(cr, dough, line::normal);
    roundedRect(cr, c - s * 0.36, c - s * 0.12, s * 0.72, s * 0.16, s * 0.08);
    fillOutline(cr, dough, line::normal);
    roundedRect(cr, c - s * 0.16, c - s * 0.14, s * 0.32, s * 0.34, s * 0.1);
    fillOutline(cr, dough, line::normal);
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, c + side * s * 0.12, c + s * 0.26);
        cairo_rotate(cr, side * 0.35);
        roundedRect(cr, -s * 0.08, -s * 0.1, s * 0.16, s * 0.26, s * 0.08);
        fillOutline(cr, dough, line::normal);
        cairo_restore(cr);
    }
    for (double y : {-0.04, 0.06}) {
        cairo_arc(cr, c, c + s * y, s * 0.03, 0, 2 * kPi);
        setColour(cr, pal::red);
        cairo_fill(cr);
    }
    for (double side : {-1.0, 1.0}) {
        cairo_arc(cr, c + side * s * 0.05, c - s * 0.27, s * 0.02, 0, 2 * kPi);
        setColour(cr, pal::ink);
        cairo_fill(cr);
    }
}

void cupcake(cairo_t* cr, double c, double s) {
    cairo_move_to(cr, c - s * 0.28, c);
    cairo_line_to(cr, c - s * 0.2, c + s * 0.36);
    cairo_line_to(cr, c + s * 0.2, c + s * 0.36);
    cairo_line_to(cr, c + s * 0.28, c);
    cairo_close_path(cr);
    fillOutline(cr, stripesFabric(pal::sky, pal::white, 14), line::normal);
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, c + (i - 1) * s * 0.16, c - s * 0.04 - (i == 1 ? s * 0.08 : 0), s * 0.16, 0, 2 * kPi);
        fillOutline(cr, pal::pinkLight, line::normal);
    }
    cairo_arc(cr, c, c - s * 0.3, s * 0.07, 0, 2 * kPi);
    fillOutline(cr, pal::red, line::thin);
}

void cookie(cairo_t* cr, double c, double s) {
    cairo_arc(cr, c, c, s * 0.34, 0, 2 * kPi);
    fillOutline(cr, radial(c - 10, c - 10, s * 0.5, hex(0xf0c27a), hex(0xd39a52)), line::normal);
    const double chips[][2] = {{-0.14, -0.1}, {0.12, -0.16}, {0.16, 0.1}, {-0.08, 0.16}, {0.0, 0.0}};
    for (const auto& p : chips) {
        cairo_arc(cr, c + p[0] * s, c + p[1] * s, s * 0.04, 0, 2 * kPi);
        setColour(cr, hex(0x6b3f22));
        cairo_fill(cr);
    }
}

void wrappedCandy(cairo_t* cr, double c, double s) {
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, c + side * s * 0.16, c);
        cairo_line_to(cr, c + side * s * 0.42, c - s * 0.18);
        cairo_line_to(cr, c + side * s * 0.42, c + s * 0.18);
        cairo_close_path(cr);
        fillOutline(cr, pal::violet.lighter(0.3), line::normal);
    }
    ellipse(cr, c, c, s * 0.22, s * 0.18);
    fillOutline(cr, stripesFabric(pal::violet, pal::pinkLight, 12), line::normal);
}

void lollipop(cairo_t* cr, double c, double s) {
    roundedRect(cr, c - s * 0.03, c, s * 0.06, s * 0.44, 3);
    fillOutline(cr, pal::white, line::thin);
    cairo_arc(cr, c, c - s * 0.12, s * 0.26, 0, 2 * kPi);
    fillOutline(cr, pal::pink, line::normal);
    cairo_new_path(cr);
    for (double a = 0; a < 5 * kPi; a += 0.2) {
        const double r = s * 0.24 * a / (5 * kPi);
        cairo_line_to(cr, c + std::cos(a) * r, c - s * 0.12 + std::sin(a) * r);
    }
    setColour(cr, pal::white);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void donut(cairo_t* cr, double c, double s) {
    cairo_arc(cr, c, c, s * 0.36, 0, 2 * kPi);
    fillOutline(cr, hex(0xe6b173), line::normal);
    cairo_arc(cr, c, c - 2, s * 0.3, 0, 2 * kPi);
    fillOutline(cr, pal::pink, line::thin);
    cairo_arc(cr, c, c, s * 0.11, 0, 2 * kPi);
    fillOutline(cr, pal::ice, line::normal);
    Rng rng(7);
    for (int i = 0; i < 10; ++i) {
        const double a = rng.uniform(0, 2 * kPi), r = rng.uniform(s * 0.16, s * 0.27);
        roundedRect(cr, c + std::cos(a) * r - 4, c + std::sin(a) * r - 2, 8, 4, 2);
        setColour(cr, i % 2 ? pal::sky : pal::candle);
        cairo_fill(cr);
    }
}

void cakeSlice(cairo_t* cr, double c, double s) {
    cairo_move_to(cr, c - s * 0.36, c + s * 0.3);
    cairo_line_to(cr, c + s * 0.36, c + s * 0.3);
    cairo_line_to(cr, c + s * 0.36, c - s * 0.04);
    cairo_line_to(cr, c - s * 0.36, c - s * 0.2);
    cairo_close_path(cr);
    fillOutline(cr, hex(0xf7e1b5), line::normal);
    cairo_rectangle(cr, c - s * 0.36, c + s * 0.06, s * 0.72, s * 0.07);
    setColour(cr, pal::berry);
    cairo_fill(cr);
    cairo_move_to(cr, c - s * 0.38, c - s * 0.2);
    cairo_line_to(cr, c + s * 0.38, c - s * 0.04);
    setColour(cr, pal::white);
    cairo_set_line_width(cr, 10);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    berries(cr, c + s * 0.18, c - s * 0.18, s * 0.05);
}

void cocoa(cairo_t* cr, double c, double s) {
    cairo_new_path(cr);
    cairo_arc(cr, c + s * 0.28, c + s * 0.05, s * 0.12, -kPi / 2, kPi / 2);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, 12);
    cairo_stroke_preserve(cr);
    setColour(cr, pal::red);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    roundedRect(cr, c - s * 0.3, c - s * 0.16, s * 0.56, s * 0.48, s * 0.1);
    fillOutline(cr, snowflakeFabric(pal::red, pal::white, 26), line::normal);
    ellipse(cr, c - s * 0.02, c - s * 0.16, s * 0.28, s * 0.06);
    fillOutline(cr, hex(0x7a4a2a), line::thin);
    for (double dx : {-0.1, 0.1}) {
        cairo_arc(cr, c + dx * s, c - s * 0.2, s * 0.07, 0, 2 * kPi);
        fillOutline(cr, pal::white, line::thin);
    }
}

void ball(cairo_t* cr, double c, double s) {
    const double r = s * 0.36;
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    fillOutline(cr, pal::candle, line::normal);
    cairo_save(cr);
    cairo_arc(cr, c, c, r - 2, 0, 2 * kPi);
    cairo_clip(cr);
    cairo_move_to(cr, c - r, c - r * 0.2);
    cairo_curve_to(cr, c - r * 0.3, c + r * 0.3, c + r * 0.3, c - r * 0.7, c + r, c - r * 0.2);
    cairo_line_to(cr, c + r, c + r * 0.3);
    cairo_curve_to(cr, c + r * 0.3, c - r * 0.2, c - r * 0.3, c + r * 0.8, c - r, c + r * 0.3);
    cairo_close_path(cr);
    setColour(cr, pal::red);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, line::normal);
    cairo_stroke(cr);
    cairo_arc(cr, c - r * 0.4, c - r * 0.45, r * 0.14, 0, 2 * kPi);
    setColour(cr, pal::white.withAlpha(0.8));
    cairo_fill(cr);
}

void drawGoods(cairo_t* cr, int n, double s) {
    const double c = s / 2;
    switch (n) {
    case 1:
        present(cr, c - s * 0.32, c - s * 0.22, s * 0.64, s * 0.56, pal::red, pal::gold);
        bow(cr, c, c - s * 0.24, s * 0.16, pal::gold);
        break;
    case 2:
        teddy(cr, c, s);
        break;
    case 3:
        ball(cr, c, s);
        break;
    case 4:
        drum(cr, c, s);
        break;
    case 5:
        star(cr, c, c + s * 0.03, s * 0.38, pal::gold, line::normal);
        sparkle(cr, c + s * 0.3, c - s * 0.32, s * 0.08, pal::white);
        break;
    case 6:
        drawItem(cr, Item::Boots, c, c, s * 0.8);
        break;
    case 7:
        drawItem(cr, Item::Dress, c, c, s * 0.8);
        break;
    case 8:
        spinningTop(cr, c, s);
        break;
    case 9:
        bauble(cr, c, s, pal::red, false);
        break;
    case 10:
        bauble(cr, c, s, pal::sky.darker(0.1), true);
        break;
    case 11:
        star(cr, c, c + s * 0.03, s * 0.36, pal::goldLight, line::normal);
        break;
    case 12:
        candyCane(cr, c, s);
        break;
    case 13:
        bell(cr, c, s);
        break;
    case 14:
        snowflake(cr, c, c, s * 0.36, pal::sky.darker(0.25), 8);
        break;
    case 15:
        heart(cr, c, c + s * 0.04, s * 0.66, pal::pink, line::normal);
        break;
    case 16:
        gingerbread(cr, c, s);
        break;
    case 17:
        cupcake(cr, c, s);
        break;
    case 18:
        cookie(cr, c, s);
        break;
    case 19:
        wrappedCandy(cr, c, s);
        break;
    case 20:
        lollipop(cr, c, s);
        break;
    case 21:
        donut(cr, c, s);
        break;
    case 22:
        cakeSlice(cr, c, s);
        break;
    case 23:
        drawItem(cr, Item::House, c, c, s * 0.8);
        break;
    default:
        cocoa(cr, c, s);
        break;
    }
}

// The empty place: the goods' own shape as a pale glassy silhouette with a dashed ring around it.
Canvas guidePicture(int n) {
    Canvas canvas(kGoodsSize, kGoodsSize);
    cairo_t* cr = canvas.cr();
    const double c = kGoodsSize / 2.0;
    cairo_arc(cr, c, c, c - 6, 0, 2 * kPi);
    setColour(cr, pal::white.withAlpha(0.35));
    cairo_fill_preserve(cr);
    const double dash[] = {9, 7};
    cairo_set_dash(cr, dash, 2, 0);
    setColour(cr, pal::violet.withAlpha(0.9));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_push_group(cr);
    drawGoods(cr, n, kGoodsSize);
    cairo_pattern_t* shape = cairo_pop_group(cr);
    setColour(cr, pal::violet.withAlpha(0.35));
    cairo_mask(cr, shape);
    cairo_pattern_destroy(shape);
    return canvas;
}

// ---- [pictures] ----

void toyShop(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, vertical(0, h, pal::lilacLight, pal::pinkLight).get());
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, dotsFabric(pal::white.withAlpha(0), pal::white.withAlpha(0.35), 34).get());
    cairo_fill(cr);
    for (double y : {h - 60, h - 240, h - 420}) {
        roundedRect(cr, 10, y, w - 20, 26, 8);
        fillOutline(cr, vertical(y, y + 26, pal::wood.lighter(0.2), pal::wood), line::normal);
        cairo_rectangle(cr, 20, y + 26, w - 40, 8);
        setColour(cr, pal::ink.withAlpha(0.15));
        cairo_fill(cr);
    }
    stringLights(cr, 10, 16, w - 10, 16, 26, 14, 5);
}

void treeRoom(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, vertical(0, h, pal::night, pal::violet).get());
    cairo_fill(cr);
    snowfall(cr, w, h, 60, 17, 4);
    snowHills(cr, w, h, h - 50, 18);
    pineTree(cr, w / 2, h - 20, h - 40, false, 3);
    star(cr, w / 2, 34, 30, pal::gold, line::normal);
}

void sweetShop(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, stripesFabric(pal::pinkLight, pal::white, 40).get());
    cairo_fill(cr);
    // an awning along the top
    for (int i = 0; i < 9; ++i) {
        cairo_move_to(cr, i * w / 9, 0);
        cairo_line_to(cr, (i + 1) * w / 9, 0);
        cairo_line_to(cr, (i + 1) * w / 9, 36);
        cairo_arc(cr, (i + 0.5) * w / 9, 36, w / 18, 0, kPi);
        cairo_close_path(cr);
        fillOutline(cr, i % 2 ? pal::white : pal::red, line::thin);
    }
    for (double y : {h - 70, h - 290}) {
        roundedRect(cr, 10, y, w - 20, 30, 10);
        fillOutline(cr, vertical(y, y + 30, pal::ice, pal::sky), line::normal);
    }
}

struct PictureSpec {
    std::function<void(cairo_t*, double, double)> background;
    double places[gn::kGoodsPerPicture][2]; // centres in the picture, y up
};

const PictureSpec& pictureSpec(int picture) {
    static const PictureSpec specs[gn::kPictures] = {
        {toyShop,
         {{130, 130}, {360, 130}, {590, 130}, {130, 310}, {360, 310}, {590, 310}, {245, 490}, {475, 490}}},
        {treeRoom,
         {{360, 430}, {285, 315}, {435, 315}, {210, 195}, {360, 195}, {510, 195}, {270, 75}, {450, 75}}},
        {sweetShop,
         {{110, 140}, {280, 140}, {450, 140}, {620, 140}, {110, 360}, {280, 360}, {450, 360}, {620, 360}}},
    };
    return specs[(picture - 1) % gn::kPictures];
}

Widget buildPicture(Output& out, int picture) {
    const PictureSpec& spec = pictureSpec(picture);
    Pic bg = paint(out, names::numbered("games/game001/bg/", picture, ".png"), static_cast<int>(kPictureW),
                   static_cast<int>(kPictureH), [&](cairo_t* cr) {
                       spec.background(cr, kPictureW, kPictureH);
                       roundedRect(cr, 3, 3, kPictureW - 6, kPictureH - 6, 28);
                       setColour(cr, pal::ink);
                       cairo_set_line_width(cr, line::thick);
                       cairo_stroke(cr);
                   });
    Widget group = Widget::panel(gn::picture(picture), kPictureW, kPictureH);
    group.add(Widget::image(names::numbered("shelf", picture), bg).at(kPictureW / 2, kPictureH / 2));
    for (int i = 1; i <= gn::kGoodsPerPicture; ++i) {
        const int n = (picture - 1) * gn::kGoodsPerPicture + i;
        const std::string key = gn::goods(picture, i);
        const std::string number = names::numbered("", n);
        Pic goods = paint(out, "games/game001/goods/" + number + ".png", kGoodsSize, kGoodsSize,
                          [n](cairo_t* cr) { drawGoods(cr, n, kGoodsSize); });
        Pic guide = save(out, "games/game001/guide/" + number + ".png", guidePicture(n));
        paint(out, gn::iconOf(key), kIconSize, kIconSize, [n](cairo_t* cr) {
            roundedRect(cr, 4, 6, kIconSize - 8, kIconSize - 8, 22);
            setColour(cr, pal::ink.withAlpha(0.25));
            cairo_fill(cr);
            roundedRect(cr, 4, 3, kIconSize - 8, kIconSize - 8, 22);
            fillOutline(cr, vertical(3, kIconSize - 5, pal::white, pal::ice), line::normal);
            cairo_translate(cr, 9, 8);
            cairo_scale(cr, (kIconSize - 18.0) / kGoodsSize, (kIconSize - 18.0) / kGoodsSize);
            drawGoods(cr, n, kGoodsSize);
        });
        const double x = spec.places[i - 1][0], y = spec.places[i - 1][1];
        group.add(Widget::image(gn::guide(key), guide).at(x, y).z(1));
        group.add(Widget::image(key, goods).at(x, y).z(2));
    }
    return group;
}

void game001(Output& out) {
    const double w = gn::kLayoutWidth, h = gn::kLayoutHeight;
    Pic bg =
        paint(out, "games/game001/bg.png", static_cast<int>(w), static_cast<int>(h), [w, h](cairo_t* cr) {
            nightSky(cr, w, h, 41);
            snowHills(cr, w, h, h * 0.82, 42);
        });
    Pic frame = paint(out, "games/game001/frame001.png", 768, 300, [](cairo_t* cr) {
        roundedRect(cr, -20, 8, 808, 320, 40);
        fillOutline(cr, vertical(8, 300, pal::wood.lighter(0.25), pal::wood.darker(0.1)), line::thick);
        snowCapLine(cr, 0, 768, 8, 22, 43);
        stringLights(cr, 0, 40, 768, 40, 12, 12, 44);
    });
    Pic tray = paint(out, "games/game001/frame002.png", 700, 230, [](cairo_t* cr) {
        roundedRect(cr, 4, 4, 692, 240, 36);
        fillOutline(cr, vertical(4, 230, pal::ice.withAlpha(0.95), pal::lilacLight), line::normal);
    });
    Pic left =
        save(out, "games/game001/button_left.png", roundButton(Icon::Back, pal::candle.darker(0.1), 64));
    Pic right =
        save(out, "games/game001/button_right.png", roundButton(Icon::Next, pal::candle.darker(0.1), 64));

    layout::Document doc(Widget::panel("root", w, h));
    Widget& root = doc.root();
    root.add(Widget::image("bg", bg).at(w / 2, h / 2));
    for (int p = 1; p <= gn::kPictures; ++p)
        root.add(
            buildPicture(out, p).anchor(0, 0).at(w / 2 - kPictureW / 2, 770 - kPictureH / 2).z(2).hidden());
    root.add(Widget::image(gn::kFrameBottom, frame).at(w / 2, 150).z(3));
    root.add(Widget::image(gn::kFrameTop, tray).at(w / 2, 125).z(4));
    root.add(Widget::button(gn::kLeft, left).at(34, 150).z(5));
    root.add(Widget::button(gn::kRight, right).at(w - 34, 150).z(5));
    Widget& sample =
        root.add(Widget::panel(gn::kIconGroup, kIconSize, kIconSize).anchor(0, 0).at(w / 2, 150).hidden());
    sample.add(Widget::image(gn::kIconSize, {gn::iconOf(gn::goods(1, 1)), kIconSize, kIconSize})
                   .at(kIconSize / 2.0, kIconSize / 2.0));
    minigame::addStatusBar(out, root, w / 2, h - minigame::kStatusBarHeight / 2 - 10);
    layout::write(out, gn::kLayout, doc);
}

} // namespace

void addGame001Jobs(Registry& r) {
    r.add("game001/layout", game001);
}

} // namespace content
