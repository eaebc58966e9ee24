// The street skeletons of the four heroines (drawn by the character module, so each is the same girl as
// on her title card) and the cup of the colour-pouring game.
//
// Heroine bones sit on the figure's joints; every part is drawn in figure space, trimmed to its ink and
// packed into one atlas page per heroine. Skeleton units equal design points; the figure is 800 tall.
#include "content/art/Canvas.h"
#include "content/art/Character.h"
#include "content/art/Draw.h"
#include "content/core/Registry.h"
#include "content/jobs/Jobs.h"
#include "content/writers/Atlas.h"
#include "content/writers/Spine.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace content {

namespace {
using namespace art;
constexpr double kPi = 3.14159265358979323846;

// A part cut out of its full-size picture, with enough kept to put it back where it was drawn.
struct Trimmed {
    Canvas picture;
    double x, y; // top-left corner of the trimmed box in the source picture
};

// Draws into a w x h picture and trims it to the pixels with any alpha (plus a small margin).
Trimmed drawTrimmed(int w, int h, const std::function<void(cairo_t*)>& draw) {
    // Drawing happens at full size first because the extent of the ink is only known once the
    // pixels exist.
    Canvas full(w, h);
    draw(full.cr());
    // Cairo may still hold pending drawing, so the surface must be flushed before its pixels are
    // read directly.
    cairo_surface_flush(full.surface());
    const unsigned char* data = cairo_image_surface_get_data(full.surface());
    // Rows are stepped by the stride in bytes, which cairo may make larger than the width times
    // four.
    int stride = cairo_image_surface_get_stride(full.surface());
    // The box starts inside out, so the first inked pixel sets all four sides; x1 stays at -1 if
    // there is none.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < w; ++x)
            if (row[x] >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    // A drawing with no ink falls back to the pixel at (0, 0), which the margin grows to 3 x 3, so
    // the crop never gets a negative size.
    if (x1 < 0) x0 = y0 = x1 = y1 = 0;
    // The margin is clamped to the picture. Ink from 10 to 20 becomes 8 to 22, while ink starting
    // at 1 starts at 0.
    x0 = std::max(0, x0 - 2);
    y0 = std::max(0, y0 - 2);
    x1 = std::min(w - 1, x1 + 2);
    y1 = std::min(h - 1, y1 + 2);
    // Both ends of the box are inclusive, hence the + 1: 8 to 22 is 15 pixels wide.
    Canvas crop(x1 - x0 + 1, y1 - y0 + 1);
    // The negative offset brings the box's corner to the crop's origin; whatever falls outside the
    // crop is cut off.
    cairo_set_source_surface(crop.cr(), full.surface(), -x0, -y0);
    cairo_paint(crop.cr());
    return {std::move(crop), double(x0), double(y0)};
}

// Bones are listed by absolute position, which is easier to read off the figure; heroineSkeleton
// turns them into offsets from the parent.
struct BoneDef {
    const char* name;
    const char* parent;
    double worldX, worldY; // skeleton space: y up, origin between the feet
};

// Figure space (y down, 340 x 800) to skeleton space.
double sx(double fx) {
    // The figure's middle line becomes x = 0, so with a width of 340 a figure x of 130 gives -40.
    return fx - figure::width / 2;
}
double sy(double fy) {
    // Flips the axis: the figure's bottom edge at 800 becomes 0, and the torso's 440 becomes 360.
    return figure::height - fy;
}

// Parents stand before their children, the order a Spine skeleton needs. Hip carries torso and
// legs, and torso carries head and arms, so a key on the hip moves the whole girl while one on the
// torso leaves the legs still.
const std::vector<BoneDef>& heroineBones() {
    using namespace figure;
    static const std::vector<BoneDef> bones = {
        {"root", "", 0, 0},
        {"hip", "root", 0, sy(hipY)},
        {"torso", "hip", 0, sy(440)},
        {"head", "torso", 0, sy(neckY)},
        {"armL", "torso", sx(shoulderLx), sy(shoulderY)},
        {"armR", "torso", sx(shoulderRx), sy(shoulderY)},
        {"legL", "hip", sx(legLx), sy(legTopY)},
        {"legR", "hip", sx(legRx), sy(legTopY)},
    };
    return bones;
}

// Ties a drawable part to the bone that moves it. Several slots may share a bone, as the hair and
// face do with the head.
struct SlotDef {
    const char* slot;
    const char* bone;
    Part part;
};

// The order is the drawing order, back to front: back hair lies behind everything and front hair
// covers the face. The table is static, so heroineSkeleton can keep pointers to its entries.
const std::vector<SlotDef>& heroineSlots() {
    static const std::vector<SlotDef> slots = {
        {"hairBack", "head", Part::HairBack}, {"legL", "legL", Part::LegLeft},
        {"legR", "legR", Part::LegRight},     {"body", "torso", Part::Body},
        {"armL", "armL", Part::ArmLeft},      {"armR", "armR", Part::ArmRight},
        {"head", "head", Part::Head},         {"eyes", "head", Part::Eyes},
        {"mouth", "head", Part::Mouth},       {"hairFront", "head", Part::HairFront},
    };
    return slots;
}

// Keys are pairs of time in seconds and value, relative to the setup pose. Bone, slot and
// attachment names here must match those heroineSkeleton adds. Opposite signs on the two arms make
// mirrored movements.
void heroineAnimations(spine::Skeleton& s, const Heroine& h) {
    using P = std::pair<double, std::pair<double, double>>;
    spine::Animation& idle = s.animation("aniIdle");
    // First and last keys are equal in the idle tracks, so the three-second loop closes without a
    // jump.
    idle.scale("torso", {P{0, {1, 1}}, P{1.5, {1.01, 1.02}}, P{3, {1, 1}}});
    idle.rotate("head", {{0, 0}, {1.5, 2.5}, {3, 0}});
    idle.rotate("armL", {{0, 0}, {1.5, -3}, {3, 0}});
    idle.rotate("armR", {{0, 0}, {1.5, 3}, {3, 0}});
    // Attachments switch at once instead of blending, so this is a blink of 0.12 seconds.
    idle.attachment("eyes", {{0, "eyes"}, {2.3, "eyesClosed"}, {2.42, "eyes"}});

    spine::Animation& smile = s.animation("aniSmile");
    smile.rotate("head", {{0, 0}, {0.3, 7}, {1.2, 7}, {1.6, 0}});
    // The hop is over at 0.4; the repeated zero at 1.6 only keeps the hip at rest to the end.
    smile.translate("hip", {P{0, {0, 0}}, P{0.2, {0, 10}}, P{0.4, {0, 0}}, P{1.6, {0, 0}}});
    smile.rotate("armL", {{0, 0}, {0.3, -12}, {1.2, -12}, {1.6, 0}});
    smile.rotate("armR", {{0, 0}, {0.3, 12}, {1.2, 12}, {1.6, 0}});
    // The face goes back to normal at 1.4, while head and arms are still returning until 1.6.
    smile.attachment("eyes", {{0, "eyesHappy"}, {1.4, "eyes"}});
    smile.attachment("mouth", {{0, "mouthOpen"}, {1.4, "mouth"}});

    spine::Animation& wave = s.animation("aniWave");
    // The arm goes up in 0.3 seconds, swings by 25 degrees between 150 and 125, and comes down
    // from 1.5 to 2.0.
    wave.rotate("armR", {{0, 0},
                         {0.3, 150},
                         {0.5, 125},
                         {0.7, 150},
                         {0.9, 125},
                         {1.1, 150},
                         {1.3, 125},
                         {1.5, 150},
                         {2.0, 0}});
    wave.rotate("head", {{0, 0}, {0.3, -5}, {1.6, -5}, {2.0, 0}});
    wave.attachment("mouth", {{0, "mouthOpen"}, {1.8, "mouth"}});

    // Each heroine's own greeting shows her character.
    spine::Animation& own = s.animation("ani" + h.name);
    // The movement is chosen by hair style but the animation is named after the heroine. There is
    // no default, so a style without a case here leaves its animation without keys.
    switch (h.style) {
    case HairStyle::LongStraight: // Lucy jumps for joy twice
        own.translate("hip", {P{0, {0, 0}}, P{0.25, {0, 44}}, P{0.5, {0, 0}}, P{0.75, {0, 44}},
                              P{1.0, {0, 0}}, P{2.0, {0, 0}}});
        // The arms stay raised at 120 between the jumps and drop only after the second landing at
        // 1.0.
        own.rotate("armL", {{0, 0}, {0.25, -150}, {0.5, -120}, {0.75, -150}, {1.2, 0}});
        own.rotate("armR", {{0, 0}, {0.25, 150}, {0.5, 120}, {0.75, 150}, {1.2, 0}});
        own.rotate("head", {{0, 0}, {1.2, 0}, {1.5, 6}, {2.0, 0}});
        own.attachment("eyes", {{0, "eyesHappy"}, {1.8, "eyes"}});
        own.attachment("mouth", {{0, "mouthOpen"}, {1.8, "mouth"}});
        break;
    case HairStyle::WavyBob: // Sophie claps
        // The arm signs are the reverse of the other greetings, bringing the hands inward. They
        // meet at 0.2, 0.6 and 1.0.
        own.rotate("armL", {{0, 0}, {0.2, 42}, {0.4, 20}, {0.6, 42}, {0.8, 20}, {1.0, 42}, {1.4, 0}});
        own.rotate("armR", {{0, 0}, {0.2, -42}, {0.4, -20}, {0.6, -42}, {0.8, -20}, {1.0, -42}, {1.4, 0}});
        own.rotate("head", {{0, 0}, {0.3, -4}, {0.6, 4}, {0.9, -4}, {1.4, 0}});
        // The small bounces share the times of the first two claps.
        own.translate("hip", {P{0, {0, 0}}, P{0.2, {0, 6}}, P{0.4, {0, 0}}, P{0.6, {0, 6}}, P{0.8, {0, 0}}});
        own.attachment("mouth", {{0, "mouthOpen"}, {1.4, "mouth"}});
        own.attachment("eyes", {{0, "eyes"}, {0.2, "eyesHappy"}, {1.4, "eyes"}});
        break;
    case HairStyle::CurlyPuffs: // Angela dances
        // Turning the hip sways torso, head, arms and legs together.
        own.rotate("hip", {{0, 0}, {0.3, 7}, {0.9, -7}, {1.5, 7}, {2.1, -7}, {2.4, 0}});
        own.rotate("armL", {{0, 0}, {0.3, -70}, {0.9, -30}, {1.5, -70}, {2.1, -30}, {2.4, 0}});
        own.rotate("armR", {{0, 0}, {0.3, 30}, {0.9, 70}, {1.5, 30}, {2.1, 70}, {2.4, 0}});
        // The head turns against the hip it inherits from: at 0.3 the hip's 7 and the head's -5
        // leave a tilt of just 2 degrees.
        own.rotate("head", {{0, 0}, {0.3, -5}, {0.9, 5}, {1.5, -5}, {2.1, 5}, {2.4, 0}});
        own.attachment("eyes", {{0, "eyesHappy"}, {2.2, "eyes"}});
        own.attachment("mouth", {{0, "mouthOpen"}, {2.2, "mouth"}});
        break;
    case HairStyle::SideBraid: // Vivian opens her arms wide with a little hop
        own.rotate("armL", {{0, 0}, {0.4, -95}, {1.4, -95}, {1.8, 0}});
        own.rotate("armR", {{0, 0}, {0.4, 95}, {1.4, 95}, {1.8, 0}});
        own.translate("hip", {P{0, {0, 0}}, P{0.3, {0, 22}}, P{0.55, {0, 0}}, P{1.8, {0, 0}}});
        own.rotate("head", {{0, 0}, {0.4, 9}, {1.4, 9}, {1.8, 0}});
        // The eyes open into a smile at 0.5, just after the arms reach full width at 0.4, and the
        // mouth opens with them.
        own.attachment("eyes", {{0, "eyesClosed"}, {0.5, "eyesHappy"}, {1.7, "eyes"}});
        own.attachment("mouth", {{0, "mouth"}, {0.5, "mouthOpen"}, {1.7, "mouth"}});
        break;
    }
}

// Draws each variant on a full figure, trims it, and remembers the centre of its box; adding that
// centre back relative to the slot's bone rebuilds the figure exactly. The lists variants, boxes,
// regions and sizes run in parallel, so they must be filled in the same order.
void heroineSkeleton(Output& out, const Heroine& h, const std::string& folder) {
    // One picture of a slot. Both face states are set for every variant because drawPart takes
    // both.
    struct Variant {
        std::string name;
        const SlotDef* slot;
        EyeState eyes;
        MouthState mouth;
    };
    std::vector<Variant> variants;
    // Eyes get three pictures and the mouth two, so ten slots yield thirteen variants. The names
    // are the ones the attachment keys in heroineAnimations switch between.
    for (const SlotDef& s : heroineSlots()) {
        if (s.part == Part::Eyes) {
            variants.push_back({"eyes", &s, EyeState::Open, MouthState::Smile});
            variants.push_back({"eyesClosed", &s, EyeState::Closed, MouthState::Smile});
            variants.push_back({"eyesHappy", &s, EyeState::Happy, MouthState::Smile});
        } else if (s.part == Part::Mouth) {
            variants.push_back({"mouth", &s, EyeState::Open, MouthState::Smile});
            variants.push_back({"mouthOpen", &s, EyeState::Open, MouthState::Open});
        } else {
            variants.push_back({s.slot, &s, EyeState::Open, MouthState::Smile});
        }
    }
    std::vector<atlas::Region> regions;
    std::vector<std::pair<double, double>> boxes; // trimmed box centre, figure space
    for (const Variant& v : variants) {
        // Every part is drawn on the same canvas size, so all the trimmed boxes share figure
        // coordinates.
        Trimmed t = drawTrimmed(int(figure::width), int(figure::height),
                                [&](cairo_t* cr) { drawPart(cr, h, v.slot->part, v.eyes, v.mouth); });
        // The size has to be read before the picture is moved into regions below. A box at x 100
        // that is 60 wide has its centre at 130.
        boxes.push_back({t.x + t.picture.width() / 2.0, t.y + t.picture.height() / 2.0});
        regions.push_back({v.name, std::move(t.picture)});
    }
    std::vector<std::pair<int, int>> sizes;
    for (const atlas::Region& r : regions)
        sizes.push_back({r.picture.width(), r.picture.height()});
    atlas::Packed packed = atlas::pack(regions, h.name);

    spine::Skeleton s(h.name + "-frostella");
    s.setSize(figure::width, figure::height);
    // Looks up a bone's absolute position; an unknown name gives the origin.
    auto world = [](const std::string& bone) {
        for (const BoneDef& b : heroineBones())
            if (bone == b.name) return std::pair{b.worldX, b.worldY};
        return std::pair{0.0, 0.0};
    };
    for (const BoneDef& b : heroineBones()) {
        // An empty parent name marks the root, whose own position is used unchanged.
        auto [px, py] = b.parent[0] ? world(b.parent) : std::pair{0.0, 0.0};
        s.addBone({b.name, b.parent, b.worldX - px, b.worldY - py, 0, 0});
    }
    for (const SlotDef& sl : heroineSlots())
        s.addSlot({sl.slot, sl.bone,
                   sl.part == Part::Eyes    ? "eyes"
                   : sl.part == Part::Mouth ? "mouth"
                                            : sl.slot});
    for (size_t i = 0; i < variants.size(); ++i) {
        auto [bx, by] = world(variants[i].slot->bone);
        spine::Region r;
        r.slot = variants[i].slot->slot;
        r.name = variants[i].name;
        // A Spine region is placed by its centre, relative to its bone. A centre at figure (130,
        // 240) is (-40, 560) in the skeleton, and on the torso bone at (0, 360) the offset is
        // (-40, 200).
        r.x = sx(boxes[i].first) - bx;
        r.y = sy(boxes[i].second) - by;
        r.width = sizes[i].first;
        r.height = sizes[i].second;
        // The same region goes into the default skin and one named after the heroine, so either
        // skin shows the full girl.
        s.addRegion("default", r);
        s.addRegion(h.name, r);
    }
    heroineAnimations(s, h);
    spine::write(out, folder + "/" + h.name + ".json", s);
    atlas::write(out, folder, h.name + ".atlas", packed);
}

// ---- the cup of the colour-pouring game ----
// The beaker tips over the big glass and pours; the liquid parts are drawn white because the game tints
// them with the poured colour, so no animation keys a colour on them.
void cupSkeleton(Output& out) {
    const std::string folder = "games/skeleton";
    std::vector<atlas::Region> regions;
    // beaker glass: 150 x 190, open at the top
    Canvas glass(156, 196);
    {
        cairo_t* cr = glass.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 8, 8);
        cairo_line_to(cr, 18, 172);
        cairo_curve_to(cr, 20, 186, 30, 188, 40, 188);
        cairo_line_to(cr, 116, 188);
        cairo_curve_to(cr, 126, 188, 136, 186, 138, 172);
        cairo_line_to(cr, 148, 8);
        fillOutline(cr, pal::ice.withAlpha(0.35), line::thick);
        // Three measuring marks, 42 apart from the bottom at 188: at y 146, 104 and 62.
        for (int i = 1; i <= 3; ++i) {
            cairo_move_to(cr, 30, 188 - i * 42);
            cairo_line_to(cr, 52, 188 - i * 42);
        }
        setColour(cr, pal::ink.withAlpha(0.6));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_move_to(cr, 120, 30);
        cairo_line_to(cr, 114, 150);
        setColour(cr, pal::white.withAlpha(0.7));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    Canvas liquid(124, 110);
    {
        cairo_t* cr = liquid.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 2, 4);
        // The top edge is a shallow wave, and the sides lean inward like those of the beaker.
        cairo_curve_to(cr, 40, 0, 84, 8, 122, 4);
        cairo_line_to(cr, 116, 96);
        cairo_curve_to(cr, 114, 106, 106, 108, 98, 108);
        cairo_line_to(cr, 26, 108);
        cairo_curve_to(cr, 18, 108, 10, 106, 8, 96);
        cairo_close_path(cr);
        setColour(cr, pal::white);
        cairo_fill(cr);
    }
    // As long as the fall from the pouring lip to the empty glass's floor.
    constexpr double streamLength = 400;
    Canvas stream(30, int(streamLength));
    {
        cairo_t* cr = stream.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 4, 0);
        // The stream narrows as it falls, from 22 wide at the lip to 12 at the bottom.
        cairo_curve_to(cr, 6, 150, 10, 300, 9, streamLength);
        cairo_line_to(cr, 21, streamLength);
        cairo_curve_to(cr, 20, 300, 24, 150, 26, 0);
        cairo_close_path(cr);
        setColour(cr, pal::white);
        cairo_fill(cr);
    }
    Canvas splash(180, 70);
    {
        cairo_t* cr = splash.cr();
        ellipse(cr, 90, 46, 86, 20);
        setColour(cr, pal::white);
        cairo_fill(cr);
        for (auto [x, y, r] : {std::tuple{50.0, 22.0, 9.0}, {90.0, 12.0, 11.0}, {132.0, 24.0, 8.0}}) {
            // Filling clears the path, so each drop starts fresh and no line joins it to the
            // previous one.
            cairo_arc(cr, x, y, r, 0, 2 * kPi);
            cairo_fill(cr);
        }
    }
    // Sizes are copied now because the canvases are moved into regions next, while the offsets
    // further down still need them.
    const double gw = glass.width(), gh = glass.height(), lw = liquid.width(), lh = liquid.height();
    const double stw = stream.width(), sth = stream.height(), spw = splash.width(), sph = splash.height();
    regions.push_back({"beaker", std::move(glass)});
    regions.push_back({"liquid", std::move(liquid)});
    regions.push_back({"stream", std::move(stream)});
    regions.push_back({"splash", std::move(splash)});
    atlas::Packed packed = atlas::pack(regions, "cup0001");

