// The make-up table: the heroine's close-up parts, hair styles, lenses, accessories and face drawings with
// their thumbnails, the full-face colour pictures and appliers of liner, shadow, mascara, blusher and
// lipstick, the frame pictures, the model layout and the nine page documents of the page bar.
//
// Sections: [geometry] [shared drawing] [heroine] [hair and eyes] [accessories] [painting] [frame]
// [layouts]
#include "content/art/Canvas.h"
#include "content/art/Character.h"
#include "content/art/Draw.h"
#include "content/art/Icons.h"
#include "content/core/Registry.h"
#include "content/jobs/HairLooks.h"
#include "content/jobs/Jobs.h"
#include "content/names/MakeUpNames.h"
#include "content/writers/Layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace content {

namespace {
using namespace art;
using layout::Widget;
namespace mn = names::makeUp;
// Paints the pictures of the make-up table and writes the layout documents that place them, split
// into jobs which addMakeUpJobs hands to the registry. What is worn on the face is drawn in figure
// space, the appliers in tool space, and cards, badges and bars in plain picture pixels. closeUp
// cuts a Box out of figure space into a picture and placeholder puts the same Box into the model
// layout, so picture and position stay in step. The page documents name applier pictures painted
// by other jobs and take their sizes from the same Tool constants, so both sides must change
// together.
constexpr double kPi = 3.14159265358979323846;

// ---- [geometry] ----
// A picture's place in the make-up model, in model picture coordinates (768 x 1024, y down).
struct Box {
    // x and y are the top left corner, so y + h is the lower edge. The bust, hair and towel boxes
    // end exactly at the bottom of the model picture, for example 213 + 811 = 1024.
    double x, y, w, h;
    double centreX() const { return x + w / 2; }
    // Flips the y-down centre into the y-up one of the layouts: for kEyeBox this is 1024 - (440 +
    // 150 / 2) = 509. Without the flip a part near the top of the picture would be placed near the
    // bottom of the model.
    double centreY() const { return mn::kModelH - (y + h / 2); } // layout coordinates (y up)
};
// kRectY is measured upwards from the model's lower edge, so the top edge in y-down terms is the
// model height less kRectY and kRectH. centreY undoes this and gives kRectY + kRectH / 2 again.
constexpr Box kRectBox{mn::kRectX, mn::kModelH - mn::kRectY - mn::kRectH, mn::kRectW, mn::kRectH};
// The bust, eye, earring, necklace and tiara boxes share the centre x 371 (129 + 484 / 2, 230 +
// 282 / 2 and so on), which is also the centre of the mirror in frameJob. A box can be moved or
// enlarged in one place, because painting and layout both read it; the pictures must then be
// painted again together with the layout.
constexpr Box kBustBox{129, 213, 484, 811};
constexpr Box kEyeBox{230, 440, 282, 150};
constexpr Box kHairBox{0, 40, 768, 984};
constexpr Box kEarringBox{120, 500, 502, 170};
constexpr Box kNecklaceBox{231, 660, 280, 180};
constexpr Box kTiaraBox{221, 150, 300, 170};
constexpr Box kTowelBox{100, 716, 544, 308};
constexpr double kOutlineScale = 0.5; // close-up outlines: about 2.5 points for silhouettes

constexpr int kThumb = 100;      // side-list thumbnails
constexpr int kShadowThumb = 90; // the shadow colour list is tighter

// Draws a close-up picture of `box` in figure space.
Pic closeUp(Output& out, const std::string& path, const Box& box, const std::function<void(cairo_t*)>& draw) {
    // The size is cut to whole pixels here, while placeholder passes w and h on uncut, so boxes
    // should keep whole numbers or the layout will state a slightly different size than the
    // picture has.
    return paint(out, path, int(box.w), int(box.h), [&](cairo_t* cr) {
        // The object needs its name: an unnamed temporary would be destroyed at the end of this
        // statement, before draw has run.
        OutlineScale lines(kOutlineScale);
        // Has to come before draw, which uses figure coordinates and knows nothing about the box
        // it is painted into.
        closeUpTransform(cr, box.x, box.y);
        draw(cr);
    });
}

// ---- [shared drawing] ----
// A frosted thumbnail card with the content drawn by `draw` centred in it.
Pic thumbCard(Output& out, const std::string& path, int size, const Rgb& tint,
              const std::function<void(cairo_t*, double)>& draw) {
    // The callback gets the edge length s and draws in card pixels with the origin at the top left
    // corner, so callers state positions as fractions of s. With size 100 the card itself runs
    // from 4 to 96, leaving a margin for its outline. The tint only colours the lower end of the
    // card's gradient.
    return paint(out, path, size, size, [&](cairo_t* cr) {
        double s = size;
        roundedRect(cr, 4, 4, s - 8, s - 8, s * 0.18);
        fillOutline(cr, vertical(4, s - 4, pal::white, tint.mix(pal::ice, 0.6)), line::normal);
        // The save and restore pair keeps the clip, and any shift or scale the callback applies,
        // from outliving the content.
        cairo_save(cr);
        // The clip lies 3 pixels inside the card (7 against 4), so content that is larger than the
        // card is cut off before it can cover the card's outline. Several callers rely on this,
        // such as the drawing thumbnails, which paint a whole bust.
        roundedRect(cr, 7, 7, s - 14, s - 14, s * 0.15);
        cairo_clip(cr);
        draw(cr, s);
        cairo_restore(cr);
    });
}

// A round candle-lit badge for the page items.
void badge(cairo_t* cr, double cx, double cy, double r, const Rgb& rim) {
    // The shadow goes first, so that the disc painted next covers its upper part. Its centre sits
    // 0.9 r below the disc's centre and 4 to the right.
    softShadow(cr, cx + 4, cy + r * 0.9, r * 0.8, r * 0.18, 0.25);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    fillOutline(cr, radial(cx - r * 0.3, cy - r * 0.3, r * 1.3, pal::candleLight, rim.lighter(0.45)),
                line::thick);
    // A fresh path is needed because cairo_arc joins itself with a straight line to the current
    // point if there is one.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r - 8, 0, 2 * kPi);
    setColour(cr, pal::white.withAlpha(0.7));
    // Almost no line and then a gap of 9 gives a row of small marks with a period of 9.1 along the
    // ring, which runs 8 inside the rim.
    double dash[] = {0.1, 9};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The dash belongs to the cairo state, and pageBadge draws its content on the same context
    // after this call. Without the reset the strokes of that content could come out dashed.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// The silhouette of a picture as a soft ink shadow, for the appliers' resting shadows.
Pic silhouette(Output& out, const std::string& path, int w, int h, const std::function<void(cairo_t*)>& draw,
               const Rgb& tint = pal::ink) {
    // The shape is drawn on a canvas of its own so that its alpha can serve as a mask. Its colours
    // have no effect on the result, which is why the blusher and lipstick shadows can be made from
    // a tool in plain ink.
    Canvas shape(w, h);
    draw(shape.cr());
    // Cairo asks for a flush before a surface's pixels are read by other means, so pending drawing
    // is finished here before the shape is used as a mask.
    cairo_surface_flush(shape.surface());
    // The tint is laid on once through the finished mask. Overlapping parts of the tool, such as a
    // handle under its head, therefore give one even 30 percent shade instead of darker patches.
    // The callback refers to the local canvas, so it must not be kept after this function returns.
    return paint(out, path, w, h, [&](cairo_t* cr) {
        setColour(cr, tint.withAlpha(0.3));
        cairo_mask_surface(cr, shape.surface(), 0, 0);
    });
}

Rgb hexc(uint32_t v) {
    return hex(v);
}

// ---- [heroine] ----
void heroineParts(Output& out) {
    // Heroine numbers start at 1, in the picture names as well as in heroine(). Bust, eye base and
    // eye lid are painted for each heroine, all in fixed boxes, so that changing the heroine needs
    // new pictures but no new positions.
    for (int n = 1; n <= mn::kHeroines; ++n) {
        const Heroine& h = heroine(n);
        closeUp(out, mn::modelPicture(n), kBustBox,
                [&](cairo_t* cr) { drawFacePart(cr, h, FacePart::Bust); });
        closeUp(out, mn::eyeBasePicture(n), kEyeBox,
                [&](cairo_t* cr) { drawFacePart(cr, h, FacePart::EyeBase); });
        closeUp(out, mn::eyeLidPicture(n), kEyeBox,
                [&](cairo_t* cr) { drawFacePart(cr, h, FacePart::EyeLid); });
    }
    // The eye white, the default lashes and the towel exist once and are shared by all heroines.
    // They are drawn with the data of heroine 1, so a heroine who needs her own version would also
    // need her own picture name.
    const Heroine& h = heroine(1);
    closeUp(out, mn::kEyeWhitePicture, kEyeBox,
            [&](cairo_t* cr) { drawFacePart(cr, h, FacePart::EyeWhite); });
    closeUp(out, mn::kLashDefaultPicture, kEyeBox,
            [&](cairo_t* cr) { drawFacePart(cr, h, FacePart::LashDefault); });
    closeUp(out, mn::kBathTowelPicture, kTowelBox,
            [&](cairo_t* cr) { drawFacePart(cr, h, FacePart::Towel); });
}

// ---- [hair and eyes] ----
void hairJob(Output& out, int first, int last) {
    // Both ends are included. The range lets addMakeUpJobs spread the styles over several jobs;
    // two jobs with overlapping ranges would write the same files.
    for (int n = first; n <= last; ++n) {
        // One model feeds both pictures, so the thumbnail shows the same style and hair colour as
        // the worn hair. The portrait is centred a little below the middle, at (50, 55) on a card
        // of 100.
        Heroine h = hairModel(n);
        closeUp(out, mn::picture(mn::kWornHair, n), kHairBox, [&](cairo_t* cr) { drawHairStyle(cr, h); });
        thumbCard(out, mn::picture(mn::kHairThumbs, n), kThumb, h.hair,
                  [&](cairo_t* cr, double s) { drawPortrait(cr, h, s / 2, s * 0.55, s * 0.55); });
    }
}

// A lens is a colour as 0xRRGGBB and the style number handed to drawLens. The position in kLens is
// the lens number less one, so new looks belong at the end, or the existing pictures change their
// meaning.
struct LensLook {
    uint32_t colour;
    int style;
};
// 1, 2, 3 and 6 are the heroines' own eye colours.
const std::array<LensLook, 9> kLens = {{{0x3f8fe0, 0},
                                        {0x3fa35a, 0},
                                        {0xa7652b, 0},
                                        {0x8ec5f0, 3},
                                        {0xf59ab8, 1},
                                        {0x8a5fd0, 0},
                                        {0x9aa6c4, 3},
                                        {0xc2417a, 1},
                                        {0xf2b73a, 2}}};

// Goes by the count of worn eyes in the names, while the looks come from the nine entries of
// kLens. The index is not checked, so the count must not grow past the table.
void eyeJob(Output& out) {
    for (int n = 1; n <= mn::kWornEyes.count; ++n) {
        const LensLook& l = kLens[size_t(n - 1)];
        closeUp(out, mn::picture(mn::kWornEyes, n), kEyeBox,
                [&](cairo_t* cr) { drawLens(cr, hex(l.colour), l.style); });
        thumbCard(out, mn::picture(mn::kLensThumbs, n), kThumb, hex(l.colour), [&](cairo_t* cr, double s) {
            // one eye, large: white, lens, lid line
            OutlineScale lines(0.6);
            // 60 figure units span the card, so k is about 1.67 for a card of 100.
            double k = s / 60;
            // Shift first, then scale: a figure point p lands at s / 2 + (p - eye) * k, so the
            // centre of the eye at headCx - eyeDx falls on the middle of the card. That is why the
            // shift is already multiplied by k.
            cairo_translate(cr, s / 2 - (figure::headCx - face::eyeDx) * k, s / 2 - face::eyeY * k);
            cairo_scale(cr, k, k);
            const Heroine& h = heroine(1);
            // The order builds the eye from back to front: the lens covers the white, and the lid
            // and lashes cover the upper edge of the lens. The model layout stacks the same parts
            // by their z values.
            drawFacePart(cr, h, FacePart::EyeWhite);
            drawLens(cr, hex(l.colour), l.style);
            drawFacePart(cr, h, FacePart::EyeLid);
            drawFacePart(cr, h, FacePart::LashDefault);
        });
    }
}

// ---- [accessories] ----
struct Scheme {
    // A metal and the gem colour that goes with it, used in common by the necklaces and tiaras so
    // that equal schemes match.
    Rgb metal, gem;
};
const Scheme kSchemes[4] = {
    {pal::gold, pal::red}, {hexc(0xd5deef), pal::sky}, {hexc(0xf0b39a), pal::pink}, {pal::gold, pal::pine}};

// A round stone lit from the upper left: the gradient's centre and the white glint are both moved
// that way. For r = 8 the glint has radius 2.4 and sits 2.8 to the left and above the centre.
void gem(cairo_t* cr, double x, double y, double r, const Rgb& c) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    fillOutline(cr, radial(x - r * 0.4, y - r * 0.4, r * 1.6, c.lighter(0.6), c.darker(0.1)), line::thin);
    cairo_new_path(cr);
    cairo_arc(cr, x - r * 0.35, y - r * 0.35, r * 0.3, 0, 2 * kPi);
    setColour(cr, pal::white.withAlpha(0.85));
    cairo_fill(cr);
}

// One earring hanging from (x, y), in figure space, about 20 points across.
void earring(cairo_t* cr, int n, double x, double y) {
    // Eight shapes and sixteen colours give sixteen earrings; number 17 would repeat number 1.
    // Earring 12, for example, has shape 11 % 8 = 3, the string of gems, and colour entry 11,
    // pinkLight. The first eight colours belong to numbers 1 to 8 and the rest to the second round
    // of shapes.
    int shape = (n - 1) % 8;
    const Rgb colours[16] = {pal::gold, pal::red,       pal::ice,       pal::white, pal::red, pal::gold,
                             pal::red,  pal::gold,      hexc(0xd5deef), pal::pink,  pal::sky, pal::pinkLight,
                             pal::pine, hexc(0xd5deef), pal::pine,      pal::violet};
    Rgb c = colours[(n - 1) % 16];
    // Shapes 3 to 6 start about 8 below the lobe and need the chain to bridge the gap. Star, heart
    // and snowflake sit on the lobe itself, and the hoop of shape 7 reaches it with its top at y +
    // 1.
    if (shape >= 3 && shape != 7) { // drops hang on a short chain
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y + 8);
        setColour(cr, pal::goldDark);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    switch (shape) {
    case 0:
        star(cr, x, y + 2, 7, c, line::thin);
        break;
    case 1:
        heart(cr, x, y + 2, 13, c, line::thin);
        break;
    case 2:
        cairo_new_path(cr);
        cairo_arc(cr, x, y + 2, 7, 0, 2 * kPi);
        fillOutline(cr, pal::white, line::thin);
        snowflake(cr, x, y + 2, 6, c.darker(0.3), 1.5);
        break;
    case 3:
        // The gems hang at y + 10, 17 and 24 with radii 3.6, 3.2 and 4.8: they shrink by 0.4 each,
        // and the last gets 2 more to end the string with a large stone.
        for (int i = 0; i < 3; ++i)
            gem(cr, x, y + 10 + i * 7, 3.6 - i * 0.4 + (i == 2 ? 2 : 0), c);
        break;
    case 4:
        gem(cr, x, y + 16, 8, c);
        roundedRect(cr, x - 3, y + 6, 6, 4, 1.5);
        fillOutline(cr, pal::gold, line::thin);
        break;
    case 5:
        cairo_new_path(cr);
        cairo_move_to(cr, x - 8, y + 22);
        cairo_curve_to(cr, x - 7, y + 10, x - 5, y + 8, x, y + 8);
        cairo_curve_to(cr, x + 5, y + 8, x + 7, y + 10, x + 8, y + 22);
        cairo_close_path(cr);
        fillOutline(cr, vertical(y + 8, y + 22, c.lighter(0.4), c.darker(0.1)), line::thin);
        cairo_new_path(cr);
        // The clapper comes after the bell, so it lies over the lower rim.
        cairo_arc(cr, x, y + 23, 2.5, 0, 2 * kPi);
        fillOutline(cr, pal::goldDark, 1);
        break;
    case 6:
        cairo_new_path(cr);
        cairo_move_to(cr, x + 2, y + 28);
        cairo_line_to(cr, x + 2, y + 14);
        // The arc starts at (x + 2, y + 14), where the straight stem ends, so stem and hook form
        // one path. Running in the negative direction from 0 to pi takes it over the top, as y
        // points down here; cairo_arc would bend the hook downwards.
        cairo_arc_negative(cr, x - 2, y + 14, 4, 0, kPi);
        candyStripeStroke(cr, 6, 4, 3);
        (void)c;
        break;
    case 7:
        cairo_new_path(cr);
        cairo_arc(cr, x, y + 10, 9, 0, 2 * kPi);
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, 4.4);
        // The path is kept for a second, narrower stroke. Ink 4.4 wide under colour 2.6 wide
        // leaves an ink edge of 0.9 on either side of the ring.
        cairo_stroke_preserve(cr);
        setColour(cr, c);
        cairo_set_line_width(cr, 2.6);
        cairo_stroke(cr);
        star(cr, x, y + 19, 4, pal::goldLight, 1);
        break;
    }
}

