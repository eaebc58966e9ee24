// Button pictures: glossy round (or rounded-square) buttons carrying a symbol, never a word.
#pragma once

#include "content/art/Canvas.h"
#include "content/art/Palette.h"

#include <cairo.h>

namespace content::art {

enum class Icon {
    Home,
    MusicOn,
    MusicOff,
    Camera,
    Rate,
    Street,
    MoreGames,
    Reset,
    Done,
    Next,
    Back,
    Task,
    ArCamera,
    Info,
    Parents,
    Menu,
    MenuOpened,
    Close,
    Photos,
    Email,
    Share,
    Like,
    Contact,
    Friend,
    Clothes,
    Send,
    Shuffle, // a die
    Undo
};

// The symbol alone, centred on (cx, cy), about `size` points across, in white with an ink outline.
void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double size);

// A round glossy button of `diameter` points in `base` colour carrying the icon; `pressed` gives the
// darker, slightly smaller pressed look.
Canvas roundButton(Icon icon, const Rgb& base, int diameter, bool pressed = false);

// The colour each button family wears.
Rgb buttonColour(Icon icon);

} // namespace content::art
