// The shared UI: toolbar and popup buttons, snapshot layer, selection frame, page dots, pens, daily-task
// pictures, countdown digits, the parents' gate and the player survey.
// Sections: [helpers] [buttons] [snapshot] [small parts] [daily tasks] [digits] [parents' gate] [survey]
#include "content/art/Canvas.h"
#include "content/art/Character.h"
#include "content/art/Draw.h"
#include "content/art/Icons.h"
#include "content/art/Items.h"
#include "content/art/Logo.h"
#include "content/art/Text.h"
#include "content/core/Registry.h"
#include "content/jobs/Jobs.h"
#include "content/names/Numbered.h"
#include "content/names/SharedUiNames.h"
#include "content/names/ShowNames.h"
#include "content/names/TaskNames.h"
#include "content/writers/Layout.h"
#include "content/writers/Plist.h"

#include <cmath>

namespace content {

namespace {
using namespace art;
using layout::Widget;
constexpr double kPi = 3.14159265358979323846;

// ---- [helpers] ----
void button(Output& out, const std::string& path, Icon icon, int size, bool withSelected) {
    save(out, path, roundButton(icon, buttonColour(icon), size));
    if (withSelected) {
        // Cuts the last four characters, so the path has to end in ".png": "button/home.png" gives
        // "button/home_selected.png".
        std::string pressed = path.substr(0, path.size() - 4) + "_selected.png";
        save(out, pressed, roundButton(icon, buttonColour(icon), size, true));
    }
}

// Paints a short text, a digit or a sum, centred across the picture and set at 80% of its height.
// The outline grows with the type: size 52 gets 8.32 px and size 110 gets 17.6 px, so small and
// large digits look equally bold.
void digitPicture(Output& out, const std::string& path, const std::string& text, int w, int h, double size,
                  const Rgb& top, const Rgb& bottom) {
    paint(out, path, w, h, [&](cairo_t* cr) {
        TextStyle s;
        s.size = size;
        s.top = top;
        s.bottom = bottom;
        s.outline = size * 0.16;
        displayText(cr, text, w / 2.0, h * 0.8, s);
    });
}

// ---- [buttons] ----
void toolbarButtons(Output& out) {
    struct B {
        const char* path;
        Icon icon;
    };
    // Each row gives two files, the plain picture and its "_selected" twin, so the 16 rows make
    // 32. The colour follows from the icon, so a new button needs just a new row.
    const B buttons[] = {
        {"button/home.png", Icon::Home},          {"button/music_on.png", Icon::MusicOn},
        {"button/music_off.png", Icon::MusicOff}, {"button/camera.png", Icon::Camera},
        {"button/rate.png", Icon::Rate},          {"button/street.png", Icon::Street},
        {"button/moregame.png", Icon::MoreGames}, {"button/reset.png", Icon::Reset},
        {"button/done.png", Icon::Done},          {"button/next.png", Icon::Next},
        {"button/back.png", Icon::Back},          {"button/task.png", Icon::Task},
        {"button/arcamera.png", Icon::ArCamera},  {"button/info.png", Icon::Info},
        {"button/parents.png", Icon::Parents},    {"button/undo.png", Icon::Undo},
    };
    for (const B& b : buttons)
        button(out, b.path, b.icon, 84, true);
    // Both dress-up scenes' shuffle: a die on a round button.
    save(out, names::shared::kShuffleButton, roundButton(Icon::Shuffle, buttonColour(Icon::Shuffle), 84));
    // The title's music switch wears candle yellow so it stands out on the night sky.
    save(out, "button/music_def_on.png", roundButton(Icon::MusicOn, pal::gold, 84));
    // The off state is the same gold a quarter darker, so the switch keeps its place and colour
    // family when it changes.
    save(out, "button/music_def_off.png", roundButton(Icon::MusicOff, pal::gold.darker(0.25), 84));
    save(out, "button/menu.png", roundButton(Icon::Menu, buttonColour(Icon::Menu), 92));
    // Takes the Menu colour rather than one for MenuOpened, and the same size of 92, so that it
    // reads as the same button after a swap.
    save(out, "button/menu_opened.png",
         roundButton(Icon::MenuOpened, buttonColour(Icon::Menu).darker(0.1), 92));
}

void friendButtons(Output& out) {
    const Icon row[] = {Icon::Friend, Icon::Friend, Icon::Send,
                        Icon::Clothes}; // choose, main, send away, dress
    // Matched to the icons above by position, so both arrays need an entry for every step of the
    // loop. The first two buttons share the Friend icon and differ only in colour.
    const Rgb colours[] = {pal::pine, pal::violet, pal::sky.darker(0.2), pal::pink.darker(0.15)};
    for (int i = 0; i < 4; ++i)
        save(out, names::numbered("button/showFriends/selectButton/", i + 1, ".png"),
             roundButton(row[i], colours[i], 84));
    // The friend's face; while the popup is open, like the menu button's open look, the same button a
    // shade darker carrying the close cross over him.
    auto friendButton = [&](int n, bool opened) {
        const std::string path = opened ? names::show::friendButtonOpened(n) : names::show::friendButton(n);
        paint(out, path, 84, 84, [&](cairo_t* cr) {
            // A shadow disc of the same radius, 2 px lower, so only a thin crescent of it shows
            // under the button.
            cairo_arc(cr, 42, 44, 38, 0, 2 * kPi);
            setColour(cr, pal::ink.withAlpha(0.35));
            cairo_fill(cr);
            cairo_arc(cr, 42, 42, 38, 0, 2 * kPi);
            const double shade = opened ? 0.1 : 0;
            fillOutline(cr, radial(30, 26, 70, pal::ice.darker(shade), pal::lilac.darker(shade)), 4);
            cairo_save(cr);
            // The button's radius is 38 with a 4 px outline, half of it inside, so clipping at 36
            // keeps the bust off the rim.
            cairo_arc(cr, 42, 42, 36, 0, 2 * kPi);
            cairo_clip(cr);
            drawBoyfriendBust(cr, boyfriend(n), 42, 40, 46);
            if (opened) {
                // Clears any path left by the bust before the veil is drawn. The veil darkens the
                // friend but, being clipped, not the rim.
                cairo_new_path(cr);
                cairo_arc(cr, 42, 42, 36, 0, 2 * kPi);
                setColour(cr, pal::ink.withAlpha(0.3));
                cairo_fill(cr);
            }
            // Ends the clip before the cross is drawn. The cross comes after the veil, so it stays
            // at full strength over the dimmed face.
            cairo_restore(cr);
            if (opened) drawIcon(cr, Icon::MenuOpened, 42, 43, 84 * 0.52);
        });
    };
    // The number picks both the file names and the friend drawn, so the two pictures of a friend
    // always show the same face.
    for (int n = 1; n <= 4; ++n) {
        friendButton(n, false);
        friendButton(n, true);
    }
}

// ---- [snapshot] ----
void snapshotLayer(Output& out) {
    paint(out, "snapshotBg.png", 768, 1024, [](cairo_t* cr) {
        // a festive photo frame: pine-green border with gold rim, snow on the top, an ice-white inside
        roundedRect(cr, 6, 6, 756, 1012, 40);
        // The frame is built from back to front, each rectangle covering the middle of the one
        // before. The insets 6, 14 and 34 leave a green edge of 8 px, then a plaid band of 20 px,
        // then the pale page.
        fillOutline(cr, vertical(0, 1024, pal::pine.lighter(0.1), pal::pineDark), line::thick);
        Pattern fab = plaidFabric(pal::pine, pal::pineDark, pal::red, 48);
        roundedRect(cr, 14, 14, 740, 996, 34);
        cairo_set_source(cr, fab.get());
        cairo_fill(cr);
        roundedRect(cr, 34, 34, 700, 956, 24);
        fillOutline(cr, vertical(34, 990, pal::ice, pal::snow), 6, pal::goldDark);
        roundedRect(cr, 40, 40, 688, 944, 20);
        setColour(cr, pal::gold);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        snowfall(cr, 768, 1024, 40, 7, 5);
        // snow cap hanging from the top edge in rounded drips
        cairo_save(cr);
        // The snow is cut to the frame's outer shape. Its own path starts in the square corners
        // (0, 0) and (768, 0) and would stick out past the rounded ones.
        roundedRect(cr, 6, 6, 756, 1012, 40);
        cairo_clip(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 768, 0);
        cairo_line_to(cr, 768, 36);
        const int drips = 12;
        // The drips run from right to left, 12 of 64 px each, which is exactly the width of 768;
        // changing one number means changing the other. The depth cycles through 26, 34 and 42. A
        // curve sinks only three quarters of the way to its control points, so the longest drip
        // reaches 36 + 31.5 = 67.5, just inside the gradient's end at 70.
        for (int i = 0; i < drips; ++i) {
            double x0 = 768 - i * 64.0, x1 = x0 - 64, dip = 26 + (i % 3) * 8;
            cairo_curve_to(cr, x0 - 6, 36 + dip, x1 + 6, 36 + dip, x1, 36);
        }
        cairo_close_path(cr);
        fillOutline(cr, vertical(0, 70, pal::white, pal::ice), line::normal);
        cairo_restore(cr);
        // Stars and snowflakes sit in mirrored pairs: 60 + 708 and 150 + 618 both make 768.
        for (double x : {60.0, 708.0}) {
            star(cr, x, 970, 22, pal::gold, 3.5);
        }
        for (double x : {150.0, 618.0})
            snowflake(cr, x, 975, 14, pal::white, 4);
    });
    paint(out, "snapshotEffect.png", 256, 256, [](cairo_t* cr) {
        setColour(cr, pal::white);
        cairo_paint(cr);
    });
    // Close has no pressed picture, while the three buttons after it do. Whatever shows this one
    // can't count on a "_selected" file from here.
    button(out, "button/snapshot/close.png", Icon::Close, 84, false);
    button(out, "button/snapshot/photos.png", Icon::Photos, 96, true);
    button(out, "button/snapshot/email.png", Icon::Email, 96, true);
    button(out, "button/snapshot/facebook.png", Icon::Share, 96, true);
    paint(out, "welcome/titleSmall.png", 240, 104, [](cairo_t* cr) { drawLogo(cr, 120, 56, 232); });
}

// ---- [small parts] ----
void smallParts(Output& out) {
    // The painter draws nothing on purpose, so the file is a blank 2 by 2 picture.
    paint(out, "base/none.png", 2, 2, [](cairo_t*) {});
    paint(out, "base/frameleft.png", 40, 40, [](cairo_t* cr) {
        cairo_new_path(cr);
        cairo_move_to(cr, 6, 36);
        cairo_line_to(cr, 6, 12);
        cairo_curve_to(cr, 6, 8, 8, 6, 12, 6);
        cairo_line_to(cr, 36, 6);
        setColour(cr, pal::ink);
        cairo_set_line_width(cr, 9);
        // One path is stroked twice, so it must survive the first stroke. Gold 5 px wide over ink
        // 9 px wide leaves a 2 px dark edge on both sides.
        cairo_stroke_preserve(cr);
        setColour(cr, pal::gold);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        sparkle(cr, 8, 8, 7, pal::white);
    });
    // Both dots share the picture size, centre and radius, so swapping one for the other doesn't
    // shift the row.
    paint(out, "dotGray.png", 26, 26, [](cairo_t* cr) {
        cairo_arc(cr, 13, 13, 10, 0, 2 * kPi);
        fillOutline(cr, pal::lilac.withAlpha(0.9), 3, pal::ink.withAlpha(0.8));
    });
    paint(out, "dotWhite.png", 26, 26, [](cairo_t* cr) {
        cairo_arc(cr, 13, 13, 10, 0, 2 * kPi);
        fillOutline(cr, radial(10, 9, 14, pal::white, pal::candleLight), 3);
    });
    // Soft round brushes: white with an alpha falling smoothly to 0 at the rim (the eraser relies on it).
    for (const char* path : {"pen/solid_brush.png", "pen/solid_32.png"})
        paint(out, path, 32, 32, [](cairo_t* cr) {
            Pattern p(cairo_pattern_create_radial(16, 16, 0, 16, 16, 16));
            cairo_pattern_add_color_stop_rgba(p.get(), 0, 1, 1, 1, 1);
            // The brush stays strong well away from the centre, with alpha 0.85 at 0.45 * 16 = 7.2
            // px, and loses the rest over the outer part. The corners lie past the last stop and
            // keep its alpha of 0. Both files get the same picture.
            cairo_pattern_add_color_stop_rgba(p.get(), 0.45, 1, 1, 1, 0.85);
            cairo_pattern_add_color_stop_rgba(p.get(), 1, 1, 1, 1, 0);
            cairo_set_source(cr, p.get());
            cairo_paint(cr);
        });
}

// ---- [daily tasks] ----
// Task badges: a round candle-lit badge with a picture of the task's item.
void taskIcon(Output& out, const std::string& path, Item item) {
    paint(out, path, 120, 120, [item](cairo_t* cr) { drawItemBadge(cr, item, 60, 60, 120); });
}

void taskPictures(Output& out) {
    save(out, "ui/task/hint/button.png", roundButton(Icon::Done, pal::pine, 110));
    save(out, "ui/task/hint/button002.png", roundButton(Icon::Task, pal::gold.darker(0.08), 110));
    // The same two icons as the hint buttons above, told apart by colour alone.
    save(out, "games/game004/button.png", roundButton(Icon::Done, pal::pink.darker(0.15), 110));
    save(out, "games/game004/button002.png", roundButton(Icon::Task, pal::lilac.darker(0.2), 110));
    paint(out, "games/game004/button003.png", 52, 52, [](cairo_t* cr) {
        sparkle(cr, 26, 26, 24, pal::candleLight);
        star(cr, 26, 27, 13, pal::gold, 3);
    });
    paint(out, names::task::list::kDonePicture, 76, 76, [](cairo_t* cr) {
        // Twelve points with radii as close as 34 and 28 give a scalloped seal rather than a
        // pointed star.
        starPath(cr, 38, 40, 34, 28, 12);
        fillOutline(cr, radial(30, 28, 50, pal::pineLight, pal::pine), 4);
        drawIcon(cr, Icon::Done, 38, 40, 44);
    });
    paint(out, names::task::kBubblePicture, 240, 200, [](cairo_t* cr) {
        // a cloud-shaped speech bubble with its tail at the bottom left
        cairo_new_path(cr);
        // The tail goes down first. Its upper edge lies at y 150 to 156, inside the body, which
        // reaches down to 8 + 156 = 164, so the body drawn next hides the join.
        cairo_move_to(cr, 60, 150);
        cairo_line_to(cr, 34, 192);
        cairo_line_to(cr, 96, 156);
        cairo_close_path(cr);
        fillOutline(cr, pal::white, line::thick);
        roundedRect(cr, 8, 8, 224, 156, 60);
        fillOutline(cr, vertical(8, 164, pal::white, pal::ice), line::thick);
        cairo_new_path(cr);
        cairo_move_to(cr, 60, 150);
        cairo_line_to(cr, 96, 156);
        setColour(cr, pal::white);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        sparkle(cr, 206, 30, 12, pal::candle);
    });
    // Tasks and variants both count from 1. The same pair names the file and picks the item, so
    // variantCount must not go beyond what taskItem can supply.
    for (int task = 1; task <= 3; ++task)
        for (int k = 1; k <= names::task::variantCount(task); ++k)
            taskIcon(out, names::task::iconPicture(task, k), art::taskItem(task, k));
}

// ---- [digits] ----
void countdownDigits(Output& out) {
    // One file per digit, all 44 by 60, so the numbers can change during a countdown without
    // moving.
    for (int d = 0; d <= 9; ++d)
        digitPicture(out, "games/gameUI/statusBar/timing/" + std::to_string(d) + ".png", std::to_string(d),
                     44, 60, 52, pal::white, pal::candle);
}

// ---- [parents' gate] ----
void drawBird(cairo_t* cr, double cx, double cy, double wingUp) {
    // a round little robin; wingUp in -1..1 flaps the wing
    ellipse(cr, cx, cy, 40, 34);
    // The gradient's centre sits up and to the left of the body's, which lights the bird from that
    // side. The belly, beak, eye and wing are then painted over it in that order.
    fillOutline(cr, radial(cx - 10, cy - 12, 50, pal::sky.lighter(0.3), pal::sky.darker(0.15)), line::normal);
    ellipse(cr, cx + 8, cy + 10, 22, 18);
    setColour(cr, pal::red.lighter(0.2));
    cairo_fill(cr);
    cairo_new_path(cr);
    // The beak makes the bird face right. With the body at x = 60 its tip lies at 112, within the
    // 130 px picture.
    cairo_move_to(cr, cx + 34, cy - 6);
    cairo_line_to(cr, cx + 52, cy);
    cairo_line_to(cr, cx + 34, cy + 6);
    cairo_close_path(cr);
    fillOutline(cr, pal::gold, line::thin);
    cairo_arc(cr, cx + 18, cy - 12, 6, 0, 2 * kPi);
    setColour(cr, pal::ink);
    cairo_fill(cr);
    cairo_arc(cr, cx + 16, cy - 14, 2, 0, 2 * kPi);
    setColour(cr, pal::white);
    cairo_fill(cr);
    cairo_save(cr);
    // Moves the origin to the wing's joint so that the rotation turns about it and not about the
    // picture's corner. The ellipse hangs 14 px to the left of the joint, and a full flap tilts it
    // by 0.6 radians, about 34 degrees. The restore afterwards undoes both moves.
    cairo_translate(cr, cx - 8, cy - 4);
    cairo_rotate(cr, -0.6 * wingUp);
    ellipse(cr, -14, 0, 26, 14);
    fillOutline(cr, pal::sky.darker(0.25), line::normal);
    cairo_restore(cr);
}

void parentGate(Output& out) {
    // The returned picture record is kept because its path and size go into the sprite description
    // at the end.
    Pic bg = paint(out, "forParent/bg.png", 480, 380, [](cairo_t* cr) {
        dialogPanel(cr, 0, 0, 480, 380, pal::ice, pal::lilacLight);
        snowfall(cr, 480, 380, 18, 21, 4);
    });
    Pic close = save(out, "forParent/close.png", roundButton(Icon::Close, pal::red, 72));
    // For each number of taps this paints the number itself and every way to split it into two
    // positive parts. For 3 these are "1 + 2" and "2 + 1"; a 1 would have no sums, since the inner
    // loop wouldn't run.
    for (int n = names::parentGate::kMinTaps; n <= names::parentGate::kMaxTaps; ++n) {
        digitPicture(out, names::numbered("forParent/", n, ".png"), std::to_string(n), 100, 120, 110,
                     pal::white, pal::candle);
        for (int a = 1; a < n; ++a)
            digitPicture(out, names::parentGate::sumPicture(a, n - a),
                         std::to_string(a) + " + " + std::to_string(n - a), 200, 100, 64, pal::white,
                         pal::candle);
    }
    // Rest, one side, rest, other side: played in a circle, the four frames swing the wing evenly.
    // Frames 1 and 3 are therefore the same picture.
    const double flaps[] = {0.0, 1.0, 0.0, -1.0};
    for (int f = 1; f <= 4; ++f)
        paint(out, "forParent/bird" + std::to_string(f) + ".png", 130, 100,
              [&](cairo_t* cr) { drawBird(cr, 60, 56, flaps[f - 1]); });
    // Children of the root sprite: positions in its content space (origin at its lower left corner).
    auto sub = [](const std::string& file, int index, double x, double y) {
        Json d = Json::object();
        // The index is stored as text, not as a number, and the position as a pair built by the
        // plist helper.
        d.set("index", std::to_string(index));
        d.set("filename", file);
        d.set("position", plist::pair(x, y));
        return d;
    };
    Json subs = Json::object();
    // A fixed file name, so it has to match one that the loop above writes. The range of taps must
    // go on including 2.
    subs.set(names::parentGate::kNum, sub("forParent/002.png", 0, 130, 200));
    // 36 is half of the button's 72 px, which puts it flush in the upper right corner at (444,
    // 344), as y counts upwards here.
    subs.set(names::parentGate::kClose, sub(close.path, 1, bg.w - 36, bg.h - 36));
    subs.set(names::parentGate::kBird, sub("forParent/bird1.png", 2, 320, 200));
    Json root = Json::object();
    root.set("filename", bg.path);
    // The children are moved into the root, so subs must not be used after this line.
    root.set("subSprite", std::move(subs));
    out.write(names::parentGate::kPlist, plist::document(root), "plist");
}

// ---- [survey] ----
void genderSurvey(Output& out) {
    Pic bg = paint(out, "playerSurvey/gender/bg.png", 520, 360,
                   [](cairo_t* cr) { dialogPanel(cr, 0, 0, 520, 360, pal::ice, pal::lilacLight); });
    // Paints one portrait button and returns its record for the layout. The flag changes the
    // colours and the person drawn, while the shadow, rim and clip stay the same, so the two
    // choices match in size.
    auto face = [&](const std::string& path, bool girl) {
        return paint(out, path, 180, 180, [girl](cairo_t* cr) {
            cairo_arc(cr, 90, 94, 82, 0, 2 * kPi);
            setColour(cr, pal::ink.withAlpha(0.3));
            cairo_fill(cr);
            cairo_arc(cr, 90, 90, 82, 0, 2 * kPi);
            fillOutline(cr,
                        radial(70, 60, 120, girl ? pal::pinkLight : pal::ice, girl ? pal::pink : pal::sky),
                        line::thick);
            cairo_save(cr);
            // The clip is 3 px smaller than the disc, so the portrait ends before its edge.
            cairo_arc(cr, 90, 90, 79, 0, 2 * kPi);
            cairo_clip(cr);
            if (girl) {
                drawPortrait(cr, heroine(1), 90, 88, 86);
            } else {
                drawBoyfriendBust(cr, boyfriend(1), 90, 88, 86);
            }
            cairo_restore(cr);
        });
    };
    Pic girl = face("playerSurvey/gender/girl.png", true);
    Pic boy = face("playerSurvey/gender/boy.png", false);
    // The root is as large as the background, which makes the positions below the background's own
    // pixels. The picture is placed by its centre, and the z values keep the faces above it and
    // the close button on top.
    layout::Document doc(Widget::panel("root", bg.w, bg.h));
    Widget& b = doc.root().add(Widget::image("bg", bg).at(bg.w / 2, bg.h / 2));
    (void)b;
    // The faces stand at 150 and 370, each 110 from the middle of the 520 px panel, and at half
    // its height.
    doc.root().add(Widget::button(names::survey::kGirl, girl).at(150, 180).z(1));
    doc.root().add(Widget::button(names::survey::kBoy, boy).at(370, 180).z(1));
    // The survey can always be skipped.
    Pic close = save(out, "playerSurvey/gender/close.png", roundButton(Icon::Close, pal::red, 72));
    doc.root().add(Widget::button(names::survey::kClose, close).at(bg.w - 36, bg.h - 36).z(2));
    layout::write(out, names::survey::kGenderLayout, doc);
}

// Builds one age survey: panel, keypad, buttons and layout. The two versions differ only in
// folder, layout path and tint. The folder must end in a slash, because file names are added
// straight to it.
void ageSurvey(Output& out, const std::string& folder, const char* docPath, const Rgb& tint) {
    Pic bg = paint(out, folder + "bg.png", 520, 640, [&](cairo_t* cr) {
        dialogPanel(cr, 0, 0, 520, 640, tint.lighter(0.75), tint.lighter(0.45));
        // the display window for the typed age
        roundedRect(cr, 150, 40, 220, 100, 24);
        fillOutline(cr, pal::white, line::normal);
    });
    layout::Document doc(Widget::panel("root", bg.w, bg.h));
    doc.root().add(Widget::image("bg", bg).at(bg.w / 2, bg.h / 2));
    // Keypad: 1 2 3 / 4 5 6 / 7 8 9 / 0, like a phone.
    for (int d = 0; d <= 9; ++d) {
        Pic key = paint(out, folder + "num" + std::to_string(d) + ".png", 100, 90, [&](cairo_t* cr) {
            // The shadow is the key's own shape 3 px lower, drawn first so that just its bottom
            // edge shows.
            roundedRect(cr, 4, 6, 92, 80, 22);
            setColour(cr, pal::ink.withAlpha(0.3));
            cairo_fill(cr);
            roundedRect(cr, 4, 3, 92, 80, 22);
            fillOutline(cr, vertical(3, 83, tint.lighter(0.4), tint), 4);
            TextStyle s;
            s.size = 54;
            s.outline = 9;
            displayText(cr, std::to_string(d), 50, 64, s);
        });
        // Key 5 gives row 1, column 1 and lands at (260, 330). Zero needs its own case: (0 - 1) %
        // 3 is -1 in C++, which would put it left of the keypad, so it goes to row 3 in the middle
        // column. Higher rows get a smaller y because the layout counts upwards.
        int row = d == 0 ? 3 : (d - 1) / 3, col = d == 0 ? 1 : (d - 1) % 3;
        doc.root().add(
            Widget::button(names::survey::digit(d), key).at(150 + col * 110, 430 - row * 100).z(1));
    }
    Pic ok = save(out, folder + "ok.png", roundButton(Icon::Done, pal::pine, 96));
    Pic cancel = save(out, folder + "cancel.png", roundButton(Icon::Back, pal::red, 96));
    // OK and Cancel fill the free places beside the 0: y = 430 - 3 * 100 = 130, in the right and
    // left columns. A change to the key spacing has to be repeated here.
    doc.root().add(Widget::button(names::survey::kOk, ok).at(150 + 2 * 110, 130).z(1));
    // Written as hidden, so the survey opens without it although its place is taken.
    doc.root().add(Widget::button(names::survey::kCancel, cancel).at(150, 130).z(1).hidden());
    Pic close = save(out, folder + "close.png", roundButton(Icon::Close, pal::red, 72));
    doc.root().add(Widget::button(names::survey::kClose, close).at(bg.w - 36, bg.h - 36).z(2));
    // Starts empty and sits over the painted window. That window spans y 40 to 140 from the top,
    // so its middle is 90 down, or 640 - 90 = 550 in the layout's upward count. Move both
    // together.
    doc.root().add(Widget::label(names::survey::kAgeLabel, "", "Arial", 64)
                       .at(260, 550)
                       .textColour(0x1f, 0x2a, 0x5a)
                       .area(200, 90)
                       .z(2));
    // Comes last because the document has to hold all its widgets before it is written out.
    layout::write(out, docPath, doc);
}

} // namespace

// Gives the registry one named job for each group of pictures. No job here uses a picture made by
// another, so each can be changed or rebuilt without the rest.
void addSharedUiJobs(Registry& r) {
    r.add("ui/toolbar", toolbarButtons);
    r.add("ui/friends", friendButtons);
    r.add("ui/snapshot", snapshotLayer);
    r.add("ui/small", smallParts);
    r.add("ui/task", taskPictures);
    r.add("ui/digits", countdownDigits);
    r.add("ui/parentGate", parentGate);
    r.add("ui/surveyGender", genderSurvey);
    // The age survey takes more than the output, so a small lambda supplies the folder, layout
    // path and tint. Another colour would need one more such entry with its own folder and layout
    // path, or it would overwrite an existing survey.
    r.add("ui/surveyAgePink", [](Output& out) {
        ageSurvey(out, "playerSurvey/age_pink/", names::survey::kAgePinkLayout, pal::pink);
    });
    r.add("ui/surveyAgeGreen", [](Output& out) {
        ageSurvey(out, "playerSurvey/age_green/", names::survey::kAgeGreenLayout, pal::pineLight);
    });
}

} // namespace content