void necklace(cairo_t* cr, int n, double cx, double cy) {
    // The scheme changes with each number and the pendant with every second one. Necklace 7 gets
    // scheme 6 % 4 = 2 and pendant 6 / 2 % 8 = 3, the single gem; necklace 8 has the same gem
    // pendant in scheme 3. After 16 necklaces the pendants start again.
    const Scheme& sc = kSchemes[(n - 1) % 4];
    int pendant = (n - 1) / 2 % 8;
    // Odd numbers have a chain in the scheme's metal, even ones a white chain, so the two
    // necklaces that share a pendant differ in the chain too.
    Rgb metal = n % 2 ? sc.metal : pal::white;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 40, cy - 22);
    cairo_curve_to(cr, cx - 30, cy + 6, cx + 30, cy + 6, cx + 40, cy - 22);
    setColour(cr, pal::ink);
    cairo_set_line_width(cr, 3.2);
    // The solid ink line stays visible between the short marks of the dashed stroke that follows
    // on the same path, which gives the look of beads on a string.
    cairo_stroke_preserve(cr);
    setColour(cr, metal);
    double dash[] = {0.1, 3.4};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    // Ends the dash before the pendant is drawn, as the pendant's outlines use the same context.
    cairo_set_dash(cr, nullptr, 0, 0);
    double py = cy + 10;
    switch (pendant) {
    case 0:
        star(cr, cx, py, 9, sc.metal, line::thin);
        break;
    case 1:
        heart(cr, cx, py, 16, sc.gem, line::thin);
        break;
    case 2:
        cairo_new_path(cr);
        cairo_arc(cr, cx, py, 9, 0, 2 * kPi);
        fillOutline(cr, pal::white, line::thin);
        snowflake(cr, cx, py, 7.5, sc.gem.darker(0.2), 1.6);
        break;
    case 3:
        gem(cr, cx, py + 2, 8, sc.gem);
        break;
    case 4:
        // Nine stones rise to both sides along a parabola. The -6 and +6 in the height cancel out,
        // leaving cy - 0.9 * i * i: the middle stone sits at cy and the outer ones, at cx - 32 and
        // cx + 32, are 14.4 higher.
        for (int i = -4; i <= 4; ++i)
            gem(cr, cx + i * 8, cy - 6 + std::abs(i) * std::abs(i) * -0.9 + 6, 3.4, pal::white);
        break;
    case 5:
        gem(cr, cx, py, 6, sc.gem);
        for (double side : {-1.0, 1.0})
            gem(cr, cx + side * 14, py - 6, 4, sc.gem.lighter(0.3));
        break;
    case 6:
        starPath(cr, cx, py, 10, 6, 8);
        fillOutline(cr, sc.gem, line::thin);
        break;
    default:
        ribbon(cr, cx, py, 22, 10, sc.gem);
        break;
    }
}

