// The boyfriend's dress-up: the four friend bodies, the twelve wardrobe categories (worn pictures and
// thumbnails), the second slot's parts, the category bar's icons, the select-friend button, the room and
// the layout "Json/boyFriend.json" whose hidden placeholders sit in the body's own space, so that every
// worn picture, centred on its placeholder, lands exactly where the wardrobe drew it on the body.
#include "content/art/BoyWardrobe.h"
#include "content/art/Canvas.h"
#include "content/art/Character.h"
#include "content/art/Decor.h"
#include "content/art/Draw.h"
#include "content/art/Scenery.h"
#include "content/core/Registry.h"
#include "content/jobs/Jobs.h"
#include "content/names/BoyFriendNames.h"
#include "content/names/DecorNames.h"
#include "content/writers/Layout.h"

#include <cmath>
#include <string>

namespace content {

namespace {
using namespace art;
using layout::Widget;
namespace bn = names::boyfriend;
using wardrobe::Kind;

// The body picture is the figure drawn at this scale: the placeholders are its figure-space boxes scaled.
constexpr double kScale = 0.9;
constexpr int kBodyW = int(figure::width * kScale);  // 306
constexpr int kBodyH = int(figure::height * kScale); // 720

Kind kindOf(int category) {
    return static_cast<Kind>(category);
}

// A worn picture: the box of its kind, scaled like the body.
Canvas wornPicture(Kind kind, int n) {
    const wardrobe::Box b = wardrobe::boxOf(kind);
    Canvas c(int(std::lround(b.w * kScale)), int(std::lround(b.h * kScale)));
    cairo_scale(c.cr(), kScale, kScale);
    cairo_translate(c.cr(), -b.x, -b.y);
    wardrobe::drawItem(c.cr(), kind, n);
    return c;
}

PartDrawing boxDrawing(Kind kind, int n) {
    return [kind, n](cairo_t* cr) {
        const wardrobe::Box b = wardrobe::boxOf(kind);
        cairo_translate(cr, -b.x, -b.y);
        wardrobe::drawItem(cr, kind, n);
    };
}

const Rgb kBarColours[bn::kCategories] = {pal::red,
                                          pal::wood,
                                          pal::pine,
                                          pal::sky.darker(0.15),
                                          pal::gold,
                                          pal::berry,
                                          pal::violet,
                                          pal::pineLight.darker(0.1),
                                          pal::redDark,
                                          pal::candle.darker(0.1),
                                          pal::pink.darker(0.1),
                                          pal::goldDark};

void bodies(Output& out) {
    for (int n = 1; n <= bn::kBodies; ++n)
        paint(out, bn::body(n), kBodyW, kBodyH, [n](cairo_t* cr) {
            cairo_scale(cr, kScale, kScale);
            drawBoyfriendBase(cr, boyfriend(n));
        });
}

void category(Output& out, int c) {
    const bn::Category& cat = bn::category(c);
    const wardrobe::Box b = wardrobe::boxOf(kindOf(c));
    for (int n = 1; n <= cat.count; ++n) {
        save(out, bn::worn(c, n), wornPicture(kindOf(c), n));
        save(out, bn::thumbnail(c, n),
             thumbnailCard(124, cat.spacing - 10, kBarColours[c], b.w, b.h, boxDrawing(kindOf(c), n)));
    }
}

void secondSlotAndIcons(Output& out) {
    const std::pair<const char*, Kind> extras[] = {
        {bn::kSunglasses, Kind::Sunglasses}, {bn::kBracelet, Kind::Bracelet}, {bn::kBag, Kind::Bag}};
    for (const auto& [folder, kind] : extras)
        save(out, names::numbered(folder, 1, ".png"), wornPicture(kind, 1));
    // The bar shows a piece that is not the default, so each button reads as its category.
    static const int shown[bn::kCategories] = {3, 4, 2, 4, 3, 3, 3, 2, 1, 1, 1, 1};
    for (int c = 0; c < bn::kCategories; ++c) {
        const wardrobe::Box b = wardrobe::boxOf(kindOf(c));
        save(out, bn::barIcon(c),
             categoryButton(96, kBarColours[c], b.w, b.h, boxDrawing(kindOf(c), shown[c])));
    }
}

// A cosy fitting room: a lilac wall with a night window, a wooden floor, a round rug and a mirror frame.
Pic room(Output& out) {
    return paint(out, "boyFriend/bg.png", 768, 1024, [](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, 768, 1024);
        setColour(cr, pal::lilacLight);
        cairo_fill(cr);
        {
            Pattern wall = snowflakeFabric(pal::lilacLight, pal::white.withAlpha(0.5), 90);
            cairo_rectangle(cr, 0, 0, 768, 760);
            cairo_set_source(cr, wall.get());
            cairo_fill(cr);
        }
        // the window with the snowy night
        cairo_save(cr);
        roundedRect(cr, 60, 110, 220, 300, 110);
        cairo_clip(cr);
        nightSky(cr, 768, 420, 91);
        snowHills(cr, 400, 420, 330, 17);
        cairo_restore(cr);
        roundedRect(cr, 60, 110, 220, 300, 110);
        setColour(cr, pal::wood);
        cairo_set_line_width(cr, 16);
        cairo_stroke_preserve(cr);
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        stringLights(cr, 40, 90, 740, 90, 40, 14, 5);
        // the floor
        cairo_rectangle(cr, 0, 760, 768, 264);
        {
            Pattern floor = vertical(760, 1024, pal::wood.lighter(0.3), pal::wood);
            cairo_set_source(cr, floor.get());
            cairo_fill(cr);
        }
        for (double y = 800; y < 1024; y += 44) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, 768, y);
        }
        setColour(cr, pal::wood.darker(0.25).withAlpha(0.5));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        ellipse(cr, 384, 900, 300, 70);
        fillOutline(cr, dotsFabric(pal::red, pal::pinkLight, 30), line::normal);
        pineTree(cr, 660, 760, 300, true, 5);
    });
}

