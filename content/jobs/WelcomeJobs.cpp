// The loading screen and the title scene: backdrop, bottom bar, the four girls with their name tags and
// cards, the garland that places the title, both title layouts and the information dialog.
#include "content/art/Canvas.h"
#include "content/art/Character.h"
#include "content/art/Draw.h"
#include "content/art/Icons.h"
#include "content/art/Logo.h"
#include "content/art/Scenery.h"
#include "content/art/Text.h"
#include "content/core/Registry.h"
#include "content/jobs/Jobs.h"
#include "content/names/WelcomeNames.h"
#include "content/writers/Layout.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {
using namespace art;
using layout::Widget;
namespace wn = names::welcome;
constexpr double kPi = 3.14159265358979323846;

// Title girls are the figure at this scale: 340 x 800 becomes 200 x 470 points.
constexpr double kGirlW = 200, kGirlH = 470;
constexpr double kGirlScale = kGirlW / figure::width;

void drawLoading(cairo_t* cr, double w) {
    double k = w / 768.0;
    cairo_save(cr);
    cairo_scale(cr, k, k);
    nightSky(cr, 768, 1024, 11);
    snowHills(cr, 768, 1024, 800, 12);
    for (auto [x, ht] : {std::pair{80.0, 220.0}, {190.0, 160.0}, {600.0, 190.0}, {700.0, 240.0}})
        pineTree(cr, x, 840 + (ht > 200 ? 10 : 0), ht, true, uint64_t(x));
    cottage(cr, 384, 830, 150, 140, pal::candle.darker(0.05));
    snowHills(cr, 768, 1024, 900, 13, pal::snow);
    drawLogo(cr, 384, 250, 560);
    // a frosty ring the loading sparkles circle around
    cairo_arc(cr, 384, 560, 96, 0, 2 * kPi);
    setColour(cr, pal::white.withAlpha(0.12));
    cairo_set_line_width(cr, 30);
    cairo_stroke(cr);
    snowflake(cr, 384, 560, 44, pal::white.withAlpha(0.9), 8);
    snowfall(cr, 768, 1024, 70, 14, 5);
    cairo_restore(cr);
}

void loadingScreen(Output& out) {
    paint(out, "welcome/loading.png", 768, 1024, [](cairo_t* cr) { drawLoading(cr, 768); });
    paint(out, "welcome/loading_small.png", 384, 512, [](cairo_t* cr) { drawLoading(cr, 384); });
}

Pic titleBackground(Output& out) {
    // The title loads this picture as a 16-bit texture without alpha.
    Canvas canvas(512, 684);
    {
        cairo_t* cr = canvas.cr();
        cairo_save(cr);
        cairo_scale(cr, 512.0 / 768, 684.0 / 1026);
        nightSky(cr, 768, 1026, 31);
        snowHills(cr, 768, 1026, 700, 32, pal::lilacLight);
        for (auto [x, ht] : {std::pair{40.0, 200.0}, {130.0, 150.0}, {650.0, 170.0}, {735.0, 230.0}})
            pineTree(cr, x, 730, ht, true, uint64_t(x) + 3);
        cottage(cr, 260, 720, 120, 110, pal::lilac);
        cottage(cr, 500, 716, 140, 130, pal::candle.darker(0.1));
        snowHills(cr, 768, 1026, 790, 33);
        snowfall(cr, 768, 1026, 90, 34, 5);
        cairo_restore(cr);
    }
    ditherTo565(canvas);
    return save(out, "welcome/bg.png", canvas);
}

void bottomBar(Output& out) {
    paint(out, "welcome/bottom.png", 768, 110, [](cairo_t* cr) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 110);
        cairo_line_to(cr, 0, 34);
        for (int i = 0; i < 8; ++i) {
            double x = i * 96;
            cairo_curve_to(cr, x + 24, 10 + (i % 2) * 8, x + 72, 10 + ((i + 1) % 2) * 8, x + 96, 30);
        }
        cairo_line_to(cr, 768, 110);
        cairo_close_path(cr);
        fillOutline(cr, vertical(10, 110, pal::white, pal::snow), line::thick);
        snowfall(cr, 768, 110, 20, 41, 3);
        for (double x : {260.0, 384.0, 508.0})
            snowflake(cr, x, 70, 12, pal::sky.withAlpha(0.6), 3);
    });
}

