// The friend choice the boyfriend scene and the fashion show share ("Json/selectShowPeople.json"): four
// friends side by side in a list, each with a choice mark and the show's "taken" cover, a close button,
// the boyfriend scene's confirm ("ok_001") and the show's confirm and wardrobe buttons.
#include "content/art/Canvas.h"
#include "content/art/Character.h"
#include "content/art/Draw.h"
#include "content/art/Icons.h"
#include "content/core/Registry.h"
#include "content/jobs/Jobs.h"
#include "content/names/BoyFriendNames.h"
#include "content/names/Numbered.h"
#include "content/writers/Layout.h"

#include <cmath>

namespace content {

namespace {
using namespace art;
using layout::Widget;
constexpr double kPi = 3.14159265358979323846;

void friendChoice(Output& out) {
    const int w = 700, h = 540;
    Pic bg = paint(out, "show/selectPeople/bg.png", w, h, [&](cairo_t* cr) {
        dialogPanel(cr, 0, 0, w, h, pal::ice, pal::lilacLight);
        snowfall(cr, w, h, 30, 741, 4);
        ribbon(cr, w / 2.0, 62, 380, 64, pal::pine);
        heart(cr, w / 2.0, 58, 34, pal::red, line::normal);
        sparkle(cr, w / 2.0 - 60, 50, 10, pal::white);
        sparkle(cr, w / 2.0 + 60, 54, 9, pal::candleLight);
    });
    // The mark a chosen friend wears must be called choose.png; the show's "taken" mark is 003.png.
    Pic choose = paint(out, "show/selectPeople/choose/choose.png", 64, 64, [](cairo_t* cr) {
        cairo_arc(cr, 32, 32, 27, 0, 2 * kPi);
        fillOutline(cr, pal::pine, line::thick);
        cairo_move_to(cr, 19, 33);
        cairo_line_to(cr, 29, 43);
        cairo_line_to(cr, 46, 22);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColour(cr, pal::white);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
    });
    paint(out, "show/selectPeople/choose/003.png", 64, 64, [](cairo_t* cr) {
        cairo_arc(cr, 32, 32, 27, 0, 2 * kPi);
        fillOutline(cr, pal::gold, line::thick);
        heart(cr, 32, 34, 30, pal::red, line::thin);
    });
    Pic cover = paint(out, "show/selectPeople/cover.png", 150, 250, [](cairo_t* cr) {
        roundedRect(cr, 4, 4, 142, 242, 26);
        setColour(cr, pal::lilacLight.withAlpha(0.75));
        cairo_fill(cr);
        heart(cr, 75, 125, 60, pal::pink, line::normal);
    });
    Pic close = save(out, "show/selectPeople/close.png", roundButton(Icon::Close, pal::red, 80));
    Pic ok = save(out, "show/selectPeople/ok.png", roundButton(Icon::Done, pal::pine, 104));
    Pic dress = save(out, "show/selectPeople/dress.png", roundButton(Icon::Clothes, pal::violet, 104));

    layout::Document doc(Widget::panel("root", w, h));
    Widget& root = doc.root();
    root.add(Widget::image("bg", bg).at(w / 2.0, h / 2.0));
    root.add(Widget::button("closeButton", close).at(w - 40, h - 40).z(5));
    root.add(Widget::button("ok_001", ok).at(w / 2.0, 70).z(5));
    root.add(Widget::button("ok", ok).at(w / 2.0 - 80, 70).z(5));
    root.add(Widget::button("dressButton", dress).at(w / 2.0 + 80, 70).z(5));
    root.add(Widget::panel("touchRect", 640, 270).anchor(0, 0).at(30, 130).z(1));
    for (int i = 1; i <= 4; ++i) {
        Pic person =
            paint(out, names::numbered("show/selectPeople/people/", i, ".png"), 150, 250, [i](cairo_t* cr) {
                roundedRect(cr, 4, 4, 142, 242, 26);
                fillOutline(cr, vertical(4, 246, pal::white, pal::candleLight), line::thick);
                cairo_save(cr);
                roundedRect(cr, 4, 4, 142, 242, 26);
                cairo_clip(cr);
                cairo_translate(cr, 75 - figure::width * 0.3 / 2, 30);
                cairo_scale(cr, 0.3, 0.3);
                drawBoyfriendFigure(cr, boyfriend(i));
                cairo_restore(cr);
                roundedRect(cr, 4, 4, 142, 242, 26);
                setColour(cr, pal::ink);
                cairo_set_line_width(cr, line::thick);
                cairo_stroke(cr);
            });
        // The scenes raise each friend's panel by kFriendRaise when they make it a list item over
        // "touchRect", so the layout keeps it that much lower.
        Widget& slot = root.add(Widget::panel(names::numbered("peopleLayer", i), 150, 250)
                                    .anchor(0, 0)
                                    .at(30 + (i - 1) * 162, 140 - names::friendchoice::kFriendRaise)
                                    .z(2));
        slot.add(Widget::button(names::numbered("people", i), person).at(75, 125).z(1));
        slot.add(Widget::image(names::numbered("state", i), choose).at(122, 222).z(3).hidden());
        slot.add(Widget::image(names::numbered("peopleCover", i), cover).at(75, 125).z(2).hidden());
    }
    layout::write(out, "Json/selectShowPeople.json", doc);
}

} // namespace

void addFriendChoiceJobs(Registry& r) {
    r.add("friends/choice", friendChoice);
}

} // namespace content
