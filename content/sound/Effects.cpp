#include "content/sound/Effects.h"

#include <cmath>

namespace content::sound {

// [SECTION] interface sounds  [SECTION] rewards  [SECTION] spa and water  [SECTION] mini-games

namespace {

constexpr double kTau = 6.283185307179586;

const double kSine[] = {1.0};
const double kSoft[] = {1.0, 0.25, 0.08}; // a rounded tone, like a soft ocarina
const double kHollow[] = {1.0, 0.0, 0.2, 0.0, 0.07};

// Bells never use the generator, so a scratch one is enough where a recipe has none at hand.
void chime(Buffer& b, double t, double midi, double amp, float pan = 0) {
    Rng scratch(1);
    playNote(b, Instrument::Bells, {t, 0.05, midi, float(amp), pan}, scratch);
}

void celesta(Buffer& b, double t, double midi, double length, double amp, float pan = 0) {
    Rng scratch(1);
    playNote(b, Instrument::Celesta, {t, length, midi, float(amp), pan}, scratch);
}

// A rising or falling "bloop": a rounded tone gliding between two pitches.
void bloop(Buffer& b, double t, double dur, double f0, double f1, double amp, float pan = 0) {
    addSweep(
        b, t, dur, [=](double x) { return f0 * std::pow(f1 / f0, std::min(1.0, x / dur)); },
        [=](double x) { return amp * envAD(x, 0.004, dur * 0.35); }, kSoft, pan);
}

// Many short bubble chirps scattered over [t0, t0 + span).
void bubbles(Buffer& b, Rng& rng, double t0, double span, int count, double lo, double hi, double amp) {
    for (int i = 0; i < count; ++i) {
        double t = t0 + rng.range(0.0, span);
        double f = rng.range(lo, hi);
        double d = rng.range(0.015, 0.04);
        double a = amp * rng.range(0.5, 1.0);
        addSweep(
            b, t, d + 0.02, [=](double x) { return f * (1.0 + 1.8 * x / d); },
            [=](double x) { return a * envAD(x, 0.002, d * 0.4); }, kSine, float(rng.range(-0.6, 0.6)));
    }
}

// Twinkling high bell notes from a pentatonic scale.
void twinkles(Buffer& b, Rng& rng, double t0, double span, int count, double amp) {
    static const int scale[] = {0, 2, 4, 7, 9};
    for (int i = 0; i < count; ++i) {
        // One draw per statement: the order of evaluation inside an expression or an argument list is
        // up to the compiler, and gcc and clang would otherwise make different sounds.
        int step = scale[rng.next() % 5];
        int octave = int(rng.next() % 2);
        double t = t0 + rng.range(0.0, span);
        double a = amp * rng.range(0.5, 1.0);
        float pan = float(rng.range(-0.7, 0.7));
        chime(b, t, 84 + step + 12 * octave, a, pan);
    }
}

// ---- [SECTION] interface sounds --------------------------------------------------------------------

Buffer click(Rng& rng) {
    Buffer b;
    addSweep(
        b, 0, 0.05, [](double x) { return 1900.0 - 6000.0 * x; },
        [](double x) { return 0.5 * envAD(x, 0.0008, 0.008); }, kHollow, 0);
    addNoise(
        b, 0, 0.03, rng, [](double) { return 3500.0; },
        [](double x) { return 0.25 * envAD(x, 0.0005, 0.004); }, 2.0, 0);
    applyReverb(b, {0.3f, 0.6f, 0.08f}, 0.1);
    return b;
}

Buffer button(Rng&) {
    Buffer b;
    bloop(b, 0, 0.12, 520, 880, 0.6);
    chime(b, 0.01, 93, 0.25);
    applyReverb(b, {0.4f, 0.5f, 0.12f}, 0.25);
    return b;
}

Buffer selected(Rng&) {
    Buffer b;
    chime(b, 0, 88, 0.7, -0.2f);   // E6
    chime(b, 0.09, 95, 0.6, 0.2f); // B6
    applyReverb(b, {0.5f, 0.5f, 0.18f}, 0.3);
    return b;
}

Buffer close(Rng& rng) {
    Buffer b;
    bloop(b, 0, 0.16, 900, 380, 0.55);
    addNoise(
        b, 0, 0.2, rng, [](double x) { return 3000.0 - 10000.0 * x; },
        [](double x) { return 0.22 * std::sin(std::min(1.0, x / 0.2) * kTau / 2); }, 1.2, 0);
    applyReverb(b, {0.4f, 0.5f, 0.12f}, 0.25);
    return b;
}

Buffer buttonOpen(Rng& rng) { // "sound_date_01": something opens
    Buffer b;
    addNoise(
        b, 0, 0.22, rng, [](double x) { return 900.0 + 12000.0 * x; },
        [](double x) { return 0.2 * std::sin(std::min(1.0, x / 0.22) * kTau / 2); }, 1.3, 0);
    bloop(b, 0.02, 0.15, 420, 980, 0.45);
    chime(b, 0.12, 84, 0.4, -0.3f);
    chime(b, 0.19, 91, 0.35, 0.3f);
    applyReverb(b, {0.5f, 0.5f, 0.18f}, 0.4);
    return b;
}

Buffer camera(Rng& rng) {
    // Mechanical shutter: the first blade click, a short whirr while it is open, the second click.
    Buffer b;
    auto clack = [&](double t, double hz, double amp) {
        addNoise(
            b, t, 0.04, rng, [hz](double) { return hz; },
            [amp](double x) { return amp * envAD(x, 0.0005, 0.006); }, 1.5, 0);
        addSweep(
            b, t, 0.03, [hz](double x) { return hz * 0.5 * (1.0 - 4.0 * x); },
            [amp](double x) { return 0.6 * amp * envAD(x, 0.0005, 0.005); }, kHollow, 0);
    };
    clack(0.0, 2400, 0.8);
    addNoise(
        b, 0.015, 0.09, rng, [](double x) { return 1200.0 + 800.0 * x / 0.09; },
        [](double x) { return 0.12 * std::sin(std::min(1.0, x / 0.09) * kTau / 2); }, 2.5, 0);
    clack(0.11, 1800, 0.7);
    applyReverb(b, {0.3f, 0.6f, 0.1f}, 0.15);
    return b;
}

// ---- [SECTION] rewards -----------------------------------------------------------------------------

Buffer taskComplete(Rng& rng) {
    Buffer b;
    const int run[] = {72, 76, 79, 84}; // C E G C, then a held chord
    for (int i = 0; i < 4; ++i)
        celesta(b, 0.11 * i, run[i] + 7, 0.12, 0.9, float(-0.3 + 0.2 * i));
    for (int m : {79, 84, 88, 91})
        celesta(b, 0.48, m, 0.9, 0.5, 0);
    chime(b, 0.48, 96, 0.5);
    twinkles(b, rng, 0.5, 0.8, 10, 0.25);
    applyReverb(b, {0.7f, 0.5f, 0.25f}, 1.0);
    return b;
}

Buffer gameWin(Rng& rng) { // "sound_game_common_003": a little fanfare
    Buffer b;
    const int tune[] = {79, 79, 79, 84, 88};
    const double when[] = {0, 0.12, 0.24, 0.4, 0.62};
    for (int i = 0; i < 5; ++i)
        celesta(b, when[i], tune[i], i == 4 ? 0.8 : 0.1, 0.9, 0);
    for (int m : {72, 76, 79})
        celesta(b, 0.62, m, 0.8, 0.45, float(m - 76) / 6.0f);
    chime(b, 0.62, 100, 0.45);
    twinkles(b, rng, 0.65, 0.9, 12, 0.22);
    applyReverb(b, {0.7f, 0.5f, 0.25f}, 1.0);
    return b;
}

Buffer gameLose(Rng&) { // "sound_game_common_004": time is up, gently
    Buffer b;
    const int fall[] = {76, 74, 71, 67};
    for (int i = 0; i < 4; ++i) {
        Rng scratch(1);
        playNote(b, Instrument::MusicBox, {0.2 * i, i == 3 ? 0.6 : 0.15, double(fall[i]), 0.8f, 0}, scratch);
    }
    applyReverb(b, {0.6f, 0.5f, 0.2f}, 0.8);
    return b;
}

Buffer ok(Rng&) {
    Buffer b;
    chime(b, 0, 79, 0.6);
    chime(b, 0.08, 84, 0.65);
    applyReverb(b, {0.5f, 0.5f, 0.15f}, 0.35);
    return b;
}

Buffer sparkleDing(Rng& rng) { // "sound_game_001_001": a piece drops into its place
    Buffer b;
    chime(b, 0, 84, 0.6);
    chime(b, 0.05, 91, 0.5);
    twinkles(b, rng, 0.05, 0.35, 6, 0.2);
    applyReverb(b, {0.6f, 0.5f, 0.2f}, 0.6);
    return b;
}

Buffer found(Rng&) { // "sound_g3_01": found an item from the list
    Buffer b;
    chime(b, 0, 86, 0.6, -0.2f);
    chime(b, 0.07, 93, 0.55, 0.2f);
    bloop(b, 0, 0.1, 700, 1300, 0.25);
    applyReverb(b, {0.5f, 0.5f, 0.18f}, 0.4);
    return b;
}

Buffer wrongSoft(Rng&) { // "sound_game_common_002": not quite, a friendly "bonk-bonk"
    Buffer b;
    bloop(b, 0, 0.14, 330, 300, 0.6);
    bloop(b, 0.16, 0.2, 262, 220, 0.6);
    lowpass(b, 2500);
    applyReverb(b, {0.4f, 0.5f, 0.1f}, 0.2);
    return b;
}

Buffer boop(Rng&) { // "sound_g3_02": a soft low boop
    Buffer b;
    bloop(b, 0, 0.22, 300, 170, 0.7);
    lowpass(b, 2000);
    applyReverb(b, {0.4f, 0.5f, 0.1f}, 0.2);
    return b;
}

Buffer pop(Rng& rng) { // "sound_game_common_001": an icon is picked up
    Buffer b;
    bloop(b, 0, 0.07, 600, 1400, 0.6);
    addNoise(
        b, 0, 0.02, rng, [](double) { return 2500.0; },
        [](double x) { return 0.2 * envAD(x, 0.0005, 0.004); }, 1.5, 0);
    applyReverb(b, {0.3f, 0.5f, 0.1f}, 0.15);
    return b;
}

Buffer swish(Rng& rng) { // "sound_game_001_002": let go, back it slides
    Buffer b;
    addNoise(
        b, 0, 0.28, rng, [](double x) { return 4000.0 - 10000.0 * x; },
        [](double x) { return 0.35 * std::sin(std::min(1.0, x / 0.28) * kTau / 2); }, 1.0, 0);
    applyReverb(b, {0.3f, 0.5f, 0.1f}, 0.15);
    return b;
}

Buffer blip(Rng&) { // "sound_game_002_002": a colour button
    Buffer b;
    bloop(b, 0, 0.09, 700, 1100, 0.55);
    bloop(b, 0.05, 0.08, 1100, 1500, 0.25);
    applyReverb(b, {0.3f, 0.5f, 0.12f}, 0.15);
    return b;
}

Buffer lid(Rng& rng) { // "sound_game_002_003": the bin opens
    Buffer b;
    addSweep(
        b, 0, 0.18, [](double x) { return 140.0 - 200.0 * x; },
        [](double x) { return 0.6 * envAD(x, 0.002, 0.04); }, kSoft, 0);
    addNoise(
        b, 0.005, 0.05, rng, [](double) { return 1500.0; },
        [](double x) { return 0.3 * envAD(x, 0.001, 0.01); }, 2.0, 0);
    addSweep(
        b, 0.08, 0.1, [](double) { return 620.0; }, [](double x) { return 0.12 * envAD(x, 0.001, 0.03); },
        kHollow, 0);
    applyReverb(b, {0.3f, 0.5f, 0.1f}, 0.2);
    return b;
}

Buffer birdChirp(Rng& rng) { // "forParentBird"
    Buffer b;
    for (int i = 0; i < 3; ++i) {
        double t = 0.12 * i + rng.range(0.0, 0.02);
        double f = rng.range(2600.0, 3200.0);
        addSweep(
            b, t, 0.09, [f](double x) { return f + 1400.0 * std::sin(x * 40.0) + 2500.0 * x; },
            [](double x) { return 0.4 * std::sin(std::min(1.0, x / 0.09) * kTau / 2); }, kSine, 0.1f);
    }
    applyReverb(b, {0.5f, 0.5f, 0.15f}, 0.3);
    return b;
}

// ---- [SECTION] spa and water -------------------------------------------------------------------------

Buffer cleanserFoam(Rng& rng) { // "spa_facial_cleanser": foamy lather, looped while scrubbing
    const double loop = 2.0, extra = 0.3;
    Buffer b;
    addNoise(
        b, 0, loop + extra, rng, [](double x) { return 2200.0 + 600.0 * std::sin(x * 5.0); },
        [](double x) { return 0.08 + 0.04 * std::sin(x * kTau * 2.0); }, 0.9, 0);
    bubbles(b, rng, 0, loop, 70, 900, 2600, 0.18);
    foldTail(b, toFrames(loop + extra)); // keep the bubbles of the end as a cross-fade source
    crossfadeLoop(b, toFrames(loop));
    lowpass(b, 6000, true);
    return b;
}

Buffer essenceShimmer(Rng& rng) { // "spa_essence": a silky serum, looped while applied
    const double loop = 2.0, skip = 0.6, extra = 0.3;
    // A held chord, taken from after its attack; its beating partials do not repeat every two
    // seconds, so the end is cross-faded into the start rather than cut.
    Buffer pad;
    for (int m : {72, 79, 84}) {
        Rng scratch(2);
        playNote(pad, Instrument::Pad, {0, skip + loop + extra, double(m), 0.6f, float(m - 79) / 10.0f},
                 scratch);
    }
    Buffer b(toFrames(loop + extra));
    size_t from = toFrames(skip);
    for (size_t i = 0; i < b.frames(); ++i) {
        b.left[i] = pad.left[from + i];
        b.right[i] = pad.right[from + i];
    }
    crossfadeLoop(b, toFrames(loop));
    Buffer sparkle(toFrames(loop));
    twinkles(sparkle, rng, 0, loop, 9, 0.22);
    foldTail(sparkle, toFrames(loop));
    b.mix(sparkle, 0);
    applyLoopReverb(b, {0.7f, 0.5f, 0.3f});
    return b;
}

Buffer shower(Rng& rng) { // "spa_shower": water spray, looped
    const double loop = 2.0, extra = 0.4;
    Buffer b;
    addNoise(
        b, 0, loop + extra, rng, [](double x) { return 3800.0 + 500.0 * std::sin(x * 3.1); },
        [](double x) { return 0.22 + 0.03 * std::sin(x * 17.0); }, 0.7, -0.2f);
    addNoise(
        b, 0, loop + extra, rng, [](double x) { return 5200.0 + 400.0 * std::sin(x * 2.3); },
        [](double) { return 0.14; }, 0.8, 0.2f);
    bubbles(b, rng, 0, loop + extra, 50, 1200, 3000, 0.08); // droplets
    crossfadeLoop(b, toFrames(loop));
    lowpass(b, 7000, true);
    return b;
}

Buffer steam(Rng& rng) { // "spa_steam": a soft warm hiss, looped
    const double loop = 2.5, extra = 0.5;
    Buffer b;
    addNoise(
        b, 0, loop + extra, rng, [](double x) { return 1800.0 + 500.0 * std::sin(x * 1.3); },
        [](double x) { return 0.2 + 0.06 * std::sin(x * 2.6); }, 0.6, 0);
    crossfadeLoop(b, toFrames(loop));
    lowpass(b, 4000, true);
    return b;
}

Buffer massage(Rng& rng) { // "spa_massage": gentle rubbing, looped (three strokes per loop)
    const double loop = 2.0;
    Buffer b;
    addNoise(
        b, 0, loop, rng, [](double x) { return 700.0 + 300.0 * std::sin(x * kTau * 1.5); },
        [](double x) { return 0.3 * (0.35 + 0.65 * std::pow(std::sin(x * kTau * 0.75), 2)); }, 0.8, 0);
    // Noise has no seam of its own to hide, but the filter state at the end and the start differ:
    // a short cross-fade from a few extra milliseconds of the same recipe smooths it.
    Buffer tail;
    addNoise(
        tail, 0, 0.05, rng, [](double) { return 700.0; }, [](double) { return 0.3 * 0.35; }, 0.8, 0);
    b.mix(tail, b.frames());
    crossfadeLoop(b, toFrames(loop));
    lowpass(b, 2500, true);
    return b;
}

Buffer dryer(Rng& rng) { // "dryer": a hair dryer's hum and air, looped
    const double loop = 2.0;
    Buffer b(toFrames(loop));
    // 150 Hz hum: a whole number of cycles per loop, so the hum wraps without a click.
    const double harmonics[] = {1.0, 0.5, 0.3, 0.15, 0.1};
    addSweep(
        b, 0, loop, [](double) { return 150.0; }, [](double) { return 0.08; }, harmonics, 0);
    Buffer air;
    addNoise(
        air, 0, loop + 0.3, rng, [](double) { return 1400.0; }, [](double) { return 0.3; }, 0.5, 0);
    crossfadeLoop(air, toFrames(loop));
    b.mix(air, 0);
    lowpass(b, 5000, true);
    return b;
}

Buffer glitter(Rng& rng) { // "spa_glitter": a sprinkle of sparkles
    Buffer b;
    chime(b, 0, 91, 0.35); // the first sparkle at once, the rest scattered after it
    twinkles(b, rng, 0.04, 0.6, 16, 0.3);
    addNoise(
        b, 0, 0.7, rng, [](double) { return 8000.0; },
        [](double x) { return 0.05 * std::sin(std::min(1.0, x / 0.7) * kTau / 2); }, 1.5, 0);
    applyReverb(b, {0.7f, 0.4f, 0.25f}, 0.8);
    return b;
}

Buffer flowerHarp(Rng&) { // "spa_flower": a harp flourish
    Buffer b;
    const int run[] = {67, 69, 72, 74, 76, 79, 81, 84};
    for (int i = 0; i < 8; ++i) {
        Rng scratch(3);
        playNote(b, Instrument::Harp, {0.06 * i, 0.3, double(run[i]), 0.8f, float(-0.5 + i / 7.0)}, scratch);
    }
    applyReverb(b, {0.7f, 0.5f, 0.25f}, 1.0);
    return b;
}

Buffer tweezers(Rng& rng) { // "spa_forceps": a tiny pluck
    Buffer b;
    addSweep(
        b, 0, 0.06, [](double x) { return 2600.0 - 8000.0 * x; },
        [](double x) { return 0.35 * envAD(x, 0.0005, 0.008); }, kHollow, 0);
    bloop(b, 0.03, 0.08, 900, 1500, 0.3);
    addNoise(
        b, 0.03, 0.03, rng, [](double) { return 4000.0; },
        [](double x) { return 0.15 * envAD(x, 0.0005, 0.005); }, 1.5, 0);
    applyReverb(b, {0.3f, 0.5f, 0.1f}, 0.15);
    return b;
}

// ---- [SECTION] mini-games ------------------------------------------------------------------------------

Buffer glug(Rng& rng) { // "sound_game_002_001": colour poured into the big glass
    Buffer b;
    for (int i = 0; i < 6; ++i) {
        double t = 0.12 * i + rng.range(0.0, 0.03);
        double f = rng.range(180.0, 260.0) + 25.0 * i;
        addSweep(
            b, t, 0.1, [f](double x) { return f * (1.0 + 3.0 * x); },
            [](double x) { return 0.5 * envAD(x, 0.004, 0.03); }, kSoft, float(rng.range(-0.3, 0.3)));
    }
    addNoise(
        b, 0, 0.85, rng, [](double x) { return 900.0 + 400.0 * x; },
        [](double x) { return 0.08 * std::sin(std::min(1.0, x / 0.85) * kTau / 2); }, 1.0, 0);
    applyReverb(b, {0.4f, 0.5f, 0.15f}, 0.3);
    return b;
}

Buffer pour(Rng& rng) { // "sound_game_002_001_1": a glass filling up (the pitch rises as it fills)
    Buffer b;
    const double d = 1.1;
    addNoise(
        b, 0, d, rng, [d](double x) { return 500.0 + 1400.0 * x / d; },
        [d](double x) { return 0.35 * std::min(1.0, x / 0.05) * std::min(1.0, (d - x) / 0.15); }, 4.0, 0);
    addNoise(
        b, 0, d, rng, [](double) { return 3000.0; },
        [d](double x) { return 0.06 * std::min(1.0, x / 0.05) * std::min(1.0, (d - x) / 0.15); }, 0.7, 0);
    bubbles(b, rng, 0, d - 0.2, 14, 500, 1400, 0.12);
    applyReverb(b, {0.4f, 0.5f, 0.15f}, 0.3);
    return b;
}

} // namespace

const std::vector<Effect>& gameEffects() {
    static const std::vector<Effect> effects = {
        // the sound table
        {"sound/click.mp3", false, click, 0.2},
        {"sound/button.mp3", false, button, 0.5},
        {"sound/selected.mp3", false, selected, 0.7},
        {"sound/close.mp3", false, close, 0.45},
        {"sound/sound_date_01.mp3", false, buttonOpen, 0.8},
        {"sound/camera.wav", false, camera, 0.35},
        {"sound/taskComplete.mp3", false, taskComplete, 2.5},
        {"sound/spa_facial_cleanser.mp3", true, cleanserFoam},
        {"sound/spa_essence.mp3", true, essenceShimmer},
        // effect keys the scenes play directly
        {"sound/spa_shower.mp3", true, shower},
        {"sound/spa_steam.mp3", true, steam},
        {"sound/spa_glitter.mp3", false, glitter, 1.5},
        {"sound/spa_massage.mp3", true, massage},
        {"sound/spa_flower.mp3", false, flowerHarp, 1.8},
        {"sound/spa_forceps.mp3", false, tweezers, 0.35},
        {"sound/dryer.mp3", true, dryer},
        {"sound/forParentBird.mp3", false, birdChirp, 0.8},
        {"sound/ok.mp3", false, ok, 0.7},
        {"sound/sound_game_common_001.mp3", false, pop, 0.3},
        {"sound/sound_game_common_002.mp3", false, wrongSoft, 0.8},
        {"sound/sound_game_common_003.mp3", false, gameWin, 2.5},
        {"sound/sound_game_common_004.mp3", false, gameLose, 1.8},
        {"sound/sound_game_001_001.mp3", false, sparkleDing, 1.2},
        {"sound/sound_game_001_002.mp3", false, swish, 0.5},
        {"sound/sound_game_002_001.mp3", false, glug, 1.3},
        {"sound/sound_game_002_001_1.mp3", false, pour, 1.5},
        {"sound/sound_game_002_002.mp3", false, blip, 0.3},
        {"sound/sound_game_002_003.mp3", false, lid, 0.5},
        {"sound/sound_g3_01.mp3", false, found, 0.8},
        {"sound/sound_g3_02.mp3", false, boop, 0.5},
    };
    return effects;
}

} // namespace content::sound