Pic garland(Output& out) {
    // Node "004": a pine garland with lights draped across the stage; its top edge places the title.
    return paint(out, "welcome/garland.png", 768, 120, [](cairo_t* cr) {
        for (int side = 0; side < 2; ++side) {
            double x0 = side ? 384 : 0, x1 = side ? 768 : 384;
            cairo_new_path(cr);
            cairo_move_to(cr, x0, 20);
            cairo_curve_to(cr, x0 + 100, 110, x1 - 100, 110, x1, 20);
            setColour(cr, pal::ink);
            cairo_set_line_width(cr, 30);
            cairo_stroke_preserve(cr);
            setColour(cr, pal::pine);
            cairo_set_line_width(cr, 22);
            cairo_stroke_preserve(cr);
            setColour(cr, pal::pineLight);
            double dash[] = {3, 9};
            cairo_set_dash(cr, dash, 2, 0);
            cairo_set_line_width(cr, 10);
            cairo_stroke(cr);
            cairo_set_dash(cr, nullptr, 0, 0);
            stringLights(cr, x0 + 6, 30, x1 - 6, 30, 64, 9, 50 + uint64_t(side));
        }
        for (double x : {22.0, 384.0, 746.0}) {
            ribbon(cr, x, 22, 26, 20, pal::red);
            cairo_arc(cr, x, 22, 10, 0, 2 * kPi);
            fillOutline(cr, pal::gold, line::normal);
        }
    });
}

Pic girlPicture(Output& out, const Heroine& h) {
    return paint(out, wn::girl(h.number).insert(0, "welcome/") + ".png", int(kGirlW), int(kGirlH),
                 [&](cairo_t* cr) {
                     cairo_scale(cr, kGirlScale, kGirlScale);
                     softShadow(cr, 170, 790, 110, 14, 0.3);
                     drawFigure(cr, h);
                 });
}

Pic nameTag(Output& out, const Heroine& h) {
    return paint(out, "welcome/name" + std::to_string(h.number) + ".png", 184, 64, [&](cairo_t* cr) {
        ribbon(cr, 92, 34, 132, 44, h.dress);
        TextStyle s;
        s.size = 30;
        s.outline = 6;
        displayTextFit(cr, h.name, 92, 45, s, 126);
    });
}

Pic nameCard(Output& out, const Heroine& h) {
    return paint(out, "welcome/card" + std::to_string(h.number) + ".png", 200, 147, [&](cairo_t* cr) {
        cairo_scale(cr, 200.0 / 240, 147.0 / 176);
        roundedRect(cr, 6, 10, 228, 162, 30);
        setColour(cr, pal::ink.withAlpha(0.3));
        cairo_fill(cr);
        roundedRect(cr, 6, 6, 228, 160, 30);
        fillOutline(cr, vertical(6, 166, pal::white, pal::ice), line::thick);
        roundedRect(cr, 16, 16, 208, 140, 22);
        setColour(cr, h.dress.withAlpha(0.7));
        double dash[] = {0.1, 11};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        // portrait in a round frame
        cairo_arc(cr, 66, 78, 48, 0, 2 * kPi);
        fillOutline(cr, radial(56, 60, 60, pal::candleLight, h.dress.lighter(0.5)), line::normal);
        cairo_save(cr);
        cairo_arc(cr, 66, 78, 45, 0, 2 * kPi);
        cairo_clip(cr);
        drawPortrait(cr, h, 66, 86, 72, EyeState::Happy, MouthState::Open);
        cairo_restore(cr);
        cairo_arc(cr, 66, 78, 48, 0, 2 * kPi);
        setColour(cr, pal::gold);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        TextStyle s;
        s.size = 34;
        s.outline = 7;
        s.top = h.dress.lighter(0.4);
        s.bottom = h.dress;
        displayTextFit(cr, h.name, 170, 92, s, 118);
        for (int i = 0; i < 3; ++i)
            star(cr, 140 + i * 30, 126, 11, pal::gold, 2.5);
        sparkle(cr, 212, 30, 12, pal::candle);
    });
}

struct TitleArt {
    Pic bg, title, garland;
    Pic girls[4], tags[4], cards[4];
};