    spine::Skeleton s("cup0001-frostella");
    s.setSize(560, 800);
    // The beaker pivots on its pouring lip, the top left corner of the glass.
    const double lipX = 400, lipY = 760;
    s.addBone({"root", "", 0, 0, 0, 0});
    s.addBone({"measuring", "root", lipX, lipY, 0, 0});
    // The stream hangs from the root, not from the beaker, so it stays upright while the beaker
    // tips.
    s.addBone({"stream", "root", lipX - 4, lipY - 6, 0, 0});
    // The splash lands where the stream ends on the empty glass's floor.
    s.addBone({"glass", "root", lipX - 4, lipY - 6 - streamLength, 0, 0});
    // Back to front: splash, stream, liquid, then the glass over its liquid. Splash and stream
    // have no attachment in the setup pose and stay hidden until an animation shows them.
    s.addSlot({"glass/s01", "glass", ""});
    s.addSlot({"measuring/s02", "stream", ""});
    s.addSlot({"measuring/s01", "measuring", "liquid"});
    s.addSlot({"measuring/glass", "measuring", "beaker"});
    auto region = [&](const char* slot, const char* name, double x, double y, double w, double h) {
        spine::Region r{slot, name, "", x, y, 0, w, h};
        s.addRegion("default", r);
    };
    // The bone is at the picture's top left corner, so the centre lies half a width right and half
    // a height down: (78, -98).
    region("measuring/glass", "beaker", gw / 2, -gh / 2, gw, gh);
    // Puts the liquid's lower edge 10 above the lower edge of the glass picture: -196 + 55 + 10
    // gives a centre at -131.
    region("measuring/s01", "liquid", gw / 2, -gh + lh / 2 + 10, lw, lh);
    // The stream's top edge sits on its bone, so scaling y lengthens it downward from the lip.
    region("measuring/s02", "stream", 0, -sth / 2, stw, sth);
    region("glass/s01", "splash", 0, 0, spw, sph);
    using P = std::pair<double, std::pair<double, double>>;
    // Steps 1..3 pour onto a surface that rises as the glass fills: the game's layers are 105 and 77
    // high.
    const double surface[3] = {0, 105, 182};
    for (int step = 0; step < 3; ++step) {
        spine::Animation& a = s.animation("animation" + std::to_string(step + 1));
        // A positive turn is counter-clockwise, which swings the beaker up around its top left
        // corner until the mouth points down to the left.
        a.rotate("measuring", {{0, 0}, {0.45, 105}, {1.45, 115}, {1.9, 0}});
        // Shortens the stream to end on the current surface: 1, 0.7375 and 0.545 of 400, or 400,
        // 295 and 218 units.
        double len = 1.0 - surface[step] / streamLength;
        // The stream waits at a tenth of its length, appears at 0.5 once the beaker is tipped,
        // reaches the surface at 0.7, and shrinks back before it is hidden at 1.6.
        a.scale("stream",
                {P{0, {1, 0.1}}, P{0.5, {1, 0.1}}, P{0.7, {1, len}}, P{1.45, {1, len}}, P{1.6, {1, 0.1}}});
        // Starts the splash at the stream's end: in step 2 the bone is at 354 + 105 = 459, and the
        // stream ends at 754 - 295 = 459. It then drifts up 40.
        a.translate("glass", {P{0, {0, surface[step]}}, P{1.9, {0, surface[step] + 40}}});
        // The splash is held small until it appears at 0.7, when the stream lands, then overshoots
        // and settles.
        a.scale("glass", {P{0, {0.6, 0.6}}, P{0.7, {0.6, 0.6}}, P{0.9, {1.1, 1.1}}, P{1.2, {0.9, 0.9}},
                          P{1.5, {1, 1}}});
        a.attachment("measuring/s02", {{0, ""}, {0.5, "stream"}, {1.6, ""}});
        a.attachment("glass/s01", {{0, ""}, {0.7, "splash"}, {1.75, ""}});
    }
    spine::write(out, folder + "/cup0001.json", s);
    atlas::write(out, folder, "cup0001.atlas", packed);
}

} // namespace

void addSkeletonJobs(Registry& r) {
    for (const Heroine& h : heroines()) {
        // The fourth heroine's folder is spelt "Vivan" where the game looks for it.
        std::string folder = "games/skeleton/" + (h.name == "Vivian" ? std::string("Vivan") : h.name);
        // The job runs later than this loop, so it captures its own copies of the heroine and
        // folder. Only the folder takes the different spelling; file, skeleton and animation names
        // use h.name.
        r.add("skeleton/" + h.name, [h, folder](Output& out) { heroineSkeleton(out, h, folder); });
    }
    r.add("skeleton/cup0001", cupSkeleton);
}

} // namespace content
