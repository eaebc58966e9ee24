// The heroines and the boyfriend, drawn from parameters so every appearance matches.
//
// A heroine is drawn in "figure space": a 340 x 800 point box, y down, feet at the bottom centre, head
// about a quarter of her height. Every scene that shows her (title cards, the street skeleton, later the
// make-up face, the dress-up body, the show, the spa face) draws the same parts from this module with a
// transform, so skin, hair, eyes and proportions agree everywhere and wardrobe items can be fitted to the
// fixed joints below.
#pragma once

#include "content/art/Palette.h"

#include <cairo.h>

#include <string>
#include <vector>

namespace content::art {

enum class HairStyle { LongStraight, WavyBob, CurlyPuffs, SideBraid };
enum class Fabric { Dots, Plaid, Snowflakes, Stripes };
enum class EyeState { Open, Closed, Happy };
enum class MouthState { Smile, Open };

struct Heroine {
    int number = 1;   // 1..4, the game's heroine number
    std::string name; // "Lucy", "Sophie", "Angela", "Vivian" (also the skeleton skin name)
    Rgb skin, hair, iris, lips, dress, trim, tights, boots, accessory;
    HairStyle style = HairStyle::LongStraight;
    Fabric fabric = Fabric::Dots;
    bool freckles = false;
    bool lashes = true; // the flick at the outer corner of the eyes
};

const Heroine& heroine(int number); // 1..4; other numbers give heroine 1
const std::vector<Heroine>& heroines();

namespace figure {
inline constexpr double width = 340;
inline constexpr double height = 800;
// Joints in figure space (the skeleton's bones sit on them).
inline constexpr double headCx = 170, headCy = 205; // face centre
inline constexpr double neckY = 305;
inline constexpr double shoulderLx = 118, shoulderRx = 222, shoulderY = 335;
inline constexpr double hipY = 560;
inline constexpr double legLx = 148, legRx = 192, legTopY = 595;
} // namespace figure

enum class Part { HairBack, LegLeft, LegRight, Body, ArmLeft, ArmRight, Head, Eyes, Mouth, HairFront };
const std::vector<Part>& drawOrder(); // back to front

// Draws one part in figure space (apply a transform first to place or scale it).
void drawPart(cairo_t* cr, const Heroine& h, Part part, EyeState eyes = EyeState::Open,
              MouthState mouth = MouthState::Smile);
// Draws the whole heroine in figure space.
void drawFigure(cairo_t* cr, const Heroine& h, EyeState eyes = EyeState::Open,
                MouthState mouth = MouthState::Smile);

// Head and shoulders: the figure placed so her face is centred on (cx, cy) and `size` points wide (the
// caller clips it, e.g. to a round frame).
void drawPortrait(cairo_t* cr, const Heroine& h, double cx, double cy, double size,
                  EyeState eyes = EyeState::Open, MouthState mouth = MouthState::Smile);

namespace boyfigure {
// The boyfriend's joints in figure space (his drawing and the dress-up wardrobe share them).
inline constexpr double legDx = 24, legW = 40, legTopY = 520, legBottomY = 740; // legs at headCx +- legDx
inline constexpr double torsoX = 110, torsoY = 318, torsoW = 120, torsoH = 230;
inline constexpr double armDx = 70, armTopY = 334, armTilt = 0.16, armLen = 190, armW = 36;
inline constexpr double handR = 19, handAt = 196; // hand centre this far down the arm
inline constexpr double footY = 762;              // foot centre
} // namespace boyfigure

struct Boyfriend {
    int number = 1; // 1..4: the four friend bodies
    Rgb skin, hair, iris, jacket, scarf;
};
const Boyfriend& boyfriend(int number);
// The boyfriend in the same figure space as the heroines (same face construction, short hair, jacket).
void drawBoyfriendFigure(cairo_t* cr, const Boyfriend& b, EyeState eyes = EyeState::Open,
                         MouthState mouth = MouthState::Smile);
// His dress-up body: the same figure in a plain thermal base layer and socks, without jacket, scarf,
// trousers, boots or mittens, so every wardrobe piece (fitted to boyfigure::) can go on top.
void drawBoyfriendBase(cairo_t* cr, const Boyfriend& b);
// His portrait, placed like drawPortrait.
void drawBoyfriendBust(cairo_t* cr, const Boyfriend& b, double cx, double cy, double size);

} // namespace content::art
