// Note and chord lists, and the shape of the game's pieces.
#include "content/sound/Music.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace content::sound;

TEST(MusicNotes, ReadsPitchesLengthsAndRests) {
    std::vector<ScoreNote> n = parseNotes("C4 F#4:0.5 | Bb3:1.5 r:2 A4 B#3 Cb4");
    ASSERT_EQ(n.size(), 7u);
    EXPECT_EQ(n[0].midi, 60);
    EXPECT_EQ(n[1].midi, 66);
    EXPECT_DOUBLE_EQ(n[1].beats, 0.5);
    EXPECT_EQ(n[2].midi, 58);
    EXPECT_DOUBLE_EQ(n[2].beat, 1.5);
    EXPECT_EQ(n[3].midi, -1);
    EXPECT_DOUBLE_EQ(n[4].beat, 5.0);
    EXPECT_EQ(n[4].midi, 69);
    EXPECT_EQ(n[5].midi, 60); // B#3 is middle C
    EXPECT_EQ(n[6].midi, 59); // Cb4 is the B below it
    EXPECT_DOUBLE_EQ(totalBeats(n), 8.0);
}

TEST(MusicNotes, RejectsWhatItCannotRead) {
    for (const char* bad : {"H4", "C", "C44", "C4:", "C4:x", "C4:-1", "C4:0", "c4", "Cm4"})
        EXPECT_THROW(parseNotes(bad), std::invalid_argument) << bad;
    for (const char* bad : {"Cq:4", "X:4", "C:", "G7:abc"})
        EXPECT_THROW(parseChords(bad), std::invalid_argument) << bad;
}

TEST(MusicChords, ReadsRootsQualitiesAndLengths) {
    std::vector<ScoreChord> c = parseChords("C:4 Am:2 G7:2 F#dim Ebmaj7:3");
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[1].root, 9);
    EXPECT_EQ(c[1].intervals, (std::vector<int>{0, 3, 7}));
    EXPECT_EQ(c[2].intervals, (std::vector<int>{0, 4, 7, 10}));
    EXPECT_EQ(c[3].root, 6);
    EXPECT_DOUBLE_EQ(c[3].beats, 1.0);
    EXPECT_EQ(c[4].root, 3);
    EXPECT_DOUBLE_EQ(totalBeats(c), 12.0);
}

TEST(MusicTunes, EveryPieceFitsItsChordsAndLoopsForTwentyToFortySeconds) {
    ASSERT_EQ(gameTunes().size(), 9u);
    for (const Tune& t : gameTunes()) {
        SCOPED_TRACE(t.file);
        double beats = totalBeats(parseNotes(t.melody));
        EXPECT_DOUBLE_EQ(beats, totalBeats(parseChords(t.chords)));
        EXPECT_NEAR(std::fmod(beats, t.beatsPerBar), 0.0, 1e-9) << "not whole bars";
        EXPECT_GE(loopSeconds(t), 20.0);
        EXPECT_LE(loopSeconds(t), 40.5);
    }
}

TEST(MusicTunes, MismatchedChordsAreRefused) {
    Tune t;
    t.file = "sound/x.mp3";
    t.melody = "C4:4";
    t.chords = "C:2";
    EXPECT_THROW(renderTune(t), std::invalid_argument);
    t.chords = "C:4";
    t.melody = "C4:3";
    t.beatsPerBar = 4;
    EXPECT_THROW(renderTune(t), std::invalid_argument); // chords and melody equal, but not a whole bar
}

TEST(MusicTunes, TheLoopPointIsSeamless) {
    // Notes ring across the end of the loop and the reverb is still sounding: both must continue at
    // the start, so the step from the last sample to the first is no bigger than any other step.
    Tune t;
    t.file = "sound/seam.mp3";
    t.bpm = 160;
    t.melody = "C5 E5 G5 C6";
    t.chords = "C:4";
    t.leads = {Instrument::Bells};
    Buffer b = renderTune(t);
    ASSERT_EQ(b.frames(), toFrames(1.5));
    double largest = 0;
    for (size_t i = 1; i < b.frames(); ++i)
        largest = std::max(largest, double(std::abs(b.left[i] - b.left[i - 1])));
    double seam = std::abs(b.left.front() - b.left.back());
    EXPECT_LE(seam, largest);
    // Without folding the tails there would be silence at the start; there is sound instead.
    EXPECT_GT(std::abs(b.left[10]) + std::abs(b.right[10]), 1e-4);
}

} // namespace
