// The colour-pouring game: a cosy juice bar on a snowy evening. Three colour bottles along the top, the
// measuring glass on the left, the big glass with its three layers on the right, the bin in the corner,
// the recipe card with the three example glasses, the hints and the "Go!" of the start.
//
// Every liquid is drawn in the colour the game tints the cup with, so the layers, the measuring glass
// and the cup's stream agree. Liquids stand on their lower edge (anchor (0.5, 0)) so that a layer rises
// when the game scales it up from 0.
#include "content/art/Canvas.h"
#include "content/art/Draw.h"
#include "content/art/Icons.h"
#include "content/art/Scenery.h"
#include "content/art/Text.h"
#include "content/core/Registry.h"
#include "content/jobs/Jobs.h"
#include "content/jobs/MiniGameShared.h"
#include "content/names/Game002Names.h"
#include "content/writers/Layout.h"

#include <cmath>

namespace content {

namespace {
using namespace art;
using layout::Widget;
namespace gn = names::game002;
// Paints the pictures of a pouring game and writes the layout that places them, all in one run of
// game002. The picture functions draw with cairo, y down, and hand back a Pic; game002 builds
// widgets from these, with positions that count upward. The size constants link the two: liquids,
// glass marks and widget positions are computed from the same numbers, so a change to one reaches
// the others. The two glasses come as a back and a front picture so that liquids can lie between
// them. The document is written last, once the whole widget tree stands.
constexpr double kPi = 3.14159265358979323846;

// The liquid colours by colour number (1..6), as the game tints them.
Rgb liquidColour(int n) {
    // Slot 0 is white and catches numbers outside 1 to 6, so the index stays within the seven
    // entries: liquidColour(0) and liquidColour(9) both give white.
    static const Rgb colours[7] = {pal::white,
                                   {255 / 255.0, 211 / 255.0, 93 / 255.0, 1},
                                   {97 / 255.0, 127 / 255.0, 255 / 255.0, 1},
                                   {248 / 255.0, 80 / 255.0, 80 / 255.0, 1},
                                   {175 / 255.0, 120 / 255.0, 253 / 255.0, 1},
                                   {186 / 255.0, 246 / 255.0, 149 / 255.0, 1},
                                   {250 / 255.0, 186 / 255.0, 123 / 255.0, 1}};
    return colours[n < 1 || n > 6 ? 0 : n];
}

// ---- geometry shared by the layout and the pictures ----
constexpr double kSmallW = 124, kSmallFull = 140;  // the measuring glass's liquid box
// Slightly narrower than the glass: centred on x 540 the layers span 424 to 656, while the foot of
// the straight walls spans 420 to 660. Widening the layers by more than 8 would push them through
// the glass.
constexpr double kBigW = 232;                      // the big glass's layers
// The heights add up to 247 and have to stay within the 250 high mask painted in masks(). Stacked
// from kBigBottom, 150, the layers end at 255, 332 and 397.
constexpr double kLayerH[3] = {105, 77, 65};       // as high as each layer rises
constexpr double kBigX = 540, kBigBottom = 150;    // the big glass's inner bottom
constexpr double kMeasureX = 180, kMeasureY = 430; // centre of the measuring glass
constexpr double kMeasureW = 190, kMeasureH = 240; // its pictures
// Puts the foot of the liquid at y 204 of the 240 high picture, where the straight walls turn into
// the rounded bottom. A full liquid ends at 36 + 140 = 176 from below, which is y 64 in the
// picture.
constexpr double kLiquidBottom = 36;               // in the measuring glass's pictures, from below

// Paints from back to front, because later fills cover earlier ones: wall, stripes, window,
// lights, counter. The counter's edge at y 770 corresponds to layout y 254.
Pic background(Output& out) {
    return paint(out, "games/game002/bg.png", 768, 1024, [](cairo_t* cr) {
        // a warm wall with a window onto the snowy night
        cairo_rectangle(cr, 0, 0, 768, 1024);
        // The pattern is a temporary that goes away at the end of the statement. That is fine for
        // cairo, which takes its own reference to the source pattern.
        cairo_set_source(cr, vertical(0, 1024, pal::pinkLight, pal::candleLight).get());
        cairo_fill(cr);
        for (int i = 0; i < 9; ++i) { // soft wallpaper stripes
            cairo_rectangle(cr, i * 96 + 30, 0, 36, 760);
            setColour(cr, pal::white.withAlpha(0.25));
            cairo_fill(cr);
        }
        // The sky and the hills are drawn across the page and cut to the window by the clip. Save
        // and restore enclose the clip; without them the frame, the lights and the counter would
        // be cut to the window too.
        cairo_save(cr);
        roundedRect(cr, 250, 250, 480, 300, 30);
        cairo_clip(cr);
        nightSky(cr, 768, 600, 21);
        snowHills(cr, 768, 560, 470, 22);
        pineTree(cr, 320, 540, 150, true, 3);
        pineTree(cr, 660, 545, 120, true, 4);
        cairo_restore(cr);
        // cairo_clip uses up the path, so the window's shape is built again for the frame. The
        // first stroke keeps the path for the second: 16 of wood, then 4 of ink along its middle,
        // which leaves 6 of wood on either side.
        roundedRect(cr, 250, 250, 480, 300, 30);
        cairo_set_line_width(cr, 16);
        setColour(cr, pal::wood);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 4);
        setColour(cr, pal::ink);
        cairo_stroke(cr);
        // The bars cross in the middle of the window: 250 + 480 / 2 = 490 and 250 + 300 / 2 = 400.
        // They need new numbers when the window moves.
        cairo_move_to(cr, 490, 250);
        cairo_line_to(cr, 490, 550);
        cairo_move_to(cr, 250, 400);
        cairo_line_to(cr, 730, 400);
        cairo_set_line_width(cr, 10);
        setColour(cr, pal::wood);
        cairo_stroke(cr);
        stringLights(cr, 20, 150, 748, 150, 40, 14, 5);
        // the counter
        cairo_rectangle(cr, 0, 780, 768, 244);
        cairo_set_source(cr, vertical(780, 1024, pal::wood.lighter(0.25), pal::wood.darker(0.25)).get());
        cairo_fill(cr);
        cairo_rectangle(cr, 0, 770, 768, 26);
        fillOutline(cr, pal::wood.lighter(0.45), line::normal);
        for (int i = 0; i < 12; ++i)
            snowflake(cr, 40 + i * 66, 900 + (i % 2) * 50, 10, pal::white.withAlpha(0.35));
    });
}

// A round flask of colour with a cork and a label star.
Pic bottle(Output& out, int n) {
    return paint(out, names::numbered("games/game002/water_", n, ".png"), 130, 150, [n](cairo_t* cr) {
        const Rgb c = liquidColour(n);
        softShadow(cr, 65, 142, 50, 7);
        cairo_new_path(cr);
        cairo_move_to(cr, 50, 18);
        cairo_line_to(cr, 50, 48);
        cairo_curve_to(cr, 8, 62, 6, 140, 65, 140);
        cairo_curve_to(cr, 124, 140, 122, 62, 80, 48);
        cairo_line_to(cr, 80, 18);
        cairo_close_path(cr);
        fillOutline(cr, pal::ice.withAlpha(0.6), line::thick);
        cairo_save(cr);
        // The flask's outline once more, now as a clip. The liquid is a plain rectangle from y 70
        // to 150 and gets its round belly from this path, so both tracings have to change together
        // or the liquid leaves the glass.
        cairo_move_to(cr, 50, 18);
        cairo_line_to(cr, 50, 48);
        cairo_curve_to(cr, 8, 62, 6, 140, 65, 140);
        cairo_curve_to(cr, 124, 140, 122, 62, 80, 48);
        cairo_line_to(cr, 80, 18);
        cairo_close_path(cr);
        cairo_clip(cr);
        cairo_rectangle(cr, 0, 70, 130, 80);
        cairo_set_source(cr, vertical(70, 140, c.lighter(0.2), c.darker(0.15)).get());
        cairo_fill(cr);
        // A lighter ellipse over the straight top edge of the rectangle turns it into a surface
        // seen slightly from above.
        ellipse(cr, 65, 72, 50, 8);
        setColour(cr, c.lighter(0.4));
        cairo_fill(cr);
        // Ends the clip before the cork is drawn. The cork starts at y 4 and the flask at y 18, so
        // its upper part would otherwise be cut away.
        cairo_restore(cr);
        roundedRect(cr, 44, 4, 42, 22, 6);
        fillOutline(cr, pal::wood, line::normal);
        star(cr, 65, 108, 14, pal::white.withAlpha(0.9), 2);
        cairo_move_to(cr, 30, 90);
        cairo_curve_to(cr, 26, 104, 30, 118, 38, 124);
        cairo_set_line_width(cr, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColour(cr, pal::white.withAlpha(0.7));
        cairo_stroke(cr);
    });
}

// A fat arrow pointing down, for the hints.
Pic arrow(Output& out, const std::string& path, const Rgb& colour) {
    // The shape is mirrored about x 38, the middle of the picture, and its tip is at y 84. A
    // widget centred on some x therefore points at exactly that x.
    return paint(out, path, 76, 90, [colour](cairo_t* cr) {
        cairo_new_path(cr);
        cairo_move_to(cr, 24, 6);
        cairo_line_to(cr, 52, 6);
        cairo_line_to(cr, 52, 44);
        cairo_line_to(cr, 70, 44);
        cairo_line_to(cr, 38, 84);
        cairo_line_to(cr, 6, 44);
        cairo_line_to(cr, 24, 44);
        cairo_close_path(cr);
        fillOutline(cr, vertical(6, 84, colour.lighter(0.35), colour), line::thick);
    });
}

// Both parts of the measuring glass: the back (a pale glass) and the front (rim, marks, shine).
void measuringGlassPictures(Output& out, Pic& base, Pic& top, Pic& marks) {
    // One outline for both pictures, so that the fill of the back and the ink line of the front
    // meet when the two are stacked. It just leaves a path; the caller fills or strokes it.
    auto body = [](cairo_t* cr) {
        cairo_new_path(cr);
        cairo_move_to(cr, 22, 20);
        cairo_line_to(cr, 30, 204);
        cairo_curve_to(cr, 31, 222, 44, 226, 60, 226);
        cairo_line_to(cr, 130, 226);
        cairo_curve_to(cr, 146, 226, 159, 222, 160, 204);
        cairo_line_to(cr, 168, 20);
        cairo_close_path(cr);
    };
    base = paint(out, "games/game002/measuringbase.png", int(kMeasureW), int(kMeasureH), [&](cairo_t* cr) {
        body(cr);
        setColour(cr, pal::ice.withAlpha(0.55));
        cairo_fill(cr);
    });
    top = paint(out, "games/game002/measuringtop.png", int(kMeasureW), int(kMeasureH), [&](cairo_t* cr) {
        body(cr);
        cairo_set_line_width(cr, line::thick);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColour(cr, pal::ink);
        cairo_stroke(cr);
        // The rim runs from 95 - 73 = 22 to 95 + 73 = 168, the two upper corners of the outline.
        // The fill keeps the path because the ink line needs it again.
        ellipse(cr, 95, 20, 73, 9);
        setColour(cr, pal::white.withAlpha(0.5));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 4);
        setColour(cr, pal::ink);
        cairo_stroke(cr);
        cairo_move_to(cr, 146, 40);
        cairo_line_to(cr, 140, 196);
        cairo_set_line_width(cr, 8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColour(cr, pal::white.withAlpha(0.75));
        cairo_stroke(cr);
    });
    marks = paint(out, "games/game002/measuring_s.png", int(kMeasureW), int(kMeasureH), [](cairo_t* cr) {
        for (int i = 1; i <= 4; ++i) {
            // Divides the full liquid height into quarters, counted up from the liquid's foot: 240
            // - 36 - i * 35 gives y 169, 134, 99 and 64. The longer lines are the even ones, half
            // and full, and they match the tops of the half and full liquids placed in game002.
            double y = kMeasureH - kLiquidBottom - i * kSmallFull / 4;
            cairo_move_to(cr, 44, y);
            cairo_line_to(cr, i % 2 ? 64 : 76, y);
        }
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColour(cr, pal::ink.withAlpha(0.6));
        cairo_stroke(cr);
    });
}

// A band of liquid `h` high, with a rounded bottom when it lies on the glass's floor.
Pic liquidBand(Output& out, const std::string& path, double w, double h, const Rgb& c, bool floor) {
    // The picture size is cut to whole pixels while the drawing uses w and h as they are, so a
    // fractional size would lose part of its edge. The heights passed by game002 are whole: 140,
    // 70, 105, 77 and 65.
    return paint(out, path, int(w), int(h), [=](cairo_t* cr) {
        if (floor) {
            // Starts 20 above the picture so that the upper corners, with their radius of 18, fall
            // outside it. The top edge comes out straight, as the next layer or the surface joins
            // there, and the lower corners stay round.
            roundedRect(cr, 0, -20, w, h + 20, 18);
        } else {
            cairo_rectangle(cr, 0, 0, w, h);
        }
        cairo_set_source(cr, vertical(0, h, c.lighter(0.1), c.darker(0.08)).get());
        cairo_fill(cr);
        for (int i = 0; i < 3; ++i) { // a few bubbles
            // Positions follow the band's size while the radii are fixed at 4, 5 and 6. In a 124
            // by 140 band the centres are about (31, 49), (58, 77) and (86, 49). The fill after
            // each arc clears the path, so no line joins the bubbles.
            cairo_arc(cr, w * (0.25 + 0.22 * i), h * (0.35 + 0.2 * (i % 2)), 4 + i, 0, 2 * kPi);
            setColour(cr, pal::white.withAlpha(0.35));
            cairo_fill(cr);
        }
    });
}

// Paints the top of a liquid as a flat ellipse, 20 high in a 24 high picture. game002 centres it
// on the band's top edge, so one half covers the straight edge and the other rises above it. As a
// picture of its own it is not stretched when the band is scaled.
Pic liquidSurface(Output& out, const std::string& path, double w, const Rgb& c) {
    return paint(out, path, int(w), 24, [=](cairo_t* cr) {
        ellipse(cr, w / 2, 12, w / 2, 10);
        setColour(cr, c.lighter(0.35));
        cairo_fill(cr);
        ellipse(cr, w * 0.35, 9, w * 0.12, 3);
        setColour(cr, pal::white.withAlpha(0.6));
        cairo_fill(cr);
    });
}

// Splits the glass as measuringGlassPictures does, with the outline given relative to w and h,
// here 280 by 400. The floor lies 10 above the picture's lower edge, and game002 counts on these
// 10 when it sets the glass on kBigBottom.
void bigGlassPictures(Output& out, Pic& base, Pic& top) {
    const double w = kBigW + 48, h = 400;
    auto body = [w, h](cairo_t* cr) {
        cairo_new_path(cr);
        cairo_move_to(cr, 12, 12);
        cairo_line_to(cr, 20, h - 40);
        cairo_curve_to(cr, 22, h - 16, 40, h - 10, 60, h - 10);
        cairo_line_to(cr, w - 60, h - 10);
        cairo_curve_to(cr, w - 40, h - 10, w - 22, h - 16, w - 20, h - 40);
        cairo_line_to(cr, w - 12, 12);
        cairo_close_path(cr);
    };
    base = paint(out, "games/game002/glassbase.png", int(w), int(h), [&](cairo_t* cr) {
        body(cr);
        setColour(cr, pal::ice.withAlpha(0.6));
        cairo_fill(cr);
    });
    top = paint(out, "games/game002/glasstop.png", int(w), int(h), [&](cairo_t* cr) {
        body(cr);
        cairo_set_line_width(cr, line::thick);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColour(cr, pal::ink);
        cairo_stroke(cr);
        ellipse(cr, w / 2, 12, w / 2 - 12, 10);
        setColour(cr, pal::white.withAlpha(0.45));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 4);
        setColour(cr, pal::ink);
        cairo_stroke(cr);
        cairo_move_to(cr, w - 44, 40);
        cairo_line_to(cr, w - 50, h - 60);
        cairo_set_line_width(cr, 12);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColour(cr, pal::white.withAlpha(0.7));
        cairo_stroke(cr);
        sparkle(cr, 44, 60, 14, pal::white);
    });
}

// A small tumbler with the step's band: low for the first layer, in the middle for the second, on top
// for the third.
Pic exampleGlass(Output& out, int step, int colour) {
    return paint(out, gn::examplePicture(step, colour), 70, 100, [=](cairo_t* cr) {
        // Called three times, for the fill, the clip and the ink line, because both cairo_fill and
        // cairo_clip use up the path.
        auto body = [](cairo_t* c) {
            cairo_new_path(c);
            cairo_move_to(c, 8, 8);
            cairo_line_to(c, 13, 84);
            cairo_curve_to(c, 14, 92, 20, 94, 26, 94);
            cairo_line_to(c, 44, 94);
            cairo_curve_to(c, 50, 94, 56, 92, 57, 84);
            cairo_line_to(c, 62, 8);
            cairo_close_path(c);
        };
        body(cr);
        setColour(cr, pal::white.withAlpha(0.7));
        cairo_fill(cr);
        cairo_save(cr);
        body(cr);
        cairo_clip(cr);
        // Top and bottom of the bands, y down, with the lowest band first. As step bounds the loop
        // over these rows, it has to be 0, 1 or 2.
        const double bands[3][2] = {{64, 94}, {42, 64}, {20, 42}};
        // Earlier layers are grey and the current one is coloured. Step 2 with colour 4 gives grey
        // from y 94 up to 42 and liquidColour(4) from 42 up to 20.
        for (int s = 0; s <= step; ++s) {
            cairo_rectangle(cr, 0, bands[s][0], 70, bands[s][1] - bands[s][0]);
            setColour(cr, s == step ? liquidColour(colour) : pal::grey.withAlpha(0.35));
            cairo_fill(cr);
        }
        // The clip has to go before the ink line is stroked; otherwise the outer half of the line,
        // 2 of its 4 pixels, would be cut off.
        cairo_restore(cr);
        body(cr);
        cairo_set_line_width(cr, 4);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColour(cr, pal::ink);
        cairo_stroke(cr);
    });
}

// Paints the card without its glasses, which game002 adds as child images at x 47, 123 and 199.
// The arrows at 85 and 161 sit halfway between them, so the two sets of numbers belong together.
Pic recipeCard(Output& out) {
    return paint(out, "games/game002/glass_ex.png", 250, 150, [](cairo_t* cr) {
        roundedRect(cr, 6, 6, 238, 138, 26);
        fillOutline(cr, vertical(6, 144, pal::white, pal::ice), line::thick);
        for (int i = 0; i < 2; ++i) { // little arrows between the glasses
            double x = 85 + i * 76;
            cairo_move_to(cr, x - 6, 66);
            cairo_line_to(cr, x + 6, 76);
            cairo_line_to(cr, x - 6, 86);
        }
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColour(cr, pal::violet);
        cairo_stroke(cr);
        sparkle(cr, 226, 24, 10, pal::gold);
    });
}

// roundButton delivers a finished drawing, so it is stored with save instead of being drawn
// through paint.
Pic tipsButton(Output& out) {
    return save(out, "games/game002/tips.png", roundButton(Icon::Info, pal::candle, 96));
}

// Paints the body and the two lids apart, so that game002 can hang both lids on one body and hide
// one of them. Both lids come from the same drawing and differ in the transform set before it.
void binPictures(Output& out, Pic& body, Pic& open, Pic& closed) {
    body = paint(out, "games/game002/bin.png", 130, 140, [](cairo_t* cr) {
        softShadow(cr, 65, 132, 54, 7);
        cairo_new_path(cr);
        cairo_move_to(cr, 16, 30);
        cairo_line_to(cr, 26, 124);
        cairo_curve_to(cr, 27, 130, 32, 132, 38, 132);
        cairo_line_to(cr, 92, 132);
        cairo_curve_to(cr, 98, 132, 103, 130, 104, 124);
        cairo_line_to(cr, 114, 30);
        cairo_close_path(cr);
        fillOutline(cr, vertical(30, 132, pal::pineLight, pal::pine), line::thick);
        // The ribs lean inward with the walls: 21 apart at the top and 19 at the foot. The outer
        // ones run from x 44 to 46 and from 86 to 84, the middle one stays at 65.
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, 44 + i * 21, 48);
            cairo_line_to(cr, 46 + i * 19, 116);
        }
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColour(cr, pal::pineDark);
        cairo_stroke(cr);
        snowflake(cr, 65, 82, 14, pal::white.withAlpha(0.8));
    });
    auto lid = [](cairo_t* cr) {
        roundedRect(cr, 0, 12, 120, 20, 9);
        fillOutline(cr, pal::pineLight.lighter(0.2), line::thick);
        roundedRect(cr, 46, 2, 28, 14, 6);
        fillOutline(cr, pal::pineDark, line::normal);
    };
    closed = paint(out, "games/game002/bin_002.png", 130, 40, [&](cairo_t* cr) {
        cairo_translate(cr, 5, 4);
        lid(cr);
    });
    open = paint(out, "games/game002/bin_001.png", 130, 110, [&](cairo_t* cr) {
        // The origin is moved first and the lid then turns about it, by 1.15 radians or about 66
        // degrees counterclockwise, so that its right end points up. With the two calls swapped,
        // the shift itself would be turned and the lid would land elsewhere.
        cairo_translate(cr, 20, 100);
        cairo_rotate(cr, -1.15);
        lid(cr);
    });
}