// A tiara on top of the head, in figure space.
void tiara(cairo_t* cr, int n, bool glow) {
    // Five shapes in four schemes make twenty tiaras. Tiara 8 has shape 7 % 5 = 2, the three
    // stars, and scheme 7 / 5 % 4 = 1. With glow set, nothing of the tiara itself is drawn, just
    // sparkles at the places collected in gems; sharing that list keeps the glitter picture on top
    // of the right stones.
    int shape = (n - 1) % 5;
    const Scheme& sc = kSchemes[(n - 1) / 5 % 4];
    double cx = figure::headCx, y = face::crownY;
    std::vector<std::array<double, 3>> gems; // x, y, r: where the glitter twinkles
    if (!glow) {
        // the band
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 58, y + 14);
        cairo_curve_to(cr, cx - 30, y - 2, cx + 30, y - 2, cx + 58, y + 14);
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, 8);
        // As with the hoop earring, a wide ink stroke under a narrower metal one outlines the
        // band: 8 against 5 leaves 1.5 at each edge. The band is first, so the ornaments cover its
        // middle.
        cairo_stroke_preserve(cr);
        setColour(cr, sc.metal);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    switch (shape) {
    case 0: // crown points with gems
        if (!glow) {
            cairo_new_path(cr);
            cairo_move_to(cr, cx - 40, y + 6);
            for (int i = 0; i < 5; ++i) {
                // The middle point is 34 high, its neighbours 22 and the outer ones 28. Each point
                // is followed by a notch 8 to its right, at y - 4; after the last point the notch
                // drops to y + 4 so that the outline runs down to the band.
                double px = cx - 32 + i * 16, h = i == 2 ? 34 : (i % 2 ? 22 : 28);
                cairo_line_to(cr, px, y + 4 - h);
                cairo_line_to(cr, px + 8, y + 4 - (i == 4 ? 0 : 8));
            }
            cairo_line_to(cr, cx + 40, y + 6);
            cairo_close_path(cr);
            fillOutline(cr, vertical(y - 30, y + 6, sc.metal.lighter(0.4), sc.metal.darker(0.1)), line::thin);
        }
        // Puts a gem on each point of the crown by repeating the heights used for the outline, so
        // both have to be changed together. For i = 1 the gem is at (cx - 16, y - 18). A further
        // gem sits in the middle of the band.
        for (int i = 0; i < 5; ++i)
            gems.push_back({cx - 32 + i * 16, y + 4 - (i == 2 ? 34 : (i % 2 ? 22 : 28)), i == 2 ? 5.0 : 3.5});
        gems.push_back({cx, y - 4, 5});
        break;
    case 1: // a big snowflake
        if (!glow) {
            cairo_new_path(cr);
            cairo_arc(cr, cx, y - 16, 17, 0, 2 * kPi);
            fillOutline(cr, sc.metal.lighter(0.5), line::thin);
            snowflake(cr, cx, y - 16, 15, sc.gem.darker(0.2), 2.6);
            for (double side : {-1.0, 1.0})
                snowflake(cr, cx + side * 34, y - 2, 8, sc.metal.darker(0.15), 2);
        }
        gems.push_back({cx, y - 16, 5});
        gems.push_back({cx - 34, y - 2, 3});
        gems.push_back({cx + 34, y - 2, 3});
        break;
    case 2: // three stars
        for (int i = -1; i <= 1; ++i) {
            // The middle star is larger and stands 8 higher than the two at its sides. The gems
            // take 0.35 of the star's radius: 5.25 in the middle and 3.5 outside.
            double r = i == 0 ? 15 : 10;
            if (!glow) star(cr, cx + i * 28, y - 8 - (i == 0 ? 8 : 0), r, sc.metal, line::thin);
            gems.push_back({cx + i * 28, y - 8 - (i == 0 ? 8 : 0), r * 0.35});
        }
        break;
    case 3: // hearts
        if (!glow) {
            heart(cr, cx, y - 14, 28, sc.gem, line::thin);
            for (double side : {-1.0, 1.0})
                heart(cr, cx + side * 28, y - 4, 16, sc.gem.lighter(0.3), line::thin);
        }
        gems.push_back({cx - 5, y - 18, 4});
        gems.push_back({cx - 28, y - 6, 2.5});
        gems.push_back({cx + 28, y - 6, 2.5});
        break;
    default: // a holly sprig with berries
        if (!glow) {
            // A leaf is drawn lying along +x, 34 long, and then turned. Taking off a quarter turn
            // makes it point up, so the listed angles are the tilt away from upright. The save and
            // restore around each leaf stop the turns from adding up.
            for (double a : {-0.7, -0.25, 0.25, 0.7}) {
                cairo_save(cr);
                cairo_translate(cr, cx, y - 4);
                cairo_rotate(cr, a - kPi / 2);
                cairo_new_path(cr);
                cairo_move_to(cr, 0, 0);
                cairo_curve_to(cr, 8, -10, 26, -10, 34, 0);
                cairo_curve_to(cr, 26, 10, 8, 10, 0, 0);
                fillOutline(cr, pal::pineLight.mix(sc.metal, 0.15), line::thin);
                cairo_restore(cr);
            }
            for (auto [dx, dy] : {std::array<double, 2>{-6, -4}, {6, -4}, {0, -12}})
                gem(cr, cx + dx, y + dy, 5.5, pal::red);
        }
        gems.push_back({cx, y - 12, 4});
        gems.push_back({cx - 6, y - 4, 3});
        break;
    }
    if (!glow) {
        // Crown and stars get real stones at the collected places. The other shapes draw their own
        // details and use the list for the glitter alone.
        for (const auto& g : gems)
            if (shape == 0 || shape == 2) gem(cr, g[0], g[1], g[2], sc.gem);
        return;
    }
    // The sparkle grows with the stone but never falls below 4: a gem of radius 5 gives 16, one of
    // 3.5 gives 12.4.
    for (const auto& g : gems)
        sparkle(cr, g[0], g[1], g[2] * 2.4 + 4, pal::white);
}

