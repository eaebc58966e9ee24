#include "content/sound/SoundJobs.h"

#include "content/sound/Lame.h"
#include "content/sound/Mp3Scan.h"
#include "content/sound/Voice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>

namespace content::sound {

namespace {

constexpr int kMusicKbps = 128;
constexpr int kEffectKbps = 128;
constexpr int kVoiceKbps = 64;

std::string secondsInfo(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2fs", seconds);
    return text;
}

std::string hex(uint64_t v) {
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

uint64_t hashSamples(const Pcm& pcm, uint64_t seed = hashText("")) {
    std::string_view bytes(reinterpret_cast<const char*>(pcm.samples.data()), pcm.samples.size() * 2);
    return hashText(bytes,
                    hashText(std::to_string(pcm.channels) + "/" + std::to_string(pcm.sampleRate), seed));
}

std::string encoderFingerprint(int channels, int kbps) {
    return mp3Options(channels, kbps) + "|" + lameVersion();
}

void writeMp3(Output& out, const std::string& path, const Pcm& pcm, int kbps,
              const std::string& fingerprint) {
    std::string info = secondsInfo(pcm.seconds());
    if (out.isFresh(path, fingerprint)) {
        out.keep(path, "mp3", info);
        return;
    }
    out.write(path, encodeMp3(pcm, kbps), "mp3", info);
    out.setFingerprint(path, fingerprint);
}

// Playing time of an MP3 already in the output ("" when it cannot be read).
std::string storedSeconds(const Output& out, const std::string& path) {
    std::ifstream in(out.fullPath(path), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<Mp3Info> info = scanMp3(bytes);
    return info ? secondsInfo(info->seconds) : std::string();
}

Pcm level(Buffer b, Loudness loudness, int channels) {
    normalize(b, loudness.rmsDb, loudness.peakDb);
    return toPcm(b, channels);
}

// A fingerprint of the synthesizer itself: short pieces that use every instrument, accompaniment and
// option, rendered and levelled like the real ones. Any change to how notes, chords or the reverb
// sound changes it, so music can be cached by its description without being rendered first.
const std::string& synthesizerFingerprint() {
    static std::once_flag once;
    static std::string fingerprint;
    std::call_once(once, [] {
        uint64_t h = hashText("synthesizer");
        const Instrument leads[] = {Instrument::MusicBox, Instrument::Celesta, Instrument::Bells};
        const Accompaniment styles[] = {Accompaniment::Waltz, Accompaniment::March, Accompaniment::Arpeggio};
        for (int i = 0; i < 3; ++i) {
            Tune probe;
            probe.file = "probe" + std::to_string(i);
            probe.bpm = 240;
            probe.beatsPerBar = i == 0 ? 3 : 4;
            probe.melody = i == 0 ? "C5 E5:0.5 G5:1.5" : "C5 E5 G5:0.5 r:0.5 C6";
            probe.chords = i == 0 ? "C:2 G7:1" : "Am:2 F#dim:2";
            probe.passes = 2;
            probe.leads = {leads[i], leads[(i + 1) % 3]};
            probe.accompaniment = styles[i];
            probe.sparkle = probe.sleighBells = probe.kick = true;
            probe.harmonyFromBar = 0;
            probe.harmony = i == 2 ? Instrument::Harp : Instrument::Celesta;
            h = hashSamples(renderMusic(probe), h);
        }
        fingerprint = hex(h);
    });
    return fingerprint;
}

// A fingerprint of the speech processing: a made-up 22.05 kHz "line" (a gliding buzz between two
// silences, like espeak-ng's output) cleaned and levelled like a real one.
const std::string& speechFingerprint() {
    static std::once_flag once;
    static std::string fingerprint;
    std::call_once(once, [] {
        Pcm pcm;
        pcm.sampleRate = 22050;
        pcm.channels = 1;
        pcm.samples.resize(22050);
        for (size_t i = 4000; i < 18000; ++i) {
            double t = double(i) / 22050;
            pcm.samples[i] = int16_t(9000 * std::sin(2 * 3.14159265 * (180 + 60 * t) * t * 7) *
                                     std::sin(3.14159265 * double(i - 4000) / 14000));
        }
        fingerprint = hex(hashSamples(level(cleanSpeech(pcm), kVoiceLevel, 1)));
    });
    return fingerprint;
}

} // namespace

Pcm renderMusic(const Tune& tune) {
    return level(renderTune(tune), kMusicLevel, 2);
}

Pcm renderEffect(const Effect& effect) {
    Rng rng(hashText(effect.file));
    Buffer b = effect.render(rng);
    // Small speakers and young ears: nothing sharp at the very top.
    lowpass(b, 10000, effect.loops);
    if (!effect.loops) {
        // Reverb and bell tails ring far below hearing; keep 50 dB under the peak, and no more than the
        // effect's own limit, so the short ones stay short.
        float peak = float(std::pow(10.0, measure(b).peakDb / 20.0));
        trimSilence(b, peak * 0.003f, 0.0);
        size_t limit = toFrames(effect.maxSeconds);
        if (limit > 0 && b.frames() > limit) {
            b.left.resize(limit);
            b.right.resize(limit);
            fade(b, 0.0, std::min(0.25, effect.maxSeconds / 3));
        } else {
            fade(b, 0.0, 0.03);
        }
    }
    return level(std::move(b), effect.loops ? kLoopLevel : kEffectLevel, 2);
}

Pcm renderVoice(const VoiceLine& line) {
    return level(speak(line), kVoiceLevel, 1);
}

std::vector<std::string> soundFiles() {
    std::vector<std::string> files;
    for (const Tune& t : gameTunes())
        files.push_back(t.file);
    for (const Effect& e : gameEffects())
        files.push_back(e.file);
    for (const VoiceLine& v : voiceLines())
        files.push_back(v.file);
    return files;
}

} // namespace content::sound

namespace content {

void addSoundJobs(Registry& registry) {
    using namespace content::sound;
    for (const Tune& tune : gameTunes())
        registry.add(tune.file, [&tune](Output& out) {
            // Music is the slowest to render, so it is cached by what it is made of, not by its samples.
            std::string fingerprint = "music|" + describeTune(tune) + "|" + synthesizerFingerprint() + "|" +
                                      encoderFingerprint(2, kMusicKbps);
            if (out.isFresh(tune.file, fingerprint)) {
                out.keep(tune.file, "mp3", secondsInfo(loopSeconds(tune)));
                return;
            }
            Pcm pcm = renderMusic(tune);
            out.write(tune.file, encodeMp3(pcm, kMusicKbps), "mp3", secondsInfo(pcm.seconds()));
            out.setFingerprint(tune.file, fingerprint);
        });
    for (const Effect& effect : gameEffects())
        registry.add(effect.file, [&effect](Output& out) {
            Pcm pcm = renderEffect(effect);
            if (effect.file.ends_with(".wav")) {
                out.write(effect.file, encodeWav(pcm), "wav", secondsInfo(pcm.seconds()));
                return;
            }
            writeMp3(out, effect.file, pcm, kEffectKbps,
                     hex(hashSamples(pcm)) + "|" + encoderFingerprint(pcm.channels, kEffectKbps));
        });
    for (const VoiceLine& line : voiceLines())
        registry.add(line.file, [&line](Output& out) {
            // The fingerprint describes the inputs, so an unchanged line skips espeak-ng as well as lame.
            std::string fingerprint =
                describeVoice(line) + "|" + speechFingerprint() + "|" + encoderFingerprint(1, kVoiceKbps);
            if (out.isFresh(line.file, fingerprint)) {
                out.keep(line.file, "mp3", storedSeconds(out, line.file));
                return;
            }
            Pcm pcm = renderVoice(line);
            out.write(line.file, encodeMp3(pcm, kVoiceKbps), "mp3", secondsInfo(pcm.seconds()));
            out.setFingerprint(line.file, fingerprint);
        });
}

} // namespace content