Pic wrongMark(Output& out) {
    return paint(out, "games/game002/mistake_x.png", 170, 170, [](cairo_t* cr) {
        cairo_arc(cr, 85, 85, 76, 0, 2 * kPi);
        fillOutline(cr, pal::white.withAlpha(0.85), line::thick);
        cairo_move_to(cr, 50, 50);
        cairo_line_to(cr, 120, 120);
        cairo_move_to(cr, 120, 50);
        cairo_line_to(cr, 50, 120);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 30);
        setColour(cr, pal::ink);
        // The same cross is stroked twice: ink at 30 under red at 20 leaves an ink edge of 5 on
        // either side. The wider stroke has to come first, or it would hide the red.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 20);
        setColour(cr, pal::red);
        cairo_stroke(cr);
    });
}

// The word is painted into the picture and placed as an image, so changing it means painting this
// picture again; the layout holds no text for it.
Pic goFlourish(Output& out) {
    return paint(out, "games/game002/frame004.png", 380, 240, [](cairo_t* cr) {
        starPath(cr, 190, 120, 118, 84, 12);
        fillOutline(cr, radial(190, 120, 118, pal::goldLight, pal::gold), line::thick);
        TextStyle s;
        s.size = 96;
        s.top = pal::white;
        s.bottom = pal::pinkLight;
        s.outline = 14;
        displayText(cr, "Go!", 190, 154, s);
        sparkle(cr, 40, 40, 18, pal::white);
        sparkle(cr, 340, 200, 14, pal::white);
        sparkle(cr, 330, 36, 10, pal::candle);
    });
}

