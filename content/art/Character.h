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

// ---- the make-up close-up ----
// The make-up table shows the heroine's head large: figure space scaled by closeUp::scale, the face centre
// at (closeUp::faceX, closeUp::faceY) of the 768 x 1024 make-up model (y down, origin top left). Every
// close-up picture, and every make-up colour picture painted over it, is drawn with the shapes below, so
// lipstick lands on the lips, blusher on the cheeks, shadow on the lids and liner and mascara at the lash
// line for all four heroines (they share the face geometry).
namespace closeUp {
inline constexpr double scale = 2.2;
inline constexpr double faceX = 371, faceY = 480;
} // namespace closeUp

// While it lives, parts drawn on this thread use outlines `k` times the nominal widths.
class OutlineScale {
public:
    explicit OutlineScale(double k);
    ~OutlineScale();
    OutlineScale(const OutlineScale&) = delete;
    OutlineScale& operator=(const OutlineScale&) = delete;

private:
    double m_previous;
};

// Maps figure space onto a close-up picture whose top left corner is (x0, y0) of the make-up model.
void closeUpTransform(cairo_t* cr, double x0, double y0);

enum class FacePart {
    Bust,        // head, ears, neck and shoulders with brows, nose, natural lips; no eyes, no hair
    EyeWhite,    // the whites of both eyes (the same for every heroine)
    EyeBase,     // the heroine's shading of the eyes and their lower rims
    EyeLid,      // the upper lids in her skin with the lash line
    LashDefault, // the few ink lashes at the outer corners (the same for every heroine)
    Towel,       // the bath towel wrapped round her shoulders (the same for every heroine)
};
// Draws a part of the close-up in figure space (apply closeUpTransform first).
void drawFacePart(cairo_t* cr, const Heroine& h, FacePart part);
// Both irises as a coloured lens: `style` 0 plain, 1 heart, 2 star, 3 snowflake highlights.
void drawLens(cairo_t* cr, const Rgb& iris, int style);
// A hair style in the heroine's hair colour and accessory colour: the back hair outside the bust and
// towel, then the front hair and its accessory.
void drawHairStyle(cairo_t* cr, const Heroine& h);

// The make-up itself, in figure space, full strength (the game reveals it where the finger goes).
void drawLidShadow(cairo_t* cr, const Rgb& colour);
void drawEyeLiner(cairo_t* cr, const Rgb& colour);
void drawMascara(cairo_t* cr, const Rgb& colour, int style); // style 0 natural .. 3 dramatic
void drawBlusher(cairo_t* cr, const Rgb& colour);
void drawLipstick(cairo_t* cr, const Rgb& colour);
// Feature positions in figure space, for accessories and face drawings.
namespace face {
inline constexpr double eyeDx = 35, eyeY = 226;     // eye centres at headCx -/+ eyeDx
inline constexpr double cheekDx = 54, cheekY = 254; // cheek centres
inline constexpr double mouthY = 262;
inline constexpr double earDx = 84, earLobeY = 238; // where an earring hangs
inline constexpr double crownY = 112;               // top of the head
inline constexpr double collarY = 318;              // where a necklace lies
} // namespace face

} // namespace content::art
