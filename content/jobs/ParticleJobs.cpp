// Every particle description the game loads, with the small textures they share (next to them in
// "particles/"). Two are finite bursts (the plucked brow and the mini-game win); the rest run on.
#include "content/art/Canvas.h"
#include "content/art/Draw.h"
#include "content/core/Registry.h"
#include "content/jobs/Jobs.h"
#include "content/writers/Particles.h"

#include <cmath>
#include <tuple>

namespace content {

namespace {
using namespace art;
using particles::Emitter;
// Radians serve the cairo arcs and the petal placement here. The emitter angles further down are
// plain degrees.
constexpr double kPi = 3.14159265358979323846;

// White textures: the emitters colour them.
void textures(Output& out) {
    // The half-transparent glow goes down first and the flake on top, so the thin arms keep a soft
    // halo. Centre 16 and radius 15 leave one pixel free at the edge of the 32-pixel square.
    paint(out, "particles/tex_snow.png", 32, 32, [](cairo_t* cr) {
        Pattern glow = radial(16, 16, 15, pal::white.withAlpha(0.5), pal::white.withAlpha(0));
        cairo_set_source(cr, glow.get());
        cairo_paint(cr);
        snowflake(cr, 16, 16, 12, pal::white, 3);
    });
    paint(out, "particles/tex_glow.png", 32, 32, [](cairo_t* cr) {
        Pattern p(cairo_pattern_create_radial(16, 16, 0, 16, 16, 16));
        // The stops run by fraction of the radius: alpha 1 in the centre, still 0.8 at 0.3 * 16 =
        // 4.8 px, then an even fall to 0 at 16 px. Past the last stop a cairo gradient keeps that
        // stop's colour, so painting the whole square leaves the corners transparent.
        cairo_pattern_add_color_stop_rgba(p.get(), 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(p.get(), 0.3, 1, 1, 1, 0.8);
        cairo_pattern_add_color_stop_rgba(p.get(), 1, 1, 1, 1, 0);
        cairo_set_source(cr, p.get());
        cairo_paint(cr);
    });
    paint(out, "particles/tex_sparkle.png", 32, 32, [](cairo_t* cr) { sparkle(cr, 16, 16, 15, pal::white); });
    paint(out, "particles/tex_petal.png", 32, 32, [](cairo_t* cr) {
        // Five circles 72 degrees apart, 7 px from the centre. Neighbouring centres are about 8.2
        // px apart and the radius is 6.5, so they overlap into one flower, and the farthest edge
        // is 7 + 6.5 = 13.5 px out, inside the 16 available.
        for (int i = 0; i < 5; ++i) {
            double a = i * 2 * kPi / 5;
            ellipse(cr, 16 + 7 * std::cos(a), 16 + 7 * std::sin(a), 6.5, 6.5);
        }
        setColour(cr, pal::white);
        cairo_fill(cr);
        // The fill above has emptied the path, so this arc starts afresh. The centre is
        // candle-coloured, not white, which keeps it apart from the petals once an emitter tints
        // the flower.
        cairo_arc(cr, 16, 16, 4, 0, 2 * kPi);
        setColour(cr, pal::candle);
        cairo_fill(cr);
    });
    paint(out, "particles/tex_drop.png", 24, 24, [](cairo_t* cr) {
        // The outline runs from the tip at (12, 2) down the right side and back up the left,
        // mirrored about x = 12. The last curve ends on the tip, so the shape is already closed
        // for the fill.
        cairo_move_to(cr, 12, 2);
        cairo_curve_to(cr, 18, 10, 20, 14, 20, 16);
        cairo_curve_to(cr, 20, 21, 16, 23, 12, 23);
        cairo_curve_to(cr, 8, 23, 4, 21, 4, 16);
        cairo_curve_to(cr, 4, 14, 6, 10, 12, 2);
        setColour(cr, pal::white.withAlpha(0.9));
        cairo_fill(cr);
        // Body and highlight are both white, so only the alpha, 0.9 against 1, sets the highlight
        // off.
        ellipse(cr, 9, 16, 2, 3);
        setColour(cr, pal::white);
        cairo_fill(cr);
    });
    paint(out, "particles/tex_steam.png", 64, 64, [](cairo_t* cr) {
        // Four overlapping puffs make one cloud. Only the first entry names std::tuple and the
        // braces after it take their type from it, so that one must stay spelled out. Together the
        // circles span x 6 to 58 and y 10 to 54, so nothing is cut off at the edge of the square.
        for (auto [x, y, r] :
             {std::tuple{32.0, 34.0, 20.0}, {20.0, 38.0, 14.0}, {44.0, 38.0, 14.0}, {32.0, 24.0, 14.0}}) {
            Pattern p = radial(x, y, r, pal::white.withAlpha(0.7), pal::white.withAlpha(0));
            // The circle has the same centre and radius as its gradient, so the alpha reaches 0
            // just at the rim and no hard edge shows.
            cairo_arc(cr, x, y, r, 0, 2 * kPi);
            cairo_set_source(cr, p.get());
            cairo_fill(cr);
        }
    });
    paint(out, "particles/tex_hair.png", 16, 16, [](cairo_t* cr) {
        cairo_move_to(cr, 3, 12);
        cairo_curve_to(cr, 6, 6, 10, 4, 13, 4);
        setColour(cr, pal::white);
        cairo_set_line_width(cr, 2.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    });
    paint(out, "particles/tex_star.png", 32, 32, [](cairo_t* cr) {
        starPath(cr, 16, 17, 14, 7, 5);
        setColour(cr, pal::white);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The path is kept for the stroke that follows. Its round joins blunt the tips, and half
        // of the 3 px width lies outside, so the star reaches about 14 + 1.5 = 15.5 px from its
        // centre.
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
}

// Gives a palette colour its opacity for an emitter. An end colour with alpha 0 lets a particle
// fade out instead of vanishing at once.
Rgb a(const Rgb& c, double alpha) {
    return c.withAlpha(alpha);
}

void emitters(Output& out) {
    // Each block below starts from a new Emitter, so a field it doesn't set keeps the type's
    // default and nothing carries over from the block before. The name must include ".plist"; the
    // texture is given without a folder because both files land in "particles/".
    auto write = [&](const char* name, const Emitter& e) {
        particles::write(out, std::string("particles/") + name, e);
    };
    {
        Emitter e; // sparkles circling the loading ring
        e.texture = "tex_sparkle.png";
        e.maxParticles = 36;
        // Radial mode places a spark by distance and turn, not by speed. An average one lives 1.2
        // s, so it turns 150 * 1.2 = 180 degrees while its distance closes from about 50 to 44.
        e.radial = true;
        e.maxRadius = 50;
        e.maxRadiusVar = 3;
        e.minRadius = 44;
        e.rotatePerSecond = 150;
        e.rotatePerSecondVar = 20;
        e.angle = 0;
        // The wide variance lets sparks start anywhere on the ring, not in one spot.
        e.angleVar = 360;
        e.life = 1.2;
        e.lifeVar = 0.3;
        e.startSize = 18;
        e.startSizeVar = 6;
        e.endSize = 4;
        e.startColour = a(pal::candleLight, 1);
        e.startColourVar = {0.1, 0.1, 0.2, 0};
        e.endColour = a(pal::white, 0);
        e.additive = true;
        write("loading.plist", e);
    }
    {
        Emitter e; // candle-yellow fireflies drifting around the title
        e.texture = "tex_glow.png";
        e.maxParticles = 40;
        e.posVarX = 260;
        e.posVarY = 90;
        e.speed = 14;
        e.speedVar = 10;
        // A variance of 180 either way covers the full circle, so the base angle can stay unset.
        // At speed 14 for 3 s a firefly drifts only about 42 units from where it appeared.
        e.angleVar = 180;
        e.life = 3;
        e.lifeVar = 1;
        e.startSize = 16;
        e.startSizeVar = 8;
        e.endSize = 6;
        e.startColour = a(pal::candle, 0.95);
        e.startColourVar = {0.05, 0.1, 0.1, 0.05};
        e.endColour = a(pal::candleLight, 0);
        e.additive = true;
        write("firefly.plist", e);
    }
    {
        Emitter e; // flowers sprinkled around the chosen girl
        e.texture = "tex_petal.png";
        e.maxParticles = 30;
        e.posVarX = 60;
        e.posVarY = 30;
        e.angle = 90;
        e.angleVar = 60;
        e.speed = 150;
        e.speedVar = 40;
        // A flower thrown straight up at 150 stops rising after 150 / 240 = 0.625 s, about 47
        // units up. By 1.6 s it has dropped to roughly 67 units below its start.
        e.gravityY = -240;
        e.life = 1.6;
        e.lifeVar = 0.4;
        e.startSize = 30;
        e.startSizeVar = 10;
        e.endSize = 18;
        e.startSpinVar = 180;
        e.endSpin = 360;
        // The spin runs from the start value to the end value over a flower's life. The two
        // variances make it differ widely: 180 to 180 doesn't turn, while -180 to 540 makes two
        // full turns.
        e.endSpinVar = 180;
        e.startColour = a(pal::pink, 1);
        e.startColourVar = {0.1, 0.25, 0.2, 0};
        e.endColour = a(pal::lilacLight, 0);
        write("flower-hd.plist", e);
    }
    {
        Emitter e; // twinkles over a new outfit
        e.texture = "tex_sparkle.png";
        e.maxParticles = 40;
        e.posVarX = 140;
        e.posVarY = 260;
        e.speed = 20;
        e.speedVar = 10;
        e.angleVar = 180;
        e.life = 1.2;
        e.lifeVar = 0.4;
        e.startSize = 34;
        e.startSizeVar = 12;
        e.endSize = 0;
        e.startColour = a(pal::white, 1);
        // Red has no variance and blue has the most, so some twinkles lose blue and start out
        // yellowish.
        e.startColourVar = {0, 0.1, 0.3, 0};
        e.endColour = a(pal::goldLight, 0);
        e.additive = true;
        write("dress.plist", e);
    }
    {
        Emitter e; // shower water
        e.texture = "tex_drop.png";
        e.maxParticles = 120;
        e.posVarX = 30;
        e.angle = 220; // the head faces down to the left
        e.angleVar = 12;
        e.speed = 320;
        e.speedVar = 60;
        // An average drop leaves at 220 degrees and in 0.9 s ends about 221 units to the left and
        // 347 below the head, 162 of them from gravity. Changing life or gravity therefore moves
        // the place where the water ends.
        e.gravityY = -400;
        e.life = 0.9;
        e.lifeVar = 0.2;
        e.startSize = 16;
        e.startSizeVar = 4;
        e.endSize = 12;
        e.startColour = a(pal::ice, 0.9);
        e.endColour = a(pal::sky, 0.2);
        write("shower2.plist", e);
    }
    {
        Emitter e; // the steamer's soft clouds
        e.texture = "tex_steam.png";
        e.maxParticles = 40;
        e.posVarX = 16;
        e.angle = 90;
        e.angleVar = 20;
        e.speed = 60;
        e.speedVar = 20;
        e.life = 2;
        e.lifeVar = 0.5;
        e.startSize = 60;
        e.startSizeVar = 10;
        // The cloud more than doubles in size while its alpha falls to 0, so it seems to thin out
        // as it rises about 60 * 2 = 120 units.
        e.endSize = 140;
        e.endSizeVar = 30;
        e.startColour = a(pal::ice, 0.8);
        e.endColour = a(pal::white, 0);
        write("steam.plist", e);
    }
    {
        Emitter e; // warm air from the hair dryer
        e.texture = "tex_steam.png";
        e.maxParticles = 50;
        e.angle = 185; // the nozzle blows level to the left while the dryer is tilted
        e.angleVar = 15;
        e.speed = 220;
        e.speedVar = 40;
        e.life = 0.7;
        e.lifeVar = 0.2;
        e.startSize = 20;
        // The steam texture again, but small and quick: it grows from 20 to 64 over a reach of
        // about 220 * 0.7 = 154 units.
        e.endSize = 64;
        e.startColour = a(pal::white, 0.85);
        e.endColour = a(pal::sky, 0);
        write("dryer.plist", e);
    }
    {
        Emitter e; // liquid foundation drops
        e.texture = "tex_drop.png";
        e.maxParticles = 30;
        e.posVarX = 8;
        e.angle = 270;
        e.angleVar = 30;
        e.speed = 120;
        e.speedVar = 30;
        e.gravityY = -300;
        e.life = 0.6;
        e.lifeVar = 0.15;
        e.startSize = 18;
        e.startSizeVar = 4;
        e.endSize = 10;
        e.startColour = a(hex(0xf2c9a8), 1);
        // The same colour at both ends, so only the opacity changes during the fall.
        e.endColour = a(hex(0xf2c9a8), 0.2);
        write("fendiye.plist", e);
    }
    {
        Emitter e; // powder puffs
        e.texture = "tex_glow.png";
        e.maxParticles = 50;
        e.posVarX = 20;
        e.posVarY = 20;
        e.angleVar = 180;
        e.speed = 40;
        e.speedVar = 20;
        e.life = 0.8;
        e.lifeVar = 0.2;
        e.startSize = 24;
        e.startSizeVar = 8;
        // Puffs swell as they fade. The fireflies share this texture, but no additive flag is set
        // here.
        e.endSize = 44;
        e.startColour = a(hex(0xf8d6c8), 0.7);
        e.endColour = a(pal::pinkLight, 0);
        write("fendi.plist", e);
    }
    {
        Emitter e; // a plucked brow hair flies off: one short burst
        e.texture = "tex_hair.png";
        // The system emits maxParticles / life per second, so a burst of about ten hairs over 0.35 s
        // needs room for 24.
        e.maxParticles = 24;
        // 24 / 0.8 is 30 hairs per second, and 0.35 s of that gives about 10. A longer life alone
        // would thin the burst, because the rate is divided by it.
        e.duration = 0.35;
        e.angle = 90;
        e.angleVar = 60;
        e.speed = 160;
        e.speedVar = 60;
        e.gravityY = -500;
        e.life = 0.8;
        e.lifeVar = 0.2;
        e.startSize = 12;
        e.startSizeVar = 4;
        e.endSize = 8;
        e.startSpinVar = 180;
        e.endSpin = 180;
        e.endSpinVar = 180;
        e.startColour = a(hex(0x4a3020), 1);
        e.endColour = a(hex(0x4a3020), 0);
        write("eyebrow.plist", e);
    }
    {
        Emitter e; // shine over the street's stars
        e.texture = "tex_sparkle.png";
        e.maxParticles = 10;
        e.posVarX = 30;
        e.posVarY = 30;
        e.speed = 10;
        e.angleVar = 180;
        e.life = 1;
        e.lifeVar = 0.3;
        e.startSize = 40;
        e.startSizeVar = 14;
        e.endSize = 0;
        e.startSpinVar = 45;
        e.endSpin = 90;
        e.startColour = a(pal::candleLight, 1);
        e.startColourVar = {0, 0, 0.2, 0};
        e.endColour = a(pal::white, 0);
        e.additive = true;
        write("shine.plist", e);
    }
    {
        Emitter e; // far snow behind the street: many small, slow flakes
        e.texture = "tex_glow.png";
        e.maxParticles = 120;
        // Flakes start along a band 840 units wide, 420 to each side of the emitter. With 120
        // flakes living 14 s, about 8.6 appear per second.
        e.posVarX = 420;
        e.angle = 270;
        e.angleVar = 10;
        e.speed = 60;
        e.speedVar = 20;
        e.gravityX = 4;
        e.gravityY = -8;
        e.tangentialAccelVar = 6;
        e.life = 14;
        e.lifeVar = 2;
        e.startSize = 12;
        e.startSizeVar = 6;
        e.endSize = 10;
        e.startColour = a(pal::white, 0.75);
        // A flake is still half opaque when its life ends, so a shorter life would make flakes
        // blink out higher up.
        e.endColour = a(pal::white, 0.5);
        write("snow3.plist", e);
    }
    {
        Emitter e; // near snow in front of the heroine: fewer, bigger flakes
        e.texture = "tex_snow.png";
        e.maxParticles = 45;
        e.posVarX = 420;
        e.angle = 270;
        e.angleVar = 12;
        e.speed = 90;
        e.speedVar = 25;
        // The near flakes drift left while the far ones drift right, which keeps the two layers
        // apart.
        e.gravityX = -6;
        e.life = 11;
        e.lifeVar = 2;
        e.startSize = 28;
        e.startSizeVar = 10;
        e.endSize = 24;
        e.startSpinVar = 180;
        e.endSpin = 180;
        e.endSpinVar = 90;
        e.startColour = a(pal::white, 0.95);
        e.endColour = a(pal::white, 0.7);
        write("snow2.plist", e);
    }
    {
        Emitter e; // the mini-game win: one burst of coloured stars
        e.texture = "tex_star.png";
        e.maxParticles = 150; // emits 150 / 1.6 per second: about 55 stars in the 0.6 s burst
        e.duration = 0.6;
        e.angle = 90;
        e.angleVar = 70;
        e.speed = 420;
        e.speedVar = 120;
        // A star shot straight up at 420 peaks after 0.84 s, about 176 units up, and is almost
        // back at its starting height when its 1.6 s end.
        e.gravityY = -500;
        e.life = 1.6;
        e.lifeVar = 0.4;
        e.startSize = 32;
        e.startSizeVar = 10;
        e.endSize = 14;
        e.startSpinVar = 180;
        e.endSpin = 540;
        e.endSpinVar = 180;
        e.startColour = {0.9, 0.7, 0.5, 1};
        // The variance keeps each channel within 0 to 1: red 0.8 to 1, green 0.4 to 1, blue 0 to
        // 1. The mix of colours comes from here, as the texture itself is white.
        e.startColourVar = {0.1, 0.3, 0.5, 0};
        e.endColour = a(pal::white, 0);
        write("game001succeed.plist", e);
    }
}
} // namespace

// Hands both steps to the registry as separate jobs. The emitters pass on only the file names of
// the textures, so renaming a texture means changing it in both functions.
void addParticleJobs(Registry& r) {
    r.add("particles/textures", textures);
    r.add("particles/emitters", emitters);
}

} // namespace content
