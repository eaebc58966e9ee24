// The game's synthesized sound effects (everything that is not music or a voice).
//
// Each effect is a recipe that renders a Buffer from a seeded generator; looping effects (a shower, a
// dryer) come out as seamless loops. Loudness is set by the caller (see SoundJobs).
#pragma once

#include "content/sound/Synth.h"

#include <functional>
#include <string>
#include <vector>

namespace content::sound {

struct Effect {
    std::string file;   // resource path, "sound/click.mp3"; the effect key is its base name
    bool loops = false; // played looping by the game: rendered as a seamless loop, a little softer
    std::function<Buffer(Rng&)> render;
    double maxSeconds = 0; // a one-shot effect longer than this is faded out to end there (0 = keep all)
};

const std::vector<Effect>& gameEffects();

} // namespace content::sound