// The side bar of the thumbnail lists, short enough to leave the street and "next" buttons above it free.
Pic sideBar(Output& out) {
    const int w = 170, h = 600;
    return paint(out, bn::kSideBarPicture, w, h, [](cairo_t* cr) {
        roundedRect(cr, 8, 10, 190, h - 18, 40);
        setColour(cr, pal::ink.withAlpha(0.3));
        cairo_fill(cr);
        roundedRect(cr, 4, 4, 200, h - 18, 40);
        fillOutline(cr, vertical(4, h - 14, pal::ice, pal::lilacLight), line::thick);
        roundedRect(cr, 16, 18, 180, h - 48, 30);
        setColour(cr, pal::white.withAlpha(0.7));
        double dash[] = {0.1, 12};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        snowCapLine(cr, 12, 168, 8, 8, 811);
        for (double y : {40.0, double(h) - 40})
            snowflake(cr, 96, y, 9, pal::lilac, 2.5);
    });
}

Pic picOf(const std::string& path, int w, int h) {
    return Pic{path, double(w), double(h)};
}

void boyFriendLayout(Output& out) {
    Pic bg = room(out);
    layout::Document doc(Widget::panel("root", 768, 1024));
    Widget& root = doc.root();
    root.add(Widget::image(bn::kBg, bg).at(384, 512).z(-1));
    root.add(
        Widget::image(bn::kBottomBar, picOf(names::decor::kBottomBar, 768, 150)).at(384, 75).z(20).hidden());
    root.add(Widget::image(bn::kSideBar, sideBar(out)).at(683, 512).z(10).hidden());
    // The friend stands a little left of the centre, clear of the side list, feet above the bottom bar.
    Widget& people = root.add(
        Widget::image(bn::kPeople, picOf(bn::body(2), kBodyW, kBodyH)).anchor(0.5, 0).at(320, 230).z(5));
    people.add(Widget::panel(bn::kHair, kBodyW, int(300 * kScale)).anchor(0, 1).at(0, kBodyH).hidden());
    struct Slot {
        const char* name;
        Kind kind;
        int z;
        bn::Offset offset; // what the scene adds
    };
    const Slot slots[] = {
        {"pants", Kind::Trousers, 2, bn::kTrousersOffset},
        {"stockings", Kind::Stockings, 3, bn::kStockingsOffset},
        {"shoe", Kind::Shoe, 4, {0, 0}},
        {"waist", Kind::Top, 5, bn::kTopOffset},
        {"dress", Kind::OnePiece, 5, bn::kDressOffset},
        {"coat", Kind::Coat, 6, bn::kCoatOffset},
        {"bag", Kind::Bag, 6, {0, 0}},
        {"necklace", Kind::Necklace, 7, {0, 0}},
        {"scarf", Kind::Scarf, 8, {0, 0}},
        {"bracelet", Kind::Bracelet, 9, {0, 0}},
        {"prop", Kind::Prop, 9, {0, 0}},
        {"glove", Kind::Glove, 10, {0, 0}},
        {"earring", Kind::Earring, 11, {0, 0}},
        {"sunglasses", Kind::Sunglasses, 11, {0, 0}},
        {"tiara", Kind::Headwear, 12, {0, 0}},
    };
    for (const Slot& s : slots) {
        const wardrobe::Box b = wardrobe::boxOf(s.kind);
        const std::string file = s.kind == Kind::Sunglasses ? names::numbered(bn::kSunglasses, 1, ".png")
                                 : s.kind == Kind::Bracelet ? names::numbered(bn::kBracelet, 1, ".png")
                                 : s.kind == Kind::Bag      ? names::numbered(bn::kBag, 1, ".png")
                                                            : bn::worn(int(s.kind), 1);
        const Pic pic = picOf(file, int(std::lround(b.w * kScale)), int(std::lround(b.h * kScale)));
        // The box centre in the body's space (y up), less the offset the scene adds.
        const double cx = (b.x + b.w / 2) * kScale - s.offset.x;
        const double cy = kBodyH - (b.y + b.h / 2) * kScale - s.offset.y;
        people.add(Widget::image(s.name, pic).at(cx, cy).z(s.z).hidden());
    }
    layout::write(out, bn::kLayout, doc);
}

} // namespace

void addBoyFriendJobs(Registry& r) {
    r.add("boyfriend/bodies", bodies);
    for (int c = 0; c < bn::kCategories; ++c)
        r.add("boyfriend/wardrobe/" + std::string(bn::category(c).placeholder),
              [c](Output& out) { category(out, c); });
    r.add("boyfriend/extras", secondSlotAndIcons);
    r.add("boyfriend/layout", boyFriendLayout);
}

} // namespace content