// One title layout: `width` wide, 1024 tall, girls spaced across it at `girlScale`.
layout::Document titleLayout(const TitleArt& art, double width, double girlScale) {
    layout::Document doc(Widget::panel("root", width, 1024));
    Widget& root = doc.root();
    root.add(Widget::image(wn::kBg, art.bg).at(width / 2, 512).scale(1.5).z(-10));
    root.add(Widget::image(wn::kTitleBase, art.garland).at(width / 2, 650).scale(width / 768, 1).z(1));
    root.add(Widget::image(wn::kTitle, art.title).at(width / 2, 840).z(30));
    // The touch areas share the width without overlapping; on narrow screens a girl's picture may be wider
    // than her area, which only means a tap near her elbow goes to her neighbour.
    double slot = width / 4;
    const double lift[4] = {0, 26, 26, 0};
    for (int i = 0; i < 4; ++i) {
        int n = i + 1;
        double cx = slot * (i + 0.5);
        double pw = std::min(slot, kGirlW * girlScale), ph = kGirlH * girlScale;
        Widget& area =
            root.add(Widget::panel(wn::layerRect(n), pw, ph).at(cx - pw / 2, 118 + lift[i]).z(10 + n % 2));
        area.add(Widget::image(wn::girl(n), art.girls[i]).at(pw / 2, ph / 2).scale(girlScale));
        root.add(Widget::image(wn::nameTag(n), art.tags[i])
                     .at(cx, 146 + lift[i])
                     .scale(std::min(1.0, slot / 190))
                     .z(20));
        double cardX = std::clamp(cx, 104.0, width - 104.0);
        root.add(Widget::image(wn::frameCard(n), art.cards[i]).at(cardX, 662).z(40).hidden());
    }
    // A soft breathing of the title, for editors and any scene that wants it.
    layout::Animation& a = doc.animation("titleGlow", true, 0.1);
    a.tracks.push_back({wn::kTitle,
                        901,
                        {{0, width / 2, 840, 0, 1, 1},
                         {10, width / 2, 846, 0, 1.03, 1.03, 255, 3},
                         {20, width / 2, 840, 0, 1, 1, 255, 3}}});
    return doc;
}

Pic dialogButtonPic(Output& out, const std::string& path, Icon icon) {
    return save(out, path, roundButton(icon, buttonColour(icon), 110));
}

void infoDialog(Output& out) {
    namespace in = names::infoDialog;
    Pic bg = paint(out, "welcome/info/bg.png", 560, 440, [](cairo_t* cr) {
        roundedRect(cr, 6, 14, 548, 420, 40);
        setColour(cr, pal::ink.withAlpha(0.3));
        cairo_fill(cr);
        roundedRect(cr, 6, 6, 548, 420, 40);
        fillOutline(cr, vertical(6, 426, pal::ice, pal::lilacLight), line::thick);
        roundedRect(cr, 20, 20, 520, 392, 30);
        setColour(cr, pal::white.withAlpha(0.8));
        double dash[] = {0.1, 13};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        snowfall(cr, 560, 440, 24, 61, 4);
        drawLogo(cr, 280, 128, 380);
    });
    Pic close = save(out, "welcome/info/close.png", roundButton(Icon::Close, pal::red, 76));
    Pic like = dialogButtonPic(out, "welcome/info/like.png", Icon::Like);
    Pic contact = dialogButtonPic(out, "welcome/info/contact.png", Icon::Contact);
    Pic rate = dialogButtonPic(out, "welcome/info/rate.png", Icon::Rate);
    layout::Document doc(Widget::panel("root", bg.w, bg.h));
    Widget& root = doc.root();
    root.add(Widget::image("bg", bg).at(bg.w / 2, bg.h / 2));
    root.add(Widget::button(in::kClose, close).at(bg.w - 36, bg.h - 36).tag(in::kCloseTag).z(2));
    root.add(Widget::button(in::kLikeUs, like).at(130, 130).tag(in::kLikeUsTag).z(1));
    root.add(Widget::button(in::kContactUs, contact).at(280, 130).tag(in::kContactUsTag).z(1));
    root.add(Widget::button(in::kRateForUs, rate).at(430, 130).tag(in::kRateForUsTag).z(1));
    layout::write(out, in::kLayout, doc);
}

void titleScene(Output& out) {
    TitleArt art;
    art.bg = titleBackground(out);
    art.title = paint(out, "welcome/title.png", 600, 250, [](cairo_t* cr) { drawLogo(cr, 300, 135, 590); });
    art.garland = garland(out);
    for (int i = 0; i < 4; ++i) {
        const Heroine& h = heroine(i + 1);
        art.girls[i] = girlPicture(out, h);
        art.tags[i] = nameTag(out, h);
        art.cards[i] = nameCard(out, h);
    }
    layout::write(out, wn::kTabletLayout, titleLayout(art, wn::kTabletWidth, 1.0));
    layout::write(out, wn::kPhoneLayout, titleLayout(art, wn::kPhoneWidth, 0.95));
}

} // namespace

void addWelcomeJobs(Registry& r) {
    r.add("welcome/loading", loadingScreen);
    r.add("welcome/bottom", bottomBar);
    r.add("welcome/title", titleScene);
    r.add("welcome/infoDialog", infoDialog);
}

} // namespace content
