// Particle-description property lists (the emitter format the engine's particle systems read).
//
// Two emitter modes: gravity (particles fly out at a speed and fall under gravity) and radial (particles
// circle the centre between two radii). The texture is a separate picture next to the file.
#pragma once

#include "content/art/Palette.h"

#include <string>

namespace content {
class Output;
}

namespace content::particles {

struct Emitter {
    std::string texture; // file name relative to the description's folder
    int maxParticles = 50;
    double duration = -1; // seconds; -1 = continuous
    double life = 1, lifeVar = 0;
    double angle = 90, angleVar = 0; // degrees, 90 = up
    double posVarX = 0, posVarY = 0;
    double startSize = 32, startSizeVar = 0, endSize = 32, endSizeVar = 0; // points; -1 = same as start
    double startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    art::Rgb startColour = art::pal::white, startColourVar = {0, 0, 0, 0};
    art::Rgb endColour = art::pal::white.withAlpha(0), endColourVar = {0, 0, 0, 0};
    bool additive = false; // blend ONE over the frame instead of the usual alpha blend
    // gravity mode
    bool radial = false;
    double speed = 100, speedVar = 0, gravityX = 0, gravityY = 0;
    double radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
    // radial mode
    double maxRadius = 100, maxRadiusVar = 0, minRadius = 0, minRadiusVar = 0;
    double rotatePerSecond = 0, rotatePerSecondVar = 0;
};

std::string describe(const Emitter& e);
void write(Output& out, const std::string& path, const Emitter& e);

} // namespace content::particles
