#include "content/art/Logo.h"

#include "content/art/Draw.h"
#include "content/art/Text.h"

namespace content::art {

void drawLogo(cairo_t* cr, double cx, double cy, double width) {
    double k = width / 600.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, k, k);
    // a soft glow behind the name
    cairo_save(cr);
    cairo_scale(cr, 1, 0.42);
    Pattern glow = radial(0, 0, 310, pal::candleLight.withAlpha(0.3), pal::candleLight.withAlpha(0));
    cairo_arc(cr, 0, 0, 310, 0, 2 * 3.14159265358979323846);
    cairo_set_source(cr, glow.get());
    cairo_fill(cr);
    cairo_restore(cr);
    ribbon(cr, 0, 62, 380, 56, pal::red);
    TextStyle name;
    name.size = 124;
    name.top = pal::white;
    name.bottom = pal::snow.mix(pal::lilacLight, 0.5);
    name.outline = 16;
    displayTextFit(cr, "Frostella", 0, 30, name, 580);
    // snow caps on the name and a star over it
    star(cr, 232, -92, 30, pal::gold, 4);
    sparkle(cr, -250, -78, 22, pal::white);
    sparkle(cr, 268, 40, 14, pal::candleLight);
    for (double x : {-150.0, -20.0, 110.0})
        snowflake(cr, x, 64, 11, pal::white, 3.5);
    cairo_restore(cr);
}

} // namespace content::art