// A face drawing, in figure space (n = 1..11).
void faceDrawing(cairo_t* cr, int n) {
    // Single drawings go on the cheek at the right of the screen; lx is the mirrored place for
    // numbers 10 and up, which decorate both cheeks. accessoryJob relies on this split when it
    // frames the thumbnails.
    double rx = figure::headCx + face::cheekDx + 4, ry = face::cheekY - 4; // her left cheek (screen right)
    double lx = figure::headCx - face::cheekDx - 4;
    switch (n) {
    case 1:
        snowflake(cr, rx, ry, 13, pal::sky, 3);
        break;
    case 2:
        for (int i = 0; i < 3; ++i)
            star(cr, rx - 8 + i * 9, ry + (i == 1 ? -10 : 4), 5 + (i == 1) * 2, pal::gold, 1.5);
        break;
    case 3:
        heart(cr, rx, ry, 20, pal::red, 1.8);
        break;
    case 4:
        for (double a : {-0.5, 0.5}) {
            cairo_save(cr);
            cairo_translate(cr, rx, ry);
            // The same way of building a sprig as on the holly tiara, with smaller leaves: drawn
            // along +x and turned to point up, tilted by half a radian to either side.
            cairo_rotate(cr, a - kPi / 2);
            cairo_new_path(cr);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, 5, -7, 16, -7, 20, 0);
            cairo_curve_to(cr, 16, 7, 5, 7, 0, 0);
            fillOutline(cr, pal::pineLight, 1.5);
            cairo_restore(cr);
        }
        for (auto [dx, dy] : {std::array<double, 2>{-3, 2}, {3, 2}})
            gem(cr, rx + dx, ry + dy, 3.5, pal::red);
        break;
    case 5:
        cairo_new_path(cr);
        cairo_move_to(cr, rx + 3, ry + 14);
        cairo_line_to(cr, rx + 3, ry - 4);
        // Starts where the stem ends, at (rx + 3, ry - 4), and goes over the top to form the hook
        // of the cane.
        cairo_arc_negative(cr, rx - 3, ry - 4, 6, 0, kPi);
        candyStripeStroke(cr, 7, 5, 3.5);
        break;
    case 6:
        for (auto [dx, dy, r] : {std::array<double, 3>{32, -36, 6}, {44, -26, 4}, {40, -12, 5}, {50, -40, 3}})
            sparkle(cr, figure::headCx + dx, face::eyeY + dy + 20, r + 2, pal::candle);
        break;
    case 7:
        cairo_new_path(cr);
        cairo_move_to(cr, rx, ry - 14);
        cairo_line_to(cr, rx + 10, ry + 8);
        cairo_line_to(cr, rx - 10, ry + 8);
        cairo_close_path(cr);
        fillOutline(cr, pal::pine, 1.5);
        star(cr, rx, ry - 15, 4, pal::gold, 1);
        for (auto [dx, dy] : {std::array<double, 2>{-3, 0}, {4, 4}, {0, -6}})
            gem(cr, rx + dx, ry + dy, 1.6, pal::red);
        break;
    case 8: // moon and star
        cairo_new_path(cr);
        cairo_arc(cr, rx, ry, 10, 0, 2 * kPi);
        // Begins the second circle without a connecting line from the first.
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, rx + 5, ry - 3, 8.5, 2 * kPi, 0);
        // Under this rule a point inside both circles counts as outside, which cuts the second
        // circle out of the moon's disc.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        fillOutline(cr, pal::candle, 1.5);
        // The fill rule is part of the cairo state, so the default is put back before the star,
        // which has to be filled as a whole.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        star(cr, rx + 10, ry - 10, 4, pal::goldLight, 1);
        break;
    case 9:
        for (int i = 0; i < 3; ++i)
            heart(cr, rx - 9 + i * 9, ry + (i == 1 ? -8 : 4), 9, pal::pink, 1.2);
        break;
    case 10:
        for (double x : {lx, rx})
            snowflake(cr, x, ry, 9, pal::white, 2.4);
        break;
    default:
        for (double x : {lx, rx})
            star(cr, x, ry, 8, pal::gold, 1.5);
        break;
    }
}

void accessoryJob(Output& out) {
    const double earY = face::earLobeY;
    for (int n = 1; n <= mn::kWornEarrings.count; ++n) {
        closeUp(out, mn::picture(mn::kWornEarrings, n), kEarringBox, [&](cairo_t* cr) {
            // Both earrings go into one picture, placed at equal distances from the centre of the
            // head. They are shifted and not mirrored, so a one-sided shape faces the same way at
            // both ears.
            for (double side : {-1.0, 1.0})
                earring(cr, n, figure::headCx + side * (face::earDx + 2), earY);
        });
        thumbCard(out, mn::picture(mn::kEarringThumbs, n), kThumb, pal::lilac, [&](cairo_t* cr, double s) {
            // 34 figure units span the card, and the origin moves to the lobe's place near the
            // top, so the earring can be drawn at (0, 0) and hang down into the card.
            double k = s / 34;
            cairo_translate(cr, s / 2, s * 0.22);
            cairo_scale(cr, k, k);
            earring(cr, n, 0, 0);
        });
    }
    for (int n = 1; n <= mn::kWornNecklaces.count; ++n) {
        closeUp(out, mn::picture(mn::kWornNecklaces, n), kNecklaceBox,
                [&](cairo_t* cr) { necklace(cr, n, figure::headCx, face::collarY); });
        // the dress-up side list shows the necklaces too
        thumbCard(out, mn::picture(mn::kNecklaceThumbs, n), kThumb, pal::gold, [&](cairo_t* cr, double s) {
            double k = s / 110;
            // Puts the centre of the head in the middle of the card and the collar line at 30
            // percent of its height, leaving the room below it for the pendant.
            cairo_translate(cr, s / 2 - figure::headCx * k, s * 0.3 - face::collarY * k);
            cairo_scale(cr, k, k);
            necklace(cr, n, figure::headCx, face::collarY);
        });
    }
    for (int n = 1; n <= mn::kWornTiaras.count; ++n) {
        closeUp(out, mn::picture(mn::kWornTiaras, n), kTiaraBox, [&](cairo_t* cr) { tiara(cr, n, false); });
        // The glitter uses the tiara's own box, so laying one picture over the other at the same
        // position makes them match.
        closeUp(out, mn::picture(mn::kTiaraGlow, n), kTiaraBox, [&](cairo_t* cr) { tiara(cr, n, true); });
        thumbCard(out, mn::picture(mn::kTiaraThumbs, n), kThumb, pal::candle, [&](cairo_t* cr, double s) {
            double k = s / 130;
            // The crown line is placed below the middle, at 62 percent, because the tiara rises
            // upwards from it.
            cairo_translate(cr, s / 2 - figure::headCx * k, s * 0.62 - face::crownY * k);
            cairo_scale(cr, k, k);
            tiara(cr, n, false);
        });
    }
    for (int n = 1; n <= mn::kWornDrawings.count; ++n) {
        // The drawings are painted in the box of the full-face make-up layers, which leaves room
        // for both cheeks and the sparkles by the eye.
        closeUp(out, mn::picture(mn::kWornDrawings, n), kRectBox, [&](cairo_t* cr) { faceDrawing(cr, n); });
        // the lower half of a face wearing the drawing
        thumbCard(out, mn::picture(mn::kDrawingThumbs, n), kThumb, pal::pink, [&](cairo_t* cr, double s) {
            OutlineScale lines(0.7);
            // The faces take turns through heroines 1 to 4: drawing 5 is shown on heroine 1 again.
            const Heroine& h = heroine((n - 1) % 4 + 1);
            // Drawings on one cheek are shown closer (110 units across) and centred 28 to the
            // right of the face's middle. From number 10 on both cheeks must be seen, so the frame
            // widens to 150 units round the middle.
            double k = n >= 10 ? s / 150 : s / 110;
            double fx = n >= 10 ? figure::headCx : figure::headCx + 28;
            cairo_translate(cr, s / 2 - fx * k, s * 0.5 - (face::cheekY - 16) * k);
            cairo_scale(cr, k, k);
            // The face is put together from back to front as in the model, and the drawing goes on
            // last, since the bust would cover it otherwise.
            drawFacePart(cr, h, FacePart::Bust);
            drawFacePart(cr, h, FacePart::EyeWhite);
            drawLens(cr, h.iris, 0);
            drawFacePart(cr, h, FacePart::EyeLid);
            drawFacePart(cr, h, FacePart::LashDefault);
            faceDrawing(cr, n);
        });
    }
}

// ---- [painting] ----
const std::array<uint32_t, mn::kLinerColours> kLiner = {0x1f1f2e, 0x6b3f24, 0x27336e, 0x2e8b57,
                                                        0x7c62c4, 0xc2417a, 0xc98a1b};
// Entry n - 1 is the colour of picture n in these tables. The sizes come from the names: a table
// with too many entries does not compile, while a missing entry is silently filled with zero,
// which is black. pageArt also picks entries of the liner and shadow tables by position for the
// page badges, so reordering changes those too.
const std::array<uint32_t, mn::kShadowColours> kShadow = {
    0xf59ab8, 0xb9a3e3, 0x7c62c4, 0x8ec5f0, 0x5fa8e8, 0x8fdcc0, 0x2e8b57, 0xf2b73a,
    0xffd86b, 0xf7b58c, 0xf27d6b, 0xe2434b, 0xc2417a, 0xa8693d, 0xc9d3e6, 0x27336e};
const std::array<uint32_t, mn::kLashColours> kLash = {0x1b1b26, 0x5a341f, 0x2f5fa8, 0x6a4ab8, 0xb03570};
const std::array<uint32_t, mn::kBlusherColours> kBlusher = {0xf7a9c0, 0xf59ab8, 0xe8788f, 0xf28a76, 0xf6ae88,
                                                            0xf3a35f, 0xd65a8c, 0xc9a0e0, 0xe2434b, 0xf2c26a};
const std::array<uint32_t, mn::kLipColours> kLip = {
    0xe2434b, 0xb02e3c, 0xd12c4f, 0xf59ab8, 0xe84d8a, 0xc2417a, 0xf26f5e, 0xf4a07c,
    0xd99a86, 0xd9707f, 0x8e3a6e, 0x9b59c9, 0xff7eb0, 0xf07a3a, 0xc98a1b, 0xb9a3e3};

// Appliers. A lifted applier (or its copy in tap mode) sits at the touch plus its applier offset, turned
// by its rotation, and the stroke is painted at the touch plus the kind's draw offset (the finger stays
// clear of the paint). Each applier picture puts its working tip at that painted point: `tipX`, `tipY`
// is the tip's offset from the picture's centre (y up) before the turn, the tool runs from the tip
// through the centre, and w x h is the picture's size.
struct Tool {
    int w, h;
    // The tip follows from the offsets listed below: applier offset plus turned tip must give the
    // draw offset. For the shadow applier the difference is (-41, 70) - (-38, 36) = (-3, 34), and
    // (-34, -3) turned clockwise by 90 degrees is just that.
    double tipX, tipY;
};
// liner: applier offset (-8, 43), 40 deg, paints at (-20, 145); shadow: (-38, 36), 90 deg, (-41, 70);
// mascara: (-70, 0), -90 deg, (-155, 0); blusher: (-20, 30), -30 deg, (-50, 40) and (-30, 40) on its
// second page; lipstick: (-30, 35), -45 deg, (-90, 90).
constexpr Tool kPencil{176, 166, -75, 70};
constexpr Tool kSponge{140, 48, -34, -3};
// Turned by -90 degrees the tip (0, 85) becomes (-85, 0), and -70 - 85 = -155 is the mascara's
// draw offset.
constexpr Tool kWand{44, 204, 0, 85};
// The two blusher pages paint at different points, which would ask for turned tips of (-30, 10)
// and (-10, 10). This tip turns into about (-20, 11), midway between them, so one picture serves
// both pages.
constexpr Tool kBrush{84, 108, -12, 20};
// Turned by -45 degrees the tip comes to about (-60, 55), the way from the applier offset (-30,
// 35) to the draw offset (-90, 90).
constexpr Tool kTube{48, 172, -3.5, 81};

