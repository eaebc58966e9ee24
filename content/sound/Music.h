// Looping background music arranged from note lists.
//
// A Tune is a melody and a chord line written as short text lists, plus the arrangement choices
// (instruments, accompaniment style, tempo). renderTune plays the melody over an accompaniment made
// from the chords and returns exactly one loop: note tails and the reverb tail of the end are wrapped
// onto the beginning, so playing the file over and over has no seam.
//
// Note list: tokens separated by spaces, "|" bar lines are ignored. A token is a pitch ("C4", "F#4",
// "Bb3"; 4 is the octave of middle C) or "r" for a rest, optionally followed by ":" and its length in
// beats ("E4:1.5"); without one it lasts one beat. Chord list: "C:4 G7:2 Am:2" (root, quality among
// "", m, 7, m7, maj7, 6, dim, sus4, and length in beats).
#pragma once

#include "content/sound/Synth.h"

#include <string>
#include <string_view>
#include <vector>

namespace content::sound {

enum class Accompaniment {
    Waltz,    // bass on the first beat, plucked chord on the others
    March,    // bass on beats 1 and 3 (root, fifth), plucked chord on 2 and 4
    Arpeggio, // harp broken chords in eighths, long bass notes
};

struct Tune {
    std::string file;  // resource path, "sound/background1.mp3"
    std::string title; // the melody the piece is arranged from
    double bpm = 120;  // beats per minute
    int beatsPerBar = 4;
    std::string melody;                                  // note list of one pass
    std::string chords;                                  // chord list of one pass, as long as the melody
    int transpose = 0;                                   // semitones added to every note
    int leadOctave = 0;                                  // octaves added to the melody only
    int passes = 1;                                      // how often the melody plays per loop
    std::vector<Instrument> leads{Instrument::MusicBox}; // lead instrument of each pass (cycled)
    Accompaniment accompaniment = Accompaniment::Waltz;
    bool pad = true;         // sustained chords underneath
    bool sparkle = false;    // from the second pass on, bells double the melody an octave up
    int harmonyFromBar = -1; // from this bar of each pass on, a second voice plays under the melody
    Instrument harmony = Instrument::Celesta;
    bool sleighBells = false; // a shake on every beat
    bool kick = false;        // soft kick on the strong beats
    ReverbSettings reverb{0.7f, 0.5f, 0.22f};
};

struct ScoreNote {
    double beat = 0;  // start, in beats from the beginning of the pass
    double beats = 1; // length in beats
    int midi = -1;    // -1 for a rest
};

struct ScoreChord {
    double beat = 0;
    double beats = 1;
    int root = 0;               // pitch class, 0 = C
    std::vector<int> intervals; // semitones above the root
};

// Both throw std::invalid_argument naming the first token they cannot read.
std::vector<ScoreNote> parseNotes(std::string_view text);
std::vector<ScoreChord> parseChords(std::string_view text);
double totalBeats(const std::vector<ScoreNote>& notes);
double totalBeats(const std::vector<ScoreChord>& chords);

// Length of one loop of the tune, seconds.
double loopSeconds(const Tune& tune);

// One seamless loop (not yet normalised). Throws std::invalid_argument when the melody and the chords
// differ in length or do not fill whole bars.
Buffer renderTune(const Tune& tune);

// Every field of the tune as text: two tunes with the same description sound the same.
std::string describeTune(const Tune& tune);

// The nine pieces of the game.
const std::vector<Tune>& gameTunes();

} // namespace content::sound