// The masks of the liquid boxes: opaque where liquid may show.
void masks(Output& out) {
    // The returned Pics are not kept, since no widget of this layout shows a mask; what counts is
    // the file under the name from gn. This mask has the size of a full liquid in the measuring
    // glass, 124 by 140.
    paint(out, gn::kMaskSmall, int(kSmallW), int(kSmallFull), [](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, kSmallW, kSmallFull);
        setColour(cr, pal::white);
        cairo_fill(cr);
    });
    // As wide as a layer and 250 high, 3 more than the three layers together.
    paint(out, gn::kMaskBig, int(kBigW), 250, [](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, kBigW, 250);
        setColour(cr, pal::white);
        cairo_fill(cr);
    });
}

// Paints most pictures before the tree is built, because a widget image takes the Pic that
// painting returns. Child positions count from the lower-left corner of the parent, and a higher z
// lies further in front.
void game002(Output& out) {
    Pic bg = background(out);
    Pic card = recipeCard(out);
    Pic tips = tipsButton(out);
    Pic mBase, mTop, mMarks, gBase, gTop, binBody, binOpen, binClosed;
    measuringGlassPictures(out, mBase, mTop, mMarks);
    bigGlassPictures(out, gBase, gTop);
    binPictures(out, binBody, binOpen, binClosed);
    masks(out);

    layout::Document doc(Widget::panel("root", 768, 1024));
    Widget& root = doc.root();
    root.add(Widget::image("bg", bg).at(384, 512));

    // The status bar of every mini-game: the time, the pause button (this game keeps no score).
    minigame::addStatusBar(out, root, 384, 1024 - minigame::kStatusBarHeight / 2 - 4).z(20);
    Widget& ex = root.add(Widget::image(gn::kGlassExample, card).at(140, 790).z(5));
    // Every target's example picture; the layout starts with yellow, blue and purple.
    Pic examples[3][7];
    // The first two steps use colours 1 to 3 and the third uses 4 to 6, so nine pictures are
    // painted and twelve slots stay empty. Three of the nine are placed below. exampleColour has
    // to name painted slots: colour 1 for the third step would pick an empty Pic.
    for (int step = 0; step < 3; ++step)
        for (int c = step < 2 ? 1 : 4; c <= (step < 2 ? 3 : 6); ++c)
            examples[step][c] = exampleGlass(out, step, c);
    const int exampleColour[3] = {1, 2, 4};
    for (int step = 0; step < 3; ++step)
        ex.add(Widget::image(gn::kExample[step], examples[step][exampleColour[step]])
                   .at(47 + step * 76, 76)
                   .z(1));
    root.add(Widget::button(gn::kTips, tips).at(316, 790).z(5));

    // This reference is used again after root has been given more children inside the loop, so it
    // has to stay valid across those calls. The panel's corner is at (360, 690), which puts the
    // bottles at x 430, 570 and 710 on the page.
    Widget& water = root.add(Widget::panel(gn::kWater, 420, 160).anchor(0, 0).at(570 - 210, 770 - 80).z(5));
    for (int i = 1; i <= 3; ++i) {
        water.add(Widget::button(gn::waterButton(i), bottle(out, i)).at(70 + (i - 1) * 140, 80).z(1));
        // Slot 0 is a filler that lets i index the colours directly. The first hint is darkened by
        // 0.1, the other two have the plain liquid colour.
        const Rgb hint[4] = {pal::white, liquidColour(1).darker(0.1), liquidColour(2), liquidColour(3)};
        // The arrows belong to root and not to the bottle panel, so the panel's offset is
        // repeated: 570 - 210 + 70 = 430 is above the first bottle. In root their z of 25 puts
        // them in front of the status bar at 20.
        root.add(Widget::image(gn::juiceArrow(i),
                               arrow(out, names::numbered("games/game002/juice_arrow", i, ".png"), hint[i]))
                     .at(570 - 210 + 70 + (i - 1) * 140, 895)
                     .z(25)
                     .hidden());
    }

    // The measuring glass: the back, the liquids, the surfaces, the marks, the front.
    Widget& glass = root.add(Widget::panel(gn::kMeasuringGlass, kMeasureW, kMeasureH)
                                 .anchor(0, 0)
                                 .at(kMeasureX - kMeasureW / 2, kMeasureY - kMeasureH / 2)
                                 .z(8));
    const double cx = kMeasureW / 2;
    // The z values build the glass up: 1 for the back, 2 for liquids, 3 for surfaces, 4 for the
    // marks and 5 for the front. The back and the front share one centre, which keeps their
    // outlines on top of each other.
    glass.add(Widget::image(gn::kMeasuringBase, mBase).at(cx, kMeasureH / 2).z(1));
    for (int c = 1; c <= 6; ++c) {
        const Rgb col = liquidColour(c);
        const std::string p = names::numbered("games/game002/liquid/", c, "");
        glass.add(Widget::image(gn::liquid(gn::kFull, c),
                                liquidBand(out, p + "_one.png", kSmallW, kSmallFull, col, true))
                      .anchor(0.5, 0)
                      .at(cx, kLiquidBottom)
                      .z(2)
                      .hidden());
        glass.add(Widget::image(gn::liquid(gn::kLower, c),
                                liquidBand(out, p + "_two.png", kSmallW, kSmallFull / 2, col, true))
                      .anchor(0.5, 0)
                      .at(cx, kLiquidBottom)
                      .z(2)
                      .hidden());
        // Painted once per colour and shared by its surface widgets. The full and the upper liquid
        // end at 36 + 140 = 176, the lower one at 36 + 70 = 106.
        Pic surf = liquidSurface(out, p + "_surface.png", kSmallW, col);
        glass.add(
            Widget::image(gn::surface(gn::kFull, c), surf).at(cx, kLiquidBottom + kSmallFull).z(3).hidden());
        glass.add(Widget::image(gn::surface(gn::kLower, c), surf)
                      .at(cx, kLiquidBottom + kSmallFull / 2)
                      .z(3)
                      .hidden());
        // Colours 1 to 3 also get an upper half, which stands on the lower one at 106 and ends at
        // 176 like a full liquid. Its lower corners are square because it lies on liquid and not
        // on the glass's floor.
        if (c <= 3) {
            glass.add(Widget::image(gn::liquid(gn::kUpper, c),
                                    liquidBand(out, p + "_three.png", kSmallW, kSmallFull / 2, col, false))
                          .anchor(0.5, 0)
                          .at(cx, kLiquidBottom + kSmallFull / 2)
                          .z(2)
                          .hidden());
            glass.add(Widget::image(gn::surface(gn::kUpper, c), surf)
                          .at(cx, kLiquidBottom + kSmallFull)
                          .z(3)
                          .hidden());
        }
    }
    glass.add(Widget::image(gn::kMeasuringScale, mMarks).at(cx, kMeasureH / 2).z(4));
    glass.add(Widget::image(gn::kMeasuringTop, mTop).at(cx, kMeasureH / 2).z(5));
    // Has a name and a position near the foot of the glass, but no picture.
    glass.add(Widget::panel(gn::kMeasuringDump, 10, 10).anchor(0, 0).at(cx, 10).hidden());

    // The big glass: the back, the three layers on top of each other, the front, and the drop zone.
    const double glassH = gBase.h;
    // The 10 taken off puts the picture's lower edge at 140, so that the painted floor, 10 higher,
    // lands on kBigBottom. The front picture uses the same formula and has to keep it.
    root.add(Widget::image(gn::kGlassBase, gBase).at(kBigX, kBigBottom - 10 + glassH / 2).z(3));
    double bottom = kBigBottom;
    for (int step = 0; step < 3; ++step) {
        const int first = step < 2 ? 1 : 4;
        for (int c = first; c < first + 3; ++c) {
            const Rgb col = liquidColour(c);
            const std::string p =
                names::numbered(std::string("games/game002/layer/") + gn::kLayerWord[step], c, "");
            root.add(Widget::image(gn::layer(step, c),
                                   liquidBand(out, p + ".png", kBigW, kLayerH[step], col, step == 0))
                         .anchor(0.5, 0)
                         .at(kBigX, bottom)
                         .z(4)
                         .hidden());
            root.add(Widget::image(gn::layerSurface(step, c), liquidSurface(out, p + "_001.png", kBigW, col))
                         .at(kBigX, bottom + kLayerH[step])
                         .z(5)
                         .hidden());
        }
        // Moves on after all three colours of a step, since they are alternatives that share one
        // bottom: 150, then 255, then 332. Inside the inner loop it would stack the colours on
        // each other.
        bottom += kLayerH[step];
    }
    root.add(Widget::image(gn::kGlassTop, gTop).at(kBigX, kBigBottom - 10 + glassH / 2).z(6));
    // The zone is wider and higher than the glass, 360 by 560, and spans x 360 to 720 and y 110 to
    // 670. A drop beside the glass or above its rim therefore still lies inside it.
    const double zoneW = gBase.w + 80, zoneH = glassH + 160;
    root.add(
        Widget::panel(gn::kDropZone, zoneW, zoneH).anchor(0, 0).at(kBigX - zoneW / 2, kBigBottom - 40).z(2));

    Widget& bin = root.add(Widget::image(gn::kBin, binBody).at(86, 120).z(7));
    // Both lids are children of the bin and move with it. The layout starts with the closed one
    // visible and the open one hidden; with both visible, two lids would be drawn.
    bin.add(Widget::image(gn::kBinClosed, binClosed).at(65, 150).z(1));
    bin.add(Widget::image(gn::kBinOpen, binOpen).at(30, 170).z(1).hidden());

    root.add(Widget::image(gn::kGlassHint, arrow(out, "games/game002/arrow001.png", pal::pink))
                 .at(kBigX, kBigBottom + glassH + 70)
                 .z(25)
                 .hidden());
    root.add(Widget::image(gn::kBinHint, arrow(out, "games/game002/arrow002.png", pal::pineLight))
                 .at(86, 270)
                 .z(25)
                 .hidden());
    // Stands in front of the hint arrows, which have z 25. The flourish after it has z 30, the
    // highest in this layout.
    root.add(Widget::image(gn::kWrongMark, wrongMark(out)).at(kBigX, kBigBottom + 160).z(26).hidden());
    root.add(Widget::image(gn::kIntro, goFlourish(out)).at(384, 540).z(30).hidden());
    layout::write(out, gn::kLayout, doc);
}

} // namespace

// One job is enough here, because the layout needs the Pics that the painting functions return and
// so has to run together with them.
void addGame002Jobs(Registry& r) {
    r.add("game002", game002);
}

} // namespace content