// Sets up tool space: the tip at the origin, the tool running down +y.
void toolSpace(cairo_t* cr, const Tool& t) {
    // The tip must not coincide with the picture's centre, as the length would be zero and the
    // direction undefined.
    double len = std::hypot(t.tipX, t.tipY);
    double dx = -t.tipX / len, dy = t.tipY / len; // from the tip towards the centre, picture space
    // Moves the origin to the tip in picture pixels; tipY is subtracted because it counts upwards.
    // For the pencil this is (88 - 75, 83 - 70) = (13, 13).
    cairo_translate(cr, t.w / 2.0 + t.tipX, t.h / 2.0 - t.tipY);
    // A turn by t sends the +y axis to (-sin t, cos t), so this angle makes +y point along (dx,
    // dy), from the tip through the centre. The wand's tip is straight above its centre, giving an
    // angle of 0; the pencil gets about -47 degrees. Transform, joins and caps all stay changed,
    // so callers wrap this in save and restore.
    cairo_rotate(cr, std::atan2(-dx, dy));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

void pencil(cairo_t* cr, const Rgb& c) { // liner pencil, 150 long
    cairo_save(cr);
    toolSpace(cr, kPencil);
    roundedRect(cr, -10, 20, 20, 128, 6);
    fillOutline(cr, linear(-10, 0, 10, 0, {{0, c.lighter(0.3)}, {1, c.darker(0.15)}}), line::normal);
    roundedRect(cr, -10, 134, 20, 14, 5);
    fillOutline(cr, pal::gold, line::thin);
    // The wooden cone follows the barrel and covers its front end, and the coloured lead is then
    // painted on the cone. It narrows to the origin, the point where the stroke appears.
    cairo_new_path(cr);
    cairo_move_to(cr, -10, 22);
    cairo_line_to(cr, 10, 22);
    cairo_line_to(cr, 2, 2);
    cairo_curve_to(cr, 1, -1, -1, -1, -2, 2);
    cairo_close_path(cr);
    fillOutline(cr, hexc(0xf4d7a8), line::normal);
    cairo_new_path(cr);
    cairo_move_to(cr, -4.5, 10);
    cairo_line_to(cr, 4.5, 10);
    cairo_line_to(cr, 1.5, 2);
    cairo_line_to(cr, -1.5, 2);
    cairo_close_path(cr);
    setColour(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
}

void sponge(cairo_t* cr, const Rgb& c) { // shadow applier, 100 long
    cairo_save(cr);
    toolSpace(cr, kSponge);
    roundedRect(cr, -5, 18, 10, 82, 5);
    fillOutline(cr, vertical(18, 100, pal::lilacLight, pal::lilac), line::normal);
    // The sponge head is painted over the start of the handle and reaches from y = -13 to 21, so
    // the painted point lies inside the head and not at its edge.
    cairo_new_path(cr);
    ellipse(cr, 0, 4, 13, 17);
    fillOutline(cr, radial(-4, -4, 20, c.lighter(0.35), c.darker(0.05)), line::normal);
    sparkle(cr, -4, -4, 5, pal::white.withAlpha(0.8));
    cairo_restore(cr);
}

void wand(cairo_t* cr, int style, const Rgb& c) { // mascara wand, 175 long, the brush at the tip
    cairo_save(cr);
    toolSpace(cr, kWand);
    // style runs from 0 to 3 and is not checked here. lashJob passes the applier number less one,
    // so a fifth applier needs a fifth cap colour first.
    const Rgb caps[4] = {pal::pink, pal::lilac, pal::sky, pal::gold};
    roundedRect(cr, -11, 74, 22, 100, 9);
    fillOutline(cr, linear(-11, 0, 11, 0, {{0, caps[style].lighter(0.35)}, {1, caps[style].darker(0.15)}}),
                line::normal);
    star(cr, 0, 120, 7, pal::white, 1.2);
    roundedRect(cr, -2.5, 14, 5, 62, 2);
    fillOutline(cr, pal::grey, line::thin);
    // Style 3 has the longest and thickest brush, style 1 the thinnest; wid is half the width. The
    // brush is centred on the origin, so the lashes are painted at its middle.
    double len = style == 3 ? 32 : 26, wid = style == 1 ? 8 : (style == 3 ? 12 : 10);
    cairo_new_path(cr);
    ellipse(cr, 0, 0, wid, len / 2);
    fillOutline(cr, c, line::thin);
    setColour(cr, c.lighter(0.4));
    cairo_set_line_width(cr, 1.2);
    for (int i = 1; i < 6; ++i) {
        // Five bristle lines divide the brush into six equal parts: with a length of 26 they run
        // from about -8.7 to 8.7 in steps of 4.3. Style 2 gets slanted lines, with the right end 3
        // lower.
        double y = -len / 2 + len * i / 6;
        cairo_move_to(cr, -wid + 2, y);
        cairo_line_to(cr, wid - 2, y + (style == 2 ? 3 : 0));
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void brush(cairo_t* cr, const Rgb& c) { // blusher brush, 80 long, the fluffy head round the tip
    cairo_save(cr);
    toolSpace(cr, kBrush);
    roundedRect(cr, -6, 30, 12, 50, 6);
    fillOutline(cr, vertical(30, 80, pal::wood.lighter(0.2), pal::wood), line::normal);
    roundedRect(cr, -9, 20, 18, 12, 3);
    fillOutline(cr, pal::goldLight, line::thin);
    // The head bulges round the origin from y = -14 to the metal ring at 20, with the full colour
    // at the tip fading to near white at the ring.
    cairo_new_path(cr);
    cairo_move_to(cr, -9, 20);
    cairo_curve_to(cr, -22, 10, -20, -14, 0, -14);
    cairo_curve_to(cr, 20, -14, 22, 10, 9, 20);
    cairo_close_path(cr);
    fillOutline(cr, vertical(-14, 20, c, pal::white.mix(c, 0.3)), line::normal);
    cairo_restore(cr);
}

void tube(cairo_t* cr, const Rgb& c) { // lipstick, 95 long, the bullet at the tip
    cairo_save(cr);
    toolSpace(cr, kTube);
    roundedRect(cr, -15, 36, 30, 58, 6);
    fillOutline(cr, linear(-15, 0, 15, 0, {{0, c.lighter(0.25)}, {1, c.darker(0.2)}}), line::normal);
    heart(cr, 0, 64, 13, pal::white, 1.2);
    roundedRect(cr, -13, 22, 26, 14, 3);
    fillOutline(cr, vertical(22, 36, pal::goldLight, pal::goldDark), line::normal);
    cairo_new_path(cr);
    cairo_move_to(cr, -9, 22);
    cairo_line_to(cr, -9, 8);
    // The curve from the left edge to the higher-lying right one at y = 4 gives the bullet its
    // slanted end, close to the origin where the colour is painted.
    cairo_curve_to(cr, -9, 0, 2, -2, 9, 4);
    cairo_line_to(cr, 9, 22);
    cairo_close_path(cr);
    fillOutline(cr, vertical(0, 22, c.lighter(0.2), c.darker(0.05)), line::normal);
    cairo_restore(cr);
}

// The painted layers share one box, so a colour can be swapped for another, or laid over a
// different kind of make-up, without moving anything. modelLayout places them with the same box.
Pic fullFace(Output& out, const std::string& path, const std::function<void(cairo_t*)>& draw) {
    return closeUp(out, path, kRectBox, draw);
}

void linerJob(Output& out) {
    for (int n = 1; n <= mn::kLinerColours; ++n) {
        Rgb c = hex(kLiner[size_t(n - 1)]);
        fullFace(out, mn::linerPicture(n), [&](cairo_t* cr) { drawEyeLiner(cr, c); });
        // The same drawing goes to paint and to silhouette, so the resting shadow always has the
        // pencil's exact outline.
        auto draw = [&](cairo_t* cr) { pencil(cr, c); };
        paint(out, mn::linerApplierPicture(n), kPencil.w, kPencil.h, draw);
        silhouette(out, mn::linerApplierShadowPicture(n), kPencil.w, kPencil.h, draw, pal::ink.mix(c, 0.3));
        thumbCard(out, mn::picture(mn::kLinerThumbs, n), kThumb, c, [&](cairo_t* cr, double s) {
            cairo_new_path(cr);
            cairo_move_to(cr, s * 0.18, s * 0.62);
            cairo_curve_to(cr, s * 0.35, s * 0.4, s * 0.6, s * 0.4, s * 0.84, s * 0.5);
            cairo_line_to(cr, s * 0.9, s * 0.36);
            setColour(cr, c);
            cairo_set_line_width(cr, 9);
            cairo_stroke(cr);
            cairo_save(cr);
            cairo_translate(cr, s * 0.5, s * 0.58);
            cairo_rotate(cr, 0.6);
            cairo_scale(cr, 0.55, 0.55);
            // Read from the last step back: the pencil picture is centred on the origin, shrunk to
            // 0.55, turned by 0.6 radians and moved to its place on the card. Without this
            // centring it would turn about its picture's corner and swing away from the stroke.
            cairo_translate(cr, -kPencil.w / 2.0, -kPencil.h / 2.0);
            pencil(cr, c);
            cairo_restore(cr);
        });
    }
}

// The colour disc is 5 smaller than the metal rim, so r has to be greater than 5. The callers use
// 30.6 for thumbnails, 16 for blusher dishes and 13 for the page badge.
void pan(cairo_t* cr, double cx, double cy, double r, const Rgb& c) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    fillOutline(cr, pal::grey.lighter(0.5), line::normal);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r - 5, 0, 2 * kPi);
    // cairo_set_source takes its own reference to the pattern, so the temporary may go at the end
    // of the statement.
    cairo_set_source(cr, radial(cx - r * 0.3, cy - r * 0.3, r * 1.2, c.lighter(0.35), c.darker(0.1)).get());
    cairo_fill(cr);
    sparkle(cr, cx - r * 0.35, cy - r * 0.35, r * 0.3, pal::white.withAlpha(0.8));
}

void shadowJob(Output& out) {
    for (int n = 1; n <= mn::kShadowColours; ++n) {
        Rgb c = hex(kShadow[size_t(n - 1)]);
        // The shadow colours follow the liner's scheme: the worn layer, the applier, its tinted
        // resting shadow and a thumbnail, all numbered alike and made from the same colour.
        fullFace(out, mn::shadowPicture(n), [&](cairo_t* cr) { drawLidShadow(cr, c); });
        auto draw = [&](cairo_t* cr) { sponge(cr, c); };
        paint(out, mn::shadowApplierPicture(n), kSponge.w, kSponge.h, draw);
        silhouette(out, mn::shadowApplierShadowPicture(n), kSponge.w, kSponge.h, draw, pal::ink.mix(c, 0.3));
        thumbCard(out, mn::picture(mn::kShadowThumbs, n), kShadowThumb, c,
                  [&](cairo_t* cr, double s) { pan(cr, s / 2, s / 2, s * 0.34, c); });
    }
}

void lashJob(Output& out) {
    for (int a = 1; a <= mn::kLashAppliers; ++a)
        for (int c = 1; c <= mn::kLashColours; ++c) {
            Rgb colour = hex(kLash[size_t(c - 1)]);
            // The number joins applier and colour, because the look of the lashes depends on both.
            // It is taken from the shared naming function, so the order of the pictures is decided
            // in one place.
            int number = mn::lashPictureNumber(mn::lashApplierTag(a), c);
            fullFace(out, mn::lashPicture(number), [&](cairo_t* cr) { drawMascara(cr, colour, a - 1); });
            paint(out, mn::lashApplierPicture(a, c), kWand.w, kWand.h,
                  [&](cairo_t* cr) { wand(cr, a - 1, colour); });
        }
    for (int c = 1; c <= mn::kLashColours; ++c) {
        Rgb colour = hex(kLash[size_t(c - 1)]);
        // There is one shadow per colour and not one for each applier. It is drawn with style 3,
        // the largest brush, and serves all the wands.
        silhouette(
            out, mn::lashApplierShadowPicture(c), kWand.w, kWand.h, [&](cairo_t* cr) { wand(cr, 3, colour); },
            pal::ink.mix(colour, 0.4));
        paint(out, mn::lashSwatchPicture(c), 64, 64, [&](cairo_t* cr) {
            cairo_new_path(cr);
            cairo_arc(cr, 32, 32, 26, 0, 2 * kPi);
            fillOutline(cr, radial(24, 24, 34, colour.lighter(0.4), colour), line::thick);
            sparkle(cr, 23, 23, 7, pal::white.withAlpha(0.85));
        });
    }
}

void blusherJob(Output& out) {
    for (int n = 1; n <= mn::kBlusherColours; ++n) {
        Rgb c = hex(kBlusher[size_t(n - 1)]);
        fullFace(out, mn::blusherPicture(n), [&](cairo_t* cr) { drawBlusher(cr, c); });
        paint(out, mn::blusherApplierPicture(n), kBrush.w, kBrush.h, [&](cairo_t* cr) { brush(cr, c); });
        // The dish is drawn flattened, as if seen from the front: the pan of radius 16 is
        // stretched by 1.6 sideways to about 51 x 32, inside a dish of 88 x 48.
        paint(out, mn::blusherPanPicture(n), 96, 60, [&](cairo_t* cr) {
            ellipse(cr, 48, 32, 44, 24);
            fillOutline(cr, vertical(8, 56, pal::white, pal::lilacLight), line::thick);
            cairo_save(cr);
            cairo_translate(cr, 48, 31);
            cairo_scale(cr, 1.6, 1);
            pan(cr, 0, 0, 16, c);
            cairo_restore(cr);
        });
    }
    // One shadow does for all blusher colours, as this one is not tinted by the colour. The colour
    // given to the brush does not matter; silhouette uses nothing but its alpha.
    silhouette(out, mn::kBlusherApplierShadowPicture, kBrush.w, kBrush.h,
               [](cairo_t* cr) { brush(cr, pal::ink); });
}

void lipJob(Output& out) {
    for (int n = 1; n <= mn::kLipColours; ++n) {
        Rgb c = hex(kLip[size_t(n - 1)]);
        fullFace(out, mn::lipPicture(n), [&](cairo_t* cr) { drawLipstick(cr, c); });
        paint(out, mn::lipApplierPicture(n), kTube.w, kTube.h, [&](cairo_t* cr) { tube(cr, c); });
    }
    // As with the blusher, a single untinted shadow is shared by all lipsticks.
    silhouette(out, mn::kLipApplierShadowPicture, kTube.w, kTube.h, [](cairo_t* cr) { tube(cr, pal::ink); });
}

// ---- [frame] ----
void frameJob(Output& out) {
    // The background is shown at 1.5 times its size behind the whole screen.
    paint(out, mn::kBackground, 512, 683, [](cairo_t* cr) {
        // Lets the rest be drawn in 768 x 1024 model coordinates. The two factors differ slightly
        // because 683 is a rounded height; shown at 1.5 times its size the picture is 1024.5 high
        // and still covers the screen.
        cairo_scale(cr, 512.0 / 768, 683.0 / 1024);
        cairo_rectangle(cr, 0, 0, 768, 1024);
        cairo_set_source(cr, vertical(0, 1024, pal::lilacLight, pal::lilac).get());
        cairo_fill(cr);
        cairo_rectangle(cr, 0, 0, 768, 1024);
        // The pattern's own background is fully transparent, so the gradient painted before shows
        // through between the faint snowflakes.
        cairo_set_source(cr, snowflakeFabric(pal::white.withAlpha(0), pal::white.withAlpha(0.18), 90).get());
        cairo_fill(cr);
        // the vanity mirror behind her
        ellipse(cr, 371, 470, 330, 420);
        fillOutline(cr, vertical(50, 890, pal::goldLight, pal::goldDark), line::thick);
        ellipse(cr, 371, 470, 300, 390);
        cairo_set_source(cr, radial(300, 330, 520, pal::ice, pal::snow.mix(pal::lilacLight, 0.5)).get());
        cairo_fill(cr);
        for (int i = 0; i < 18; ++i) {
            // Eighteen bulbs go over the upper half of the mirror, from 189 to 351 degrees in
            // steps of about 9.5; with y pointing down, these angles have a negative sine and lie
            // above the centre. Dividing by 17 puts a bulb at both ends.
            double a = kPi * (1.05 + 0.9 * i / 17.0);
            // The radii 315 and 405 are halfway between the frame (330, 420) and the glass (300,
            // 390), so the bulbs sit in the middle of the frame.
            double x = 371 + 315 * std::cos(a), y = 470 + 405 * std::sin(a);
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 13, 0, 2 * kPi);
            fillOutline(cr, radial(x - 4, y - 4, 16, pal::white, pal::candle), line::normal);
        }
        // a shelf
        roundedRect(cr, -20, 860, 808, 60, 20);
        // The shelf runs from -20 to 788, so its rounded ends fall outside the picture and it
        // seems to go on past both sides.
        fillOutline(cr, vertical(860, 920, pal::white, pal::pinkLight), line::thick);
        snowfall(cr, 768, 1024, 40, 601, 4);
    });
    // The page bar's background: a frosted shelf the tools stand on.
    auto shelf = [](cairo_t* cr) {
        // The shelf reaches down to 214 in a picture 210 high, so its lower corners are cut off
        // and it looks like standing on the screen's edge. The dashed line inside runs over the
        // edge in the same way.
        roundedRect(cr, 4, 14, 760, 200, 36);
        fillOutline(cr, vertical(14, 200, pal::white.withAlpha(0.92), pal::pinkLight), line::thick);
        roundedRect(cr, 18, 28, 732, 200, 26);
        setColour(cr, pal::pink.withAlpha(0.6));
        double dash[] = {0.1, 12};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
    };
    paint(out, mn::kPageBarBg, 768, 210, shelf);
    paint(out, mn::kPageScrollBgPicture, 768, 200, [&](cairo_t* cr) {
        // This picture is 10 lower than the page bar's, so the shelf moves up by 10 and is still
        // cut off at the bottom by the same 4.
        cairo_translate(cr, 0, -10);
        shelf(cr);
    });
    // The side bar behind the thumbnail lists.
    paint(out, mn::kSideBar, 132, 726, [](cairo_t* cr) {
        roundedRect(cr, 6, 6, 120, 714, 40);
        fillOutline(cr, vertical(6, 720, pal::white.withAlpha(0.9), pal::lilacLight.withAlpha(0.9)),
                    line::thick);
        roundedRect(cr, 16, 16, 100, 694, 32);
        setColour(cr, pal::lilac.withAlpha(0.7));
        double dash[] = {0.1, 12};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
    });
}

// ---- [layouts] ----
constexpr int kBadge = 132;

Pic pageBadge(Output& out, const char* file, const Rgb& rim, const std::function<void(cairo_t*)>& draw) {
    return paint(out, mn::pagePicture(file), kBadge, kBadge, [&](cairo_t* cr) {
        // The disc is centred 2 above the picture's middle with a radius of 58, which leaves room
        // for the shadow below it.
        badge(cr, kBadge / 2.0, kBadge / 2.0 - 2, kBadge / 2.0 - 8, rim);
        cairo_save(cr);
        // Page items are drawn round (0, 0), the middle of the picture. Unlike thumbCard there is
        // no clip, so a drawing that could run over the rim must clip itself.
        cairo_translate(cr, kBadge / 2.0, kBadge / 2.0);
        draw(cr);
        cairo_restore(cr);
    });
}

struct PageArt {
    // The pictures that several pages share or that belong to the page bar alone. They are painted
    // once by pageArt, and page only refers to them.
    Pic hair, eye, liner, shadow, earring, mask, tiara;
    Pic oil, cotton, cottonShadow, next, scrollBg;
};

PageArt pageArt(Output& out) {
    PageArt a;
    a.hair = pageBadge(out, mn::kHairItemFile, pal::candle, [](cairo_t* cr) {
        cairo_new_path(cr);
        // Same centre as the badge's disc, which lies 2 above the origin, and a radius of 54
        // against 58, so the portrait stays inside the rim.
        cairo_arc(cr, 0, -2, kBadge / 2.0 - 12, 0, 2 * kPi);
        cairo_clip(cr);
        drawPortrait(cr, hairModel(4), 0, 8, 70);
    });
    a.eye = pageBadge(out, mn::kEyeItemFile, pal::sky, [](cairo_t* cr) {
        OutlineScale lines(0.6);
        // The scale comes first here, so the shift is given in figure units, unlike in the
        // thumbnails, where it is multiplied by k beforehand. Both bring the eye to the middle.
        cairo_scale(cr, 1.6, 1.6);
        cairo_translate(cr, -(figure::headCx - face::eyeDx), -face::eyeY);
        const Heroine& h = heroine(1);
        drawFacePart(cr, h, FacePart::EyeWhite);
        drawLens(cr, pal::sky, 3);
        drawFacePart(cr, h, FacePart::EyeLid);
        drawFacePart(cr, h, FacePart::LashDefault);
    });
    a.liner = pageBadge(out, mn::kLinerItemFile, pal::lilac, [](cairo_t* cr) {
        for (int i = 0; i < 3; ++i) {
            cairo_save(cr);
            // The pencils step up to the right, at (-16, 6), (0, -4) and (16, -14), each over the
            // one before, in liner colours 1, 3 and 5.
            cairo_translate(cr, (i - 1) * 16.0, (1 - i) * 10.0 - 4);
            cairo_scale(cr, 0.55, 0.55);
            cairo_translate(cr, -kPencil.w / 2.0, -kPencil.h / 2.0);
            pencil(cr, hex(kLiner[size_t(i * 2)]));
            cairo_restore(cr);
        }
    });
    a.shadow = pageBadge(out, mn::kShadowItemFile, pal::pink, [](cairo_t* cr) {
        roundedRect(cr, -40, -30, 80, 60, 14);
        fillOutline(cr, vertical(-30, 30, pal::white, pal::lilacLight), line::normal);
        // Two rows of two pans at x = -19 and 19 and y = -13 and 15, showing shadow colours 1, 4,
        // 7 and 10.
        for (int i = 0; i < 4; ++i)
            pan(cr, -19 + (i % 2) * 38, -13 + (i / 2) * 28, 13, hex(kShadow[size_t(i * 3)]));
    });
    a.earring = pageBadge(out, mn::kEarringItemFile, pal::gold, [](cairo_t* cr) {
        cairo_scale(cr, 2.4, 2.4);
        earring(cr, 5, -9, -14);
        earring(cr, 1, 10, -10);
    });
    a.mask = pageBadge(out, mn::kMaskItemFile, pal::pink, [](cairo_t* cr) {
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 38, 0, 2 * kPi);
        fillOutline(cr, radial(-10, -10, 50, heroine(1).skin.lighter(0.2), heroine(1).skin), line::normal);
        star(cr, 12, 6, 12, pal::gold, 2);
        snowflake(cr, -12, -10, 10, pal::sky, 2.5);
        heart(cr, -6, 16, 12, pal::red, 1.5);
    });
    a.tiara = pageBadge(out, mn::kTiaraItemFile, pal::gold, [](cairo_t* cr) {
        cairo_scale(cr, 0.8, 0.8);
        cairo_translate(cr, -figure::headCx, -face::crownY + 14);
        tiara(cr, 1, false);
    });
    a.oil = paint(out, mn::kCleansingOilPicture, 70, 128, [](cairo_t* cr) {
        softShadow(cr, 36, 120, 30, 6, 0.25);
        roundedRect(cr, 30, 6, 10, 22, 3);
        fillOutline(cr, pal::white, line::normal);
        roundedRect(cr, 22, 24, 26, 14, 4);
        fillOutline(cr, pal::pink, line::normal);
        roundedRect(cr, 10, 38, 50, 80, 16);
        fillOutline(cr, vertical(38, 118, pal::candleLight.withAlpha(0.95), pal::candle), line::thick);
        gloss(cr, 10, 38, 50, 80);
        cairo_new_path(cr);
        heart(cr, 35, 80, 22, pal::pink, line::thin);
    });
    auto cotton = [](cairo_t* cr) {
        cairo_new_path(cr);
        for (int i = 0; i < 10; ++i) {
            double a = i * 2 * kPi / 10;
            // Keeps the puffs as separate circles; without it each would be tied to the previous
            // one by a line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 50 + 34 * std::cos(a), 46 + 28 * std::sin(a), 12, 0, 2 * kPi);
        }
        cairo_new_sub_path(cr);
        ellipse(cr, 50, 46, 36, 30);
        setColour(cr, pal::ink);
        // Twice the wanted width, because the fill that follows on the same path covers the inner
        // half of the stroke. It also hides the lines where the puffs overlap, so just the outer
        // contour of the cotton remains.
        cairo_set_line_width(cr, 2 * line::normal);
        cairo_stroke_preserve(cr);
        cairo_set_source(cr, radial(40, 36, 50, pal::white, pal::ice).get());
        cairo_fill(cr);
        setColour(cr, pal::snow);
        for (auto [x, y] : {std::array<double, 2>{38, 40}, {58, 52}, {50, 34}}) {
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 5, kPi * 1.1, kPi * 1.9);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    };
    a.cotton = paint(out, mn::kCleansingCottonPicture, 100, 92, cotton);
    a.cottonShadow = silhouette(out, mn::kCleansingCottonShadowPicture, 100, 92, cotton);
    a.next = save(out, mn::kNextPicture, roundButton(Icon::Next, buttonColour(Icon::Next), 110));
    // Only describes the picture, which frameJob paints; the size must agree with the one given
    // there.
    a.scrollBg = {mn::kPageScrollBgPicture, 768, 200};
    return a;
}

