// The game's nine background pieces, arranged from traditional (public-domain) holiday melodies.
// Each melody is written out once per pass; a pick-up note is moved to the end of the loop so every
// piece starts on a downbeat and its last bar leads back into the first.
#include "content/sound/Music.h"

namespace content::sound {

namespace {

Tune weWishYou() {
    Tune t;
    t.file = "sound/background1.mp3"; // title: a warm welcome
    t.title = "We Wish You a Merry Christmas";
    t.bpm = 150;
    t.beatsPerBar = 3;
    t.melody = "C5 C5:0.5 D5:0.5 C5:0.5 B4:0.5 | A4 A4 A4 | D5 D5:0.5 E5:0.5 D5:0.5 C5:0.5 | B4 G4 G4 |"
               "E5 E5:0.5 F5:0.5 E5:0.5 D5:0.5 | C5 A4 G4:0.5 G4:0.5 | A4 D5 B4 | C5:2 G4 |"
               "C5 C5 C5 | B4:2 B4 | C5 B4 A4 | G4:2 D5 |"
               "E5 D5 C5 | G5 G4 G4:0.5 G4:0.5 | A4 D5 B4 | C5:2 G4";
    t.chords = "C:3 F:3 D7:3 G:3 E7:3 Am:3 F:1 G7:2 C:3 "
               "C:3 G:3 D7:3 G:3 C:3 C:3 F:1 G7:2 C:3";
    t.transpose = 2; // D major
    t.passes = 2;
    t.leads = {Instrument::MusicBox, Instrument::Celesta};
    t.accompaniment = Accompaniment::Waltz;
    t.sparkle = true;
    t.sleighBells = true;
    return t;
}

Tune oChristmasTree() {
    Tune t;
    t.file = "sound/background2.mp3"; // tree decorating: gentle and glowing
    t.title = "O Christmas Tree";
    t.bpm = 92;
    t.beatsPerBar = 3;
    const char* a = "F4:0.75 F4:0.25 F4 G4 | A4:0.75 A4:0.25 A4:1.5 A4:0.5 | G4:0.5 A4:0.5 Bb4 E4 |";
    t.melody = std::string(a) + " G4 F4 C4 |" + a + " G4 F4 C5 |" +
               "A4:0.75 D5:0.25 C5 C5 | Bb4:0.75 Bb4:0.25 Bb4 Bb4 | G4:0.75 C5:0.25 Bb4 Bb4 |"
               "A4:0.75 A4:0.25 A4 C4 |" +
               a + " G4 F4 C4";
    t.chords = "F:3 F:3 C7:3 C7:1 F:2 F:3 F:3 C7:3 C7:1 F:2 "
               "F:3 C7:3 C7:3 F:3 F:3 F:3 C7:3 C7:1 F:2";
    t.leadOctave = 1;
    t.leads = {Instrument::Celesta};
    t.accompaniment = Accompaniment::Waltz;
    t.reverb = {0.75f, 0.5f, 0.28f};
    t.harmonyFromBar = 8; // the repeat gets a second voice
    t.harmony = Instrument::Harp;
    return t;
}

Tune deckTheHalls() {
    Tune t;
    t.file = "sound/background3.mp3"; // make-up, dress-up, boyfriend: light and dainty
    t.title = "Deck the Halls";
    t.bpm = 112;
    const char* a =
        "G4:1.5 F4:0.5 E4 D4 | C4 D4 E4 C4 | D4:0.5 E4:0.5 F4:0.5 D4:0.5 E4:1.5 D4:0.5 | C4 B3 C4:2 |";
    t.melody = std::string(a) + a +
               "D4:1.5 E4:0.5 F4 D4 | E4:1.5 F4:0.5 G4 D4 | E4:0.5 F#4:0.5 G4 A4:0.5 B4:0.5 C5 | B4 A4 G4:2 |"
               "G4:1.5 F4:0.5 E4 D4 | C4 D4 E4 C4 | A4:0.5 A4:0.5 A4:0.5 A4:0.5 G4:1.5 F4:0.5 | E4 D4 C4:2";
    t.chords = "C:4 C:4 G7:2 C:2 G7:2 C:2 C:4 C:4 G7:2 C:2 G7:2 C:2 "
               "G7:4 C:2 G:2 C:2 D7:2 D7:2 G:2 C:4 C:4 F:2 C:2 G7:2 C:2";
    t.transpose = 5; // F major
    t.leadOctave = 1;
    t.leads = {Instrument::MusicBox};
    t.accompaniment = Accompaniment::March;
    t.sleighBells = true;
    t.harmonyFromBar = 8; // the repeat gets a second voice
    t.harmony = Instrument::Celesta;
    return t;
}

Tune angelsWeHaveHeard() {
    Tune t;
    t.file = "sound/background4.mp3"; // show, first stage: bright bells
    t.title = "Angels We Have Heard on High";
    t.bpm = 120;
    const char* gloria = "G4:2 A4:0.5 G4:0.5 F4:0.5 E4:0.5 | F4:2 G4:0.5 F4:0.5 E4:0.5 D4:0.5 |"
                         "E4:2 F4:0.5 E4:0.5 D4:0.5 C4:0.5 | D4:1.5 G3:0.5 G3:2 |";
    t.melody = std::string("E4 E4 E4 G4 | G4:1.5 F4:0.5 E4:2 | E4 D4 E4 G4 | E4:1.5 D4:0.5 C4:2 |") + gloria +
               "C4 D4 E4 F4 | E4:2 D4:2 |" + gloria + "C4 D4 E4 F4 | E4:2 D4:2 | C4:4";
    const char* gloriaChords = "C:2 Am:2 Dm:2 G7:2 C:2 F:2 G:4 ";
    t.chords = std::string("C:4 G7:2 C:2 C:2 G:2 G7:2 C:2 ") + gloriaChords + "C:2 F:2 C:2 G:2 " +
               gloriaChords + "C:2 F:2 C:2 G7:2 C:4";
    t.transpose = 5;
    t.leadOctave = 1;
    t.leads = {Instrument::Bells};
    t.accompaniment = Accompaniment::March;
    t.kick = true;
    t.reverb = {0.8f, 0.45f, 0.25f};
    t.harmonyFromBar = 10; // the repeat gets a second voice
    t.harmony = Instrument::Celesta;
    return t;
}

Tune joyToTheWorld() {
    Tune t;
    t.file = "sound/background5.mp3"; // show, second stage: festive
    t.title = "Joy to the World";
    t.bpm = 88;
    t.beatsPerBar = 2;
    t.melody = "C5 B4:0.75 A4:0.25 | G4:1.5 F4:0.5 | E4 D4 | C4:1.5 G4:0.5 | A4:1.5 A4:0.5 | B4:1.5 B4:0.5 |"
               "C5:1.5 C5:0.5 | C5:0.5 B4:0.5 A4:0.5 G4:0.5 | G4:0.75 F4:0.25 E4:0.5 C5:0.5 |"
               "C5:0.5 B4:0.5 A4:0.5 G4:0.5 | G4:0.75 F4:0.25 E4:0.5 E4:0.5 |"
               "E4:0.5 E4:0.5 E4:0.5 E4:0.25 F4:0.25 | G4:1.5 F4:0.25 E4:0.25 |"
               "D4:0.5 D4:0.5 D4:0.5 D4:0.25 E4:0.25 | F4:1.5 E4:0.25 D4:0.25 |"
               "C4:0.5 C5 A4:0.5 | G4:0.75 F4:0.25 E4:0.5 F4:0.5 | E4 D4 | C4:2";
    t.chords = "C:2 C:1 F:1 G7:2 C:2 F:2 G:2 C:2 C:2 C:2 C:2 C:2 C:2 C:2 G7:2 G7:2 C:1 F:1 C:2 G7:2 C:2";
    t.transpose = 2; // D major
    t.leads = {Instrument::Celesta};
    t.accompaniment = Accompaniment::March;
    t.sleighBells = true;
    t.leadOctave = 1;
    t.harmonyFromBar = 11; // the repeat gets a second voice
    t.harmony = Instrument::Harp;
    return t;
}

Tune upOnTheHousetop() {
    Tune t;
    t.file = "sound/background6.mp3"; // house decorating (and the last two stages): bouncy
    t.title = "Up on the Housetop";
    t.bpm = 120;
    const char* verse = "G4 G4 A4 G4 | E4 C4 E4 G4 | A4 A4 G4 E4 |";
    t.melody = std::string(verse) + "D4 E4 D4:2 |" + verse + "D4 G4 C4:2 |" +
               "F4 F4 A4:2 | E4 E4 G4:2 | D4 D4 F4:2 | E4:2 G4:2 |" + verse + "D4 G4 C4:2";
    t.chords = "C:4 C:4 F:4 G7:4 C:4 C:4 F:4 G7:2 C:2 F:4 C:4 G7:4 C:4 C:4 C:4 F:4 G7:2 C:2";
    t.transpose = 2;
    t.leadOctave = 1;
    t.leads = {Instrument::MusicBox};
    t.accompaniment = Accompaniment::March;
    t.kick = true;
    t.sleighBells = true;
    t.harmonyFromBar = 8; // the repeat gets a second voice
    t.harmony = Instrument::Celesta;
    return t;
}

Tune goodKingWenceslas() {
    Tune t;
    t.file = "sound/background7.mp3"; // the snowy street: a walking pace
    t.title = "Good King Wenceslas";
    t.bpm = 124;
    const char* line = "G4 G4 G4 A4 | G4 G4 D4:2 | E4 D4 E4 F#4 | G4:2 G4:2 |";
    t.melody = std::string(line) + line +
               "D5 C5 B4 A4 | B4 A4 G4:2 | E4 D4 E4 F#4 | G4:2 G4:2 |"
               "D4 D4 E4 F#4 | G4 G4 A4:2 | D5 C5 B4 A4 | G4:2 C5:2 | G4:4";
    const char* lineChords = "G:4 G:2 D:2 C:2 D:2 G:4 ";
    t.chords =
        std::string(lineChords) + lineChords + "G:2 D7:2 G:4 C:2 D:2 G:4 D:4 G:2 D:2 G:2 D7:2 Em:2 C:2 G:4";
    t.transpose = 0;
    t.leadOctave = 1;
    t.leads = {Instrument::Bells};
    t.accompaniment = Accompaniment::March;
    t.sleighBells = true;
    t.kick = true;
    t.harmonyFromBar = 8; // the repeat gets a second voice
    t.harmony = Instrument::Celesta;
    return t;
}

Tune silentNight() {
    Tune t;
    t.file = "sound/bgm_002_common.mp3"; // the spa: slow and soothing; counted in eighths
    t.title = "Silent Night";
    t.bpm = 216;
    t.beatsPerBar = 6;
    t.melody = "G4:3 A4:1 G4:2 | E4:6 | G4:3 A4:1 G4:2 | E4:6 | D5:4 D5:2 | B4:6 | C5:4 C5:2 | G4:6 |"
               "A4:4 A4:2 | C5:3 B4:1 A4:2 | G4:3 A4:1 G4:2 | E4:6 |"
               "A4:4 A4:2 | C5:3 B4:1 A4:2 | G4:3 A4:1 G4:2 | E4:6 |"
               "D5:4 D5:2 | F5:3 D5:1 B4:2 | C5:6 | E5:6 | C5:3 G4:1 E4:2 | G4:3 F4:1 D4:2 | C4:6 | r:6";
    t.chords =
        "C:6 C:6 C:6 C:6 G:6 G:6 C:6 C:6 F:6 F:6 C:6 C:6 F:6 F:6 C:6 C:6 G:6 G7:6 C:6 C:6 C:6 G7:6 C:6 C:6";
    t.transpose = 0;
    t.leadOctave = 1; // above the pad and the harp
    t.leads = {Instrument::Celesta};
    t.accompaniment = Accompaniment::Arpeggio;
    t.reverb = {0.85f, 0.55f, 0.32f};
    t.harmonyFromBar = 12; // the repeat gets a second voice
    t.harmony = Instrument::Harp;
    return t;
}

Tune jingleBells() {
    Tune t;
    t.file = "sound/bgm_003_street.mp3"; // the mini-games: quick and jolly
    t.title = "Jingle Bells";
    t.bpm = 138;
    const char* a = "E4 E4 E4:2 | E4 E4 E4:2 | E4 G4 C4:1.5 D4:0.5 | E4:4 | F4 F4 F4:1.5 F4:0.5 |"
                    "F4 E4 E4 E4:0.5 E4:0.5 |";
    t.melody = std::string(a) + "E4 D4 D4 E4 | D4:2 G4:2 |" + a + "G4 G4 F4 D4 | C4:4";
    t.chords = "C:4 C:4 C:4 C:4 F:4 C:4 D7:4 G7:4 C:4 C:4 C:4 C:4 F:4 C:4 G7:4 C:4";
    t.transpose = 5;
    t.leadOctave = 1;
    t.leads = {Instrument::Bells};
    t.accompaniment = Accompaniment::March;
    t.sleighBells = true;
    t.kick = true;
    t.harmonyFromBar = 8; // the repeat gets a second voice
    t.harmony = Instrument::Celesta;
    return t;
}

} // namespace

const std::vector<Tune>& gameTunes() {
    static const std::vector<Tune> tunes = {weWishYou(),         oChristmasTree(), deckTheHalls(),
                                            angelsWeHaveHeard(), joyToTheWorld(),  upOnTheHousetop(),
                                            goodKingWenceslas(), silentNight(),    jingleBells()};
    return tunes;
}

} // namespace content::sound
