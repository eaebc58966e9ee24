// The daily-task dialogs every activity shares: the task list, one task's explanation, the "not done
// yet" and "well done" dialogs, and the "leave the task?" question. Variant sprites and marks start
// hidden; the game shows the one that applies.
#include "content/art/Canvas.h"
#include "content/art/Draw.h"
#include "content/art/Icons.h"
#include "content/art/Items.h"
#include "content/core/Registry.h"
#include "content/jobs/Jobs.h"
#include "content/names/TaskNames.h"
#include "content/writers/Layout.h"

#include <cmath>

namespace content {

namespace {
using namespace art;
using layout::Widget;
namespace tn = names::task;
constexpr double kPi = 3.14159265358979323846;

// Shared by the list, explanation, not-done and well-done dialogs; each passes its own seed. The
// drawing lambda captures the parameters by reference, so it must run before this function
// returns.
Pic dialogBackground(Output& out, const std::string& path, int w, int h, const Rgb& top, const Rgb& bottom,
                     uint64_t seed) {
    return paint(out, path, w, h, [&](cairo_t* cr) {
        dialogPanel(cr, 0, 0, w, h, top, bottom);
        // The third argument grows with the panel's area in whole numbers: 600 by 640 gives 384000
        // / 12000 = 32, while 560 by 480 gives 22, the fraction being dropped.
        snowfall(cr, w, h, w * h / 12000, seed, 4);
    });
}

// One big picture per task variant, shared by the list, the explanation and the not-done dialog.
struct VariantPics {
    // Row and column 0 stay unused, so there is room for tasks 1 to 3 with up to 3 variants.
    // variantPictures fills the arrays without a bounds check, so raising tn::kTasks or a variant
    // count above 3 needs larger arrays here first.
    Pic small[4][4]; // [task][variant], 1-based
    Pic big[4][4];
};

// Paints both sizes of every variant once and keeps their Pic records, so the dialogs refer to the
// same files instead of painting the badges again.
VariantPics variantPictures(Output& out) {
    VariantPics v;
    for (int t = 1; t <= tn::kTasks; ++t)
        for (int k = 1; k <= tn::variantCount(t); ++k) {
            Item item = art::taskItem(t, k);
            // Task and variant number both go into the name, which keeps the files of different
            // variants apart. The small picture adds a suffix to the same base.
            std::string base = names::numbered(names::numbered("ui/task/variant/", t, "_"), k);
            v.small[t][k] = paint(out, base + "_small.png", 104, 104,
                                  [item](cairo_t* cr) { drawItemBadge(cr, item, 52, 52, 104); });
            v.big[t][k] = paint(out, base + ".png", 220, 220, [item](cairo_t* cr) {
                // The glow fades to fully transparent at radius 110, exactly half of the 220
                // picture, so it has no visible edge where the picture ends. The badge is drawn
                // after it and covers its middle.
                Pattern glow =
                    radial(110, 110, 110, pal::candleLight.withAlpha(0.7), pal::candleLight.withAlpha(0));
                cairo_arc(cr, 110, 110, 110, 0, 2 * kPi);
                cairo_set_source(cr, glow.get());
                cairo_fill(cr);
                drawItemBadge(cr, item, 110, 110, 190);
                sparkle(cr, 186, 40, 16, pal::white);
                sparkle(cr, 34, 170, 11, pal::candle);
            });
        }
    return v;
}

// Stacks the variants hidden at one and the same spot, so showing more than one would draw them
// over each other. onlyTask 0 means all tasks; any other value keeps just that task. Node names
// depend on task and variant but not on the dialog, so the same name can be looked up in each
// layout.
void addVariants(Widget& parent, const VariantPics& pics, bool big, double x, double y, int onlyTask = 0) {
    for (int t = 1; t <= tn::kTasks; ++t) {
        if (onlyTask && t != onlyTask) continue;
        for (int k = 1; k <= tn::variantCount(t); ++k)
            parent.add(Widget::image(tn::variantNode(t, k), big ? pics.big[t][k] : pics.small[t][k])
                           .at(x, y)
                           .z(2)
                           .hidden());
    }
}

Pic button(Output& out, const std::string& path, Icon icon, const Rgb& colour, int size) {
    return save(out, path, roundButton(icon, colour, size));
}

void taskList(Output& out, const VariantPics& pics) {
    Pic bg = dialogBackground(out, "ui/task/menu/bg.png", 600, 640, pal::ice, pal::lilacLight, 71);
    // One row picture serves all tasks, so it holds nothing specific to a task. The arrow is baked
    // in at x 340, between the variant added at x 80 and the status mark added at x 430.
    Pic row = paint(out, "ui/task/menu/row.png", 500, 128, [](cairo_t* cr) {
        // The translucent shadow is the same shape moved 4 down and is drawn first, so just its
        // lower rim shows beneath the row.
        roundedRect(cr, 4, 8, 492, 116, 40);
        setColour(cr, pal::ink.withAlpha(0.25));
        cairo_fill(cr);
        roundedRect(cr, 4, 4, 492, 116, 40);
        fillOutline(cr, vertical(4, 120, pal::white, pal::candleLight), line::thick);
        drawIcon(cr, Icon::Next, 340, 62, 56);
    });
    Pic todo = paint(out, "ui/task/menu/status_todo.png", 76, 76, [](cairo_t* cr) {
        cairo_arc(cr, 38, 40, 30, 0, 2 * kPi);
        fillOutline(cr, pal::white.withAlpha(0.8), 4, pal::ink.withAlpha(0.6));
    });
    Pic star = paint(out, "ui/task/menu/star.png", 64, 64, [](cairo_t* cr) { art::star(cr, 32, 34, 28); });
    Pic finished = paint(out, "ui/task/menu/star_finished.png", 130, 130, [](cairo_t* cr) {
        Pattern glow = radial(65, 65, 65, pal::candleLight, pal::candleLight.withAlpha(0));
        cairo_arc(cr, 65, 65, 65, 0, 2 * kPi);
        cairo_set_source(cr, glow.get());
        cairo_fill(cr);
        art::star(cr, 65, 70, 52, pal::gold, line::thick);
        sparkle(cr, 112, 22, 14, pal::white);
        sparkle(cr, 20, 40, 10, pal::white);
    });
    Pic unfinished = paint(out, "ui/task/menu/star_unfinished.png", 130, 130, [](cairo_t* cr) {
        starPath(cr, 65, 70, 52, 26, 5);
        fillOutline(cr, pal::snow.withAlpha(0.8), line::thick, pal::grey);
    });
    Pic close = button(out, "ui/task/menu/close.png", Icon::Close, pal::red, 80);

    layout::Document doc(Widget::panel("root", bg.w, bg.h));
    Widget& root = doc.root();
    root.add(Widget::image("bg", bg).at(bg.w / 2, bg.h / 2));
    root.add(Widget::button(tn::list::kClose, close).at(bg.w - 40, bg.h - 40).z(5));
    // The finished and unfinished stars share one position and both start hidden; they are
    // alternatives, not a pair.
    root.add(Widget::image(tn::list::kStarFinished, finished).at(180, 545).z(2).hidden());
    root.add(Widget::image(tn::list::kStarUnfinished, unfinished).at(180, 545).z(2).hidden());
    root.add(Widget::image(tn::list::kStar, star).at(320, 545).z(2).hidden());
    root.add(Widget::label(tn::list::kNumber, "0", "Arial", 48)
                 .at(390, 545)
                 .textColour(0x1f, 0x2a, 0x5a)
                 .align(0, 1)
                 .z(2)
                 .hidden());
    for (int t = 1; t <= tn::kTasks; ++t) {
        // Rows go downwards as y falls, since layout y points up: task 1 at 430, task 2 at 290,
        // task 3 at 150. The step of 140 leaves 12 between rows 128 high.
        Widget& r = root.add(Widget::image(tn::list::row(t), row).at(bg.w / 2, 430 - (t - 1) * 140).z(1));
        // The variants become children of the row, so x 80 and y 64 count from the row's own
        // corner; 64 is half the row's height.
        addVariants(r, pics, false, 80, 64, t);
        // Unlike the variants, this mark is visible from the start and shows the empty ring.
        r.add(Widget::image(tn::list::complete(t), todo).at(430, 64).z(3));
    }
    layout::write(out, tn::list::kLayout, doc);
}

// All tasks' variants are added here, since one layout explains whichever task is chosen. The 220
// high pictures centred at y 300 reach down to 190, clear of the 110 button whose top is at 143.
void taskExplain(Output& out, const VariantPics& pics) {
    Pic bg = dialogBackground(out, "ui/task/explain/bg.png", 560, 520, pal::ice, pal::candleLight, 72);
    Pic close = button(out, "ui/task/explain/close.png", Icon::Close, pal::red, 80);
    Pic ok = button(out, "ui/task/explain/ok.png", Icon::Next, pal::pine, 110);
    layout::Document doc(Widget::panel("root", bg.w, bg.h));
    Widget& root = doc.root();
    root.add(Widget::image("bg", bg).at(bg.w / 2, bg.h / 2));
    // The 80 wide button is inset by 40, half its size, so its edges meet the panel's top right
    // corner.
    root.add(Widget::button(tn::explain::kClose, close).at(bg.w - 40, bg.h - 40).z(5));
    root.add(Widget::button(tn::explain::kOk, ok).at(bg.w / 2, 88).z(5));
    addVariants(root, pics, true, bg.w / 2, 300);
    layout::write(out, tn::explain::kLayout, doc);
}

void taskNotDone(Output& out, const VariantPics& pics) {
    Pic bg = dialogBackground(out, "ui/task/finish/bg.png", 560, 480, pal::ice, pal::lilacLight, 73);
    Pic okButton = button(out, "ui/task/finish/button.png", Icon::Done, pal::pine, 110);
    layout::Document doc(Widget::panel("root", bg.w, bg.h));
    Widget& root = doc.root();
    root.add(Widget::image("bg", bg).at(bg.w / 2, bg.h / 2));
    root.add(Widget::button(tn::notDone::kButton, okButton).at(bg.w / 2, 84).z(5));
    // "Not yet": the task's item, faded, with a question bubble.
    for (int t = 1; t <= tn::kTasks; ++t) {
        // The faded picture is made from variant 1 of each task, whatever other variants the task
        // has.
        Item item = art::taskItem(t, 1);
        Pic wrong =
            paint(out, names::numbered("ui/task/finish/wrong_", t, ".png"), 260, 230, [item](cairo_t* cr) {
                // The badge is drawn into a group and then painted once at 0.6. Fading its
                // separate shapes one by one would let the lower ones show through the upper ones.
                cairo_push_group(cr);
                drawItemBadge(cr, item, 110, 125, 190);
                cairo_pop_group_to_source(cr);
                cairo_paint_with_alpha(cr, 0.6);
                // A 76 square with corner radius 38 is a circle, centred at 214, 46.
                roundedRect(cr, 176, 8, 76, 76, 38);
                fillOutline(cr, pal::white, line::thick);
                cairo_new_path(cr);
                // The hook of the question mark runs from the left over the top to the lower
                // right, because cairo angles turn clockwise with y down. The line then leads back
                // to the stem at x 214.
                cairo_arc(cr, 214, 36, 13, kPi, kPi * 2.3);
                cairo_line_to(cr, 214, 58);
                setColour(cr, pal::violet);
                cairo_set_line_width(cr, 8);
                cairo_stroke(cr);
                // The stroke has emptied the path but kept the colour, so the dot is filled in the
                // same violet.
                cairo_arc(cr, 214, 70, 5, 0, 2 * kPi);
                cairo_fill(cr);
            });
        root.add(Widget::image(tn::notDone::wrong(t), wrong).at(bg.w / 2, 290).z(2).hidden());
    }
    // Task 1 also gets its full-strength variants, at the same spot as the faded pictures.
    // Everything there starts hidden.
    addVariants(root, pics, true, bg.w / 2, 290, 1);
    layout::write(out, tn::notDone::kLayout, doc);
}

void taskDone(Output& out) {
    Pic bg =
        dialogBackground(out, "ui/task/complete/bg.png", 560, 500, pal::candleLight, pal::lilacLight, 74);
    Pic ok = button(out, "ui/task/complete/ok.png", Icon::Done, pal::pine, 110);
    Pic star = paint(out, "ui/task/complete/star.png", 220, 220, [](cairo_t* cr) {
        // Twelve rays, 30 degrees apart, run from radius 60 to 104; the first goes from x 170 to
        // 214. The star of radius 86 is drawn later and hides their inner ends.
        for (int i = 0; i < 12; ++i) {
            double a = i * kPi / 6;
            cairo_move_to(cr, 110 + 60 * std::cos(a), 114 + 60 * std::sin(a));
            cairo_line_to(cr, 110 + 104 * std::cos(a), 114 + 104 * std::sin(a));
        }
        setColour(cr, pal::candle.withAlpha(0.6));
        cairo_set_line_width(cr, 12);
        cairo_stroke(cr);
        art::star(cr, 110, 118, 86, pal::gold, line::thick);
    });
    Pic win = paint(out, "ui/task/complete/win002.png", 420, 120, [](cairo_t* cr) {
        ribbon(cr, 210, 66, 300, 64, pal::red);
        // The stars stand at x 160, 210 and 260. The middle one is bigger, 24 against 18, and sits
        // 8 higher.
        for (int i = 0; i < 3; ++i)
            art::star(cr, 160 + i * 50, 62 - (i == 1 ? 8 : 0), i == 1 ? 24 : 18, pal::goldLight,
                      line::normal);
        sparkle(cr, 40, 20, 14, pal::white);
        sparkle(cr, 384, 28, 12, pal::candle);
    });
    layout::Document doc(Widget::panel("root", bg.w, bg.h));
    Widget& root = doc.root();
    root.add(Widget::image("bg", bg).at(bg.w / 2, bg.h / 2));
    root.add(Widget::image(tn::done::kStar, star).at(bg.w / 2, 270).z(2).hidden());
    root.add(Widget::image(tn::done::kWin, win).at(bg.w / 2, 430).z(3).hidden());
    root.add(Widget::button(tn::done::kOk, ok).at(bg.w / 2, 84).z(5));
    layout::Animation& a = doc.animation("starPulse", true, 0.1);
    // The keys repeat the star's own position, 270 high at mid width, so the pulse changes its
    // scale and not its place: 1.08 at key 6, back to 1 at key 12. Moving the star widget means
    // changing these three keys as well.
    a.tracks.push_back({tn::done::kStar,
                        902,
                        {{0, bg.w / 2, 270},
                         {6, bg.w / 2, 270, 0, 1.08, 1.08, 255, 3},
                         {12, bg.w / 2, 270, 0, 1, 1, 255, 3}}});
    layout::write(out, tn::done::kLayout, doc);
}

void leaveTask(Output& out) {
    Pic bg = paint(out, "ui/task/prompt/bg.png", 520, 420, [](cairo_t* cr) {
        dialogPanel(cr, 0, 0, 520, 420, pal::ice, pal::lilacLight);
        // "Back to the street?": the street button's shop, an arrow and a question bubble
        drawIcon(cr, Icon::Street, 200, 150, 150);
        cairo_new_path(cr);
        cairo_arc(cr, 330, 130, 18, kPi, kPi * 2.3);
        cairo_line_to(cr, 330, 160);
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, 16);
        // The path is kept so the narrower candle stroke follows the same line. Widths 16 and 9
        // leave an ink rim of 3.5 on either side, the width also used for the dot below.
        cairo_stroke_preserve(cr);
        setColour(cr, pal::candle);
        cairo_set_line_width(cr, 9);
        cairo_stroke(cr);
        cairo_arc(cr, 330, 180, 8, 0, 2 * kPi);
        fillOutline(cr, pal::candle, 3.5);
    });
    Pic yes = button(out, "ui/task/prompt/yes.png", Icon::Done, pal::pine, 110);
    Pic no = button(out, "ui/task/prompt/no.png", Icon::Close, pal::red, 110);
    Pic close = button(out, "ui/task/prompt/close.png", Icon::Close, pal::red, 72);
    layout::Document doc(Widget::panel("root", bg.w, bg.h));
    Widget& root = doc.root();
    root.add(Widget::image("bg", bg).at(bg.w / 2, bg.h / 2));
    root.add(Widget::button(tn::leave::kYes, yes).at(150, 100).z(5));
    // Yes and No lie 110 to the left and right of the panel's middle at 260. No and the corner
    // button share an icon but are separate nodes.
    root.add(Widget::button(tn::leave::kNo, no).at(370, 100).z(5));
    root.add(Widget::button(tn::leave::kClose, close).at(bg.w - 36, bg.h - 36).z(5));
    layout::write(out, tn::leave::kLayout, doc);
}

// The three dialogs built from variant pictures run as one job because they share the set painted
// here, which must come first.
void taskDialogs(Output& out) {
    VariantPics pics = variantPictures(out);
    taskList(out, pics);
    taskExplain(out, pics);
    taskNotDone(out, pics);
}

} // namespace

// The well-done and leave dialogs need no variant pictures, so they can be built on their own.
void addTaskDialogJobs(Registry& r) {
    r.add("task/dialogs", taskDialogs);
    r.add("task/complete", taskDone);
    r.add("task/leave", leaveTask);
}

} // namespace content