// Every page but the hair and accessory pages carries the cleansing oil and cotton at its right end.
void addCleansing(Widget& root, const PageArt& a) {
    // The oil is at the right end of the page, where the hair and accessory pages have their next
    // button. The cotton lies above its shadow (z 2 over 1), which is moved 6 to the right and 8
    // down.
    root.add(Widget::image(mn::kCleansingOil, a.oil).at(600, 96).z(1));
    root.add(Widget::image(mn::kCleansingCottonShadow, a.cottonShadow).at(700, 78).z(1));
    root.add(Widget::image(mn::kCleansingCotton, a.cotton).at(694, 86).z(2));
}

layout::Document page(int index, const PageArt& a) {
    layout::Document doc(Widget::panel("root", mn::kPageW, mn::kPageH));
    Widget& root = doc.root();
    // Must stay the first child: the liner page counts on fixed positions among the children. It
    // begins hidden.
    root.add(Widget::image(mn::kScrollBg, a.scrollBg).at(mn::kPageW / 2, mn::kPageH / 2).hidden());
    auto applierPair = [&](int n, const Pic& pic, const Pic& shadow, double x, double y, int tag,
                           double rotation = 0) {
        // The shadow is added before its applier, 6 to the right and 6 down with the same turn,
        // and z 1 keeps it underneath. It carries no tag; that goes to the applier.
        root.add(Widget::image(mn::applierShadow(n), shadow).at(x + 6, y - 6).rotation(rotation).z(1));
        root.add(Widget::image(mn::applier(n), pic).at(x, y).rotation(rotation).tag(tag).z(2));
    };
    switch (index) {
    case mn::kHairPage:
        root.add(Widget::image(mn::pageItem(1), a.hair).at(150, 100).tag(mn::kHairItemTag));
        root.add(Widget::image(mn::pageItem(2), a.eye).at(330, 100).tag(mn::kEyeItemTag));
        root.add(Widget::image(mn::kNext, a.next).at(670, 100).z(3));
        break;
    // Counted from 0, the scroll background is entry 0, the liner item entry 1 and the shadow
    // entry 2. Adding a widget before the pair, or adding the applier ahead of its shadow, would
    // move the shadow.
    case mn::kLinerPage: // the liner applier's shadow must be entry 2
        // (the liner and shadow appliers keep clear of the page's centre, which a tap on the page bar
        // would otherwise take for a touch on the applier, opening its colour list)
        root.add(Widget::image(mn::pageItem(1), a.liner).at(116, 100).tag(mn::kLinerItemTag));
        // Begins with the first colour. Picture and shadow are named by path and sized by kPencil,
        // the same constant linerJob paints with.
        applierPair(1, {mn::linerApplierPicture(1), kPencil.w, kPencil.h},
                    {mn::linerApplierShadowPicture(1), kPencil.w, kPencil.h}, 276, 100, mn::kLinerApplierTag);
        addCleansing(root, a);
        break;
    case mn::kShadowPage:
        root.add(Widget::image(mn::pageItem(1), a.shadow).at(116, 100).tag(mn::kShadowItemTag));
        applierPair(1, {mn::shadowApplierPicture(1), kSponge.w, kSponge.h},
                    {mn::shadowApplierShadowPicture(1), kSponge.w, kSponge.h}, 290, 100,
                    mn::kShadowApplierTag);
        addCleansing(root, a);
        break;
    case mn::kMascaraPage:
        // The wands stand 74 apart, beginning at x = 60, and all show colour 1 at first, with that
        // colour's shadow.
        for (int k = 1; k <= mn::kLashAppliers; ++k)
            applierPair(k, {mn::lashApplierPicture(k, 1), kWand.w, kWand.h},
                        {mn::lashApplierShadowPicture(1), kWand.w, kWand.h}, 60 + (k - 1) * 74, 92,
                        mn::lashApplierTag(k));
        for (int c = 1; c <= mn::kLashColours; ++c) {
            // Three swatches at x = 370, 442 and 514 in the upper row and the others below from x
            // = 406, half a step of 72 further in, so the lower ones sit between the upper ones.
            double x = c <= 3 ? 370 + (c - 1) * 72 : 406 + (c - 4) * 72, y = c <= 3 ? 140 : 62;
            root.add(Widget::image(mn::pageItem(c), {mn::lashSwatchPicture(c), 64, 64})
                         .at(x, y)
                         .tag(mn::lashItemTag(c)));
        }
        addCleansing(root, a);
        break;
    case mn::kBlusherPage:
    case mn::kBlusherPage2:
        for (int k = 1; k <= mn::kBlushersPerPage; ++k) {
            // Both pages run through this code with the same tags for the same places; the page
            // index decides which colours they stand for. Colour dish, brush and tags for place k
            // are all derived from k, so they stay together.
            int n = mn::blusherPictureNumber(index, mn::blusherApplierTag(k));
            double x = 60 + (k - 1) * 102;
            root.add(Widget::image(mn::pageItem(k), {mn::blusherPanPicture(n), 96, 60})
                         .at(x, 46)
                         .tag(mn::blusherItemTag(k)));
            // The brush stands above its dish: 108 high round y = 128 it reaches down to 74, just
            // into the top of the dish, which ends at 76.
            applierPair(k, {mn::blusherApplierPicture(n), kBrush.w, kBrush.h},
                        {mn::kBlusherApplierShadowPicture, kBrush.w, kBrush.h}, x, 128,
                        mn::blusherApplierTag(k));
        }
        addCleansing(root, a);
        break;
    case mn::kLipPage:
    case mn::kLipPage2:
        // the tube fills the upper part of its picture (the tip sits far from the centre)
        for (int k = 1; k <= mn::kLipsticksPerPage; ++k) {
            int n = mn::lipPictureNumber(index, mn::lipApplierTag(k));
            // The tip is 81 above the centre, so with the centre at y = 56 the lipstick shows from
            // about 137 down to 43, although its picture of 172 reaches below the page.
            applierPair(k, {mn::lipApplierPicture(n), kTube.w, kTube.h},
                        {mn::kLipApplierShadowPicture, kTube.w, kTube.h}, 44 + (k - 1) * 66, 56,
                        mn::lipApplierTag(k));
        }
        addCleansing(root, a);
        break;
    default:
        // Any index without a case of its own ends up here, as the accessory page.
        root.add(Widget::image(mn::pageItem(1), a.earring).at(130, 100).tag(mn::kEarringItemTag));
        root.add(Widget::image(mn::pageItem(2), a.mask).at(290, 100).tag(mn::kMaskItemTag));
        root.add(Widget::image(mn::pageItem(3), a.tiara).at(450, 100).tag(mn::kTiaraItemTag));
        root.add(Widget::image(mn::kNext, a.next).at(670, 100).z(3));
        break;
    }
    return doc;
}

