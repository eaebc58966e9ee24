#include "content/sound/Music.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <tuple>

namespace content::sound {

namespace {

std::vector<std::string_view> tokens(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\t' || text[i] == '|'))
            ++i;
        size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\n' && text[i] != '\t' && text[i] != '|')
            ++i;
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

[[noreturn]] void bad(std::string_view what, std::string_view token) {
    throw std::invalid_argument(std::string(what) + " '" + std::string(token) + "'");
}

// Splits "X:1.5" into "X" and 1.5 (1 when there is no length).
std::string_view splitLength(std::string_view token, double& beats) {
    size_t colon = token.find(':');
    beats = 1.0;
    if (colon == std::string_view::npos) return token;
    std::string number(token.substr(colon + 1));
    char* end = nullptr;
    beats = std::strtod(number.c_str(), &end);
    if (number.empty() || *end != '\0' || !(beats > 0) || beats > 64) bad("bad length in", token);
    return token.substr(0, colon);
}

// Pitch class of a note letter with its accidental; advances `pos` past them.
int pitchClass(std::string_view name, size_t& pos, std::string_view token) {
    static const int letters[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G') bad("bad pitch", token);
    int pc = letters[name[0] - 'A'];
    pos = 1;
    if (pos < name.size() && name[pos] == '#')
        ++pc, ++pos;
    else if (pos < name.size() && name[pos] == 'b')
        --pc, ++pos;
    return (pc + 12) % 12;
}

} // namespace

std::vector<ScoreNote> parseNotes(std::string_view text) {
    std::vector<ScoreNote> notes;
    double beat = 0;
    for (std::string_view token : tokens(text)) {
        ScoreNote n;
        std::string_view name = splitLength(token, n.beats);
        n.beat = beat;
        if (name != "r") {
            size_t pos = 0;
            int pc = pitchClass(name, pos, token);
            if (pos + 1 != name.size() || name[pos] < '0' || name[pos] > '8') bad("bad octave in", token);
            n.midi = 12 * (name[pos] - '0' + 1) + pc;
            // B#/Cb cross the octave boundary the other way round.
            if (name[0] == 'B' && pc == 0) n.midi += 12;
            if (name[0] == 'C' && pc == 11) n.midi -= 12;
        }
        notes.push_back(n);
        beat += n.beats;
    }
    return notes;
}

std::vector<ScoreChord> parseChords(std::string_view text) {
    static const std::pair<std::string_view, std::vector<int>> qualities[] = {
        {"", {0, 4, 7}},         {"m", {0, 3, 7}},    {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}}, {"6", {0, 4, 7, 9}}, {"dim", {0, 3, 6}},   {"sus4", {0, 5, 7}}};
    std::vector<ScoreChord> chords;
    double beat = 0;
    for (std::string_view token : tokens(text)) {
        ScoreChord c;
        std::string_view name = splitLength(token, c.beats);
        size_t pos = 0;
        c.root = pitchClass(name, pos, token);
        std::string_view quality = name.substr(pos);
        bool found = false;
        for (const auto& [q, intervals] : qualities)
            if (q == quality) {
                c.intervals = intervals;
                found = true;
            }
        if (!found) bad("unknown chord", token);
        c.beat = beat;
        chords.push_back(c);
        beat += c.beats;
    }
    return chords;
}

double totalBeats(const std::vector<ScoreNote>& notes) {
    return notes.empty() ? 0 : notes.back().beat + notes.back().beats;
}

double totalBeats(const std::vector<ScoreChord>& chords) {
    return chords.empty() ? 0 : chords.back().beat + chords.back().beats;
}

double loopSeconds(const Tune& tune) {
    return totalBeats(parseNotes(tune.melody)) * tune.passes * 60.0 / tune.bpm;
}

std::string describeTune(const Tune& tune) {
    // Appended piece by piece (a long literal + string chain trips a false g++ 12 -Wrestrict warning).
    std::string d;
    auto add = [&d](const auto&... pieces) { (d.append(pieces), ...); };
    using std::to_string;
    add(tune.file, "|", to_string(tune.bpm), "|", to_string(tune.beatsPerBar), "|", tune.melody, "|",
        tune.chords, "|", to_string(tune.transpose), "|", to_string(tune.leadOctave), "|",
        to_string(tune.passes), "|");
    for (Instrument i : tune.leads)
        add(to_string(int(i)), ",");
    add("|", to_string(int(tune.accompaniment)), to_string(tune.pad), to_string(tune.sparkle),
        to_string(tune.sleighBells), to_string(tune.kick), "|", to_string(tune.reverb.room), ",",
        to_string(tune.reverb.damp), ",", to_string(tune.reverb.wet), "|", to_string(tune.harmonyFromBar),
        ",", to_string(int(tune.harmony)));
    return d;
}

Buffer renderTune(const Tune& tune) {
    const std::vector<ScoreNote> melody = parseNotes(tune.melody);
    const std::vector<ScoreChord> chords = parseChords(tune.chords);
    const double passBeats = totalBeats(melody);
    if (std::abs(passBeats - totalBeats(chords)) > 1e-9)
        throw std::invalid_argument(tune.file + ": melody has " + std::to_string(passBeats) +
                                    " beats, chords " + std::to_string(totalBeats(chords)));
    if (passBeats <= 0 || std::fmod(passBeats, tune.beatsPerBar) > 1e-9)
        throw std::invalid_argument(tune.file + ": the melody does not fill whole bars");

    const double spb = 60.0 / tune.bpm;
    const size_t loopFrames = toFrames(passBeats * tune.passes * spb);
    Buffer out(loopFrames);
    Rng rng(hashText(tune.file));

    // A piece repeats its pitches, chords and drum hits many times: each distinct note is rendered
    // once and mixed in with its own velocity and pan.
    std::map<std::tuple<int, int, size_t, int>, std::vector<float>> cache;
    auto play = [&](Instrument instrument, const NoteEvent& e) {
        int variant = instrument == Instrument::SleighBells ? int(rng.next() % 6) : 0;
        size_t length = toFrames(e.length);
        auto key = std::make_tuple(int(instrument), int(std::lround(e.midi * 100)), length, variant);
        auto it = cache.find(key);
        if (it == cache.end())
            it = cache.emplace(key, renderNote(instrument, e.midi, double(length) / kRate, variant)).first;
        mixMono(out, it->second, toFrames(e.start), e.velocity, e.pan);
    };

    auto voicing = [&](const ScoreChord& c) {
        int root = 55 + ((c.root + tune.transpose - 55) % 12 + 12) % 12;
        std::vector<int> tones;
        for (int i : c.intervals)
            tones.push_back(root + i > 71 ? root + i - 12 : root + i);
        std::sort(tones.begin(), tones.end());
        return tones;
    };
    auto bassOf = [&](const ScoreChord& c, int interval) {
        return 40 + ((c.root + interval + tune.transpose - 40) % 12 + 12) % 12;
    };
    auto chordAt = [&](double beat) -> const ScoreChord& {
        for (const ScoreChord& c : chords)
            if (beat + 1e-9 >= c.beat && beat < c.beat + c.beats - 1e-9) return c;
        return chords.back();
    };

    for (int pass = 0; pass < tune.passes; ++pass) {
        const double offset = pass * passBeats;
        const Instrument lead = tune.leads[size_t(pass) % tune.leads.size()];
        for (const ScoreNote& n : melody) {
            if (n.midi < 0) continue;
            bool downbeat = std::fmod(n.beat, tune.beatsPerBar) < 1e-9;
            NoteEvent e;
            e.start = (offset + n.beat) * spb;
            e.length = n.beats * spb * 0.92;
            e.midi = n.midi + tune.transpose + 12 * tune.leadOctave;
            e.velocity = float(1.1 + (downbeat ? 0.1 : 0.0) + rng.range(-0.05, 0.05));
            e.pan = 0.08f;
            play(lead, e);
            // The second voice takes the nearest chord tone two to nine semitones below the melody note,
            // so it always agrees with the harmony underneath.
            if (tune.harmonyFromBar >= 0 && n.beat + 1e-9 >= tune.harmonyFromBar * tune.beatsPerBar) {
                const ScoreChord& c = chordAt(n.beat);
                int melody = n.midi + tune.transpose + 12 * tune.leadOctave;
                for (int below = 2; below <= 9; ++below) {
                    int pc = ((melody - below - tune.transpose - c.root) % 12 + 12) % 12;
                    if (std::find(c.intervals.begin(), c.intervals.end(), pc) == c.intervals.end()) continue;
                    NoteEvent h = e;
                    h.midi = melody - below;
                    h.velocity *= 0.42f;
                    h.pan = -0.25f;
                    play(tune.harmony, h);
                    break;
                }
            }
            if (tune.sparkle && pass > 0) {
                e.midi += 12;
                e.velocity *= 0.3f;
                e.pan = -0.35f;
                play(Instrument::Bells, e);
            }
        }

        // Pad: one sustained chord per run of equal chords, so a repeated chord is not struck again.
        for (size_t i = 0; tune.pad && i < chords.size();) {
            size_t j = i + 1;
            double beats = chords[i].beats;
            while (j < chords.size() && chords[j].root == chords[i].root &&
                   chords[j].intervals == chords[i].intervals) {
                beats += chords[j].beats;
                ++j;
            }
            std::vector<int> tones = voicing(chords[i]);
            for (size_t t = 0; t < tones.size(); ++t) {
                NoteEvent e{(offset + chords[i].beat) * spb, beats * spb, double(tones[t] - 12 * (t == 0)),
                            0.8f,
                            float(-0.4 + 0.8 * double(t) / double(std::max<size_t>(1, tones.size() - 1)))};
                play(Instrument::Pad, e);
            }
            i = j;
        }

        for (int b = 0; b < int(passBeats); ++b) {
            const ScoreChord& c = chordAt(b);
            const int inBar = b % tune.beatsPerBar;
            const double t = (offset + b) * spb;
            std::vector<int> tones = voicing(c);
            switch (tune.accompaniment) {
            case Accompaniment::Waltz:
                if (inBar == 0) {
                    play(Instrument::Bass, {t, spb * 1.5, double(bassOf(c, 0)), 0.8f, -0.1f});
                } else {
                    for (size_t k = 0; k < tones.size(); ++k)
                        play(Instrument::Pluck, {t, spb * 0.5, double(tones[k]), 0.45f, 0.3f});
                }
                break;
            case Accompaniment::March:
                if (inBar % 2 == 0) {
                    int interval = (inBar == 0 || tune.beatsPerBar < 4) ? 0 : 7;
                    play(Instrument::Bass, {t, spb * 0.9, double(bassOf(c, interval)), 0.8f, -0.1f});
                } else {
                    for (size_t k = 0; k < tones.size(); ++k)
                        play(Instrument::Pluck, {t, spb * 0.4, double(tones[k]), 0.42f, 0.3f});
                }
                break;
            case Accompaniment::Arpeggio: {
                if (inBar == 0)
                    play(Instrument::Bass, {t, spb * tune.beatsPerBar, double(bassOf(c, 0)), 0.6f, -0.1f});
                // Up and down the chord in eighths: root, third, fifth, octave, fifth, third...
                static const int pattern[] = {0, 1, 2, 3, 2, 1};
                for (int half = 0; half < 2; ++half) {
                    int step = pattern[(2 * b + half) % 6];
                    int midi = step < int(tones.size()) ? tones[size_t(step)] : tones[0] + 12;
                    if (step == 3) midi = tones[0] + 12;
                    play(Instrument::Harp, {t + half * spb / 2, spb / 2, double(midi), 0.5f, 0.35f});
                }
                break;
            }
            }
            if (tune.sleighBells) {
                play(Instrument::SleighBells, {t, 0.1, 0, inBar == 0 ? 0.55f : 0.4f, -0.45f});
                play(Instrument::SleighBells, {t + spb / 2, 0.1, 0, 0.22f, -0.45f});
            }
            if (tune.kick && (inBar == 0 || (tune.beatsPerBar == 4 && inBar == 2)))
                play(Instrument::Kick, {t, 0.3, 0, 0.7f, 0.0f});
        }
    }
    foldTail(out, loopFrames);
    applyLoopReverb(out, tune.reverb);
    return out;
}

} // namespace content::sound