Widget placeholder(const char* name, const std::string& path, const Box& box, int z) {
    // The given picture is a starting one and the box gives its size and place. Pictures of the
    // same kind are painted in the same box, so another can take its place without a new position.
    // Everything begins hidden.
    return Widget::image(name, {path, box.w, box.h}).at(box.centreX(), box.centreY()).z(z).hidden();
}

layout::Document modelLayout() {
    layout::Document doc(Widget::panel("root", mn::kModelW, mn::kModelH));
    Widget& root = doc.root();
    // Back to front: the heroine and her eyes, the painted layers, a face drawing, the towel, the hair and
    // the accessories.
    root.add(placeholder(mn::kModel, mn::modelPicture(1), kBustBox, 1));
    // The z values, and not just the order of adding, state the stacking: lens above white and
    // base, lid above the lens, make-up above the whole eye, hair above the towel, and jewellery
    // above the hair. A new layer in between means renumbering those after it.
    root.add(placeholder(mn::kEyeWhite, mn::kEyeWhitePicture, kEyeBox, 2));
    root.add(placeholder(mn::kEyeBase, mn::eyeBasePicture(1), kEyeBox, 3));
    root.add(placeholder(mn::kEye, mn::picture(mn::kWornEyes, 1), kEyeBox, 4));
    root.add(placeholder(mn::kEyeLid, mn::eyeLidPicture(1), kEyeBox, 5));
    root.add(placeholder(mn::kLashDefault, mn::kLashDefaultPicture, kEyeBox, 6));
    // The six layers from blusher to drawing use the full-face box. Their pictures are painted in
    // that box by fullFace and accessoryJob, so they must not be given another one here.
    root.add(placeholder(mn::kBlusherLayer, mn::blusherPicture(1), kRectBox, 7));
    root.add(placeholder(mn::kShadowLayer, mn::shadowPicture(1), kRectBox, 8));
    root.add(placeholder(mn::kLinerLayer, mn::linerPicture(1), kRectBox, 9));
    root.add(placeholder(mn::kLashLayer, mn::lashPicture(1), kRectBox, 10));
    root.add(placeholder(mn::kLipLayer, mn::lipPicture(1), kRectBox, 11));
    root.add(placeholder(mn::kDrawing, mn::picture(mn::kWornDrawings, 1), kRectBox, 12));
    root.add(placeholder(mn::kBathTowel, mn::kBathTowelPicture, kTowelBox, 13));
    root.add(placeholder(mn::kHair, mn::picture(mn::kWornHair, 4), kHairBox, 14));
    root.add(placeholder(mn::kNecklace, mn::picture(mn::kWornNecklaces, 1), kNecklaceBox, 15));
    root.add(placeholder(mn::kEarring, mn::picture(mn::kWornEarrings, 1), kEarringBox, 16));
    root.add(placeholder(mn::kSunglasses, mn::kEyeWhitePicture, kEyeBox, 17));
    root.add(placeholder(mn::kTiara, mn::picture(mn::kWornTiaras, 1), kTiaraBox, 18));
    return doc;
}

void layoutJob(Output& out) {
    // Paints the shared page pictures once, before the loop, since each page needs their names and
    // sizes.
    PageArt a = pageArt(out);
    for (int i = 0; i < mn::kPages; ++i)
        layout::write(out, mn::pageLayout(i), page(i, a));
    layout::write(out, mn::kModelLayout, modelLayout());
}

} // namespace

void addMakeUpJobs(Registry& r) {
    r.add("makeUp/heroine", heroineParts);
    // The hair styles are split by hand into 1 to 6, 7 to 12 and 13 to 17, without gaps or
    // overlaps. Other jobs take their counts from the names, but a new hair style also needs the
    // last range here extended.
    r.add("makeUp/hair1", [](Output& out) { hairJob(out, 1, 6); });
    r.add("makeUp/hair2", [](Output& out) { hairJob(out, 7, 12); });
    r.add("makeUp/hair3", [](Output& out) { hairJob(out, 13, 17); });
    r.add("makeUp/eye", eyeJob);
    r.add("makeUp/accessories", accessoryJob);
    r.add("makeUp/liner", linerJob);
    r.add("makeUp/shadow", shadowJob);
    r.add("makeUp/lash", lashJob);
    r.add("makeUp/blusher", blusherJob);
    r.add("makeUp/lip", lipJob);
    r.add("makeUp/frame", frameJob);
    r.add("makeUp/layouts", layoutJob);
}

} // namespace content
