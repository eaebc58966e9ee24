#include "content/sound/SoundJobs.h"

#include "content/sound/Lame.h"
#include "content/sound/Mp3Scan.h"
#include "content/sound/Voice.h"

#include <cstdio>
#include <fstream>
#include <iterator>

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

uint64_t hashSamples(const Pcm& pcm) {
    std::string_view bytes(reinterpret_cast<const char*>(pcm.samples.data()), pcm.samples.size() * 2);
    return hashText(bytes, hashText(std::to_string(pcm.channels) + "/" + std::to_string(pcm.sampleRate)));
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

} // namespace

Pcm renderMusic(const Tune& tune) {
    return level(renderTune(tune), kMusicLevel, 2);
}

Pcm renderEffect(const Effect& effect) {
    Rng rng(hashText(effect.file));
    Buffer b = effect.render(rng);
    if (!effect.loops) {
        trimSilence(b, 0.0005f, 0.0);
        fade(b, 0.0, 0.03);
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
            Pcm pcm = renderMusic(tune);
            writeMp3(out, tune.file, pcm, kMusicKbps,
                     hex(hashSamples(pcm)) + "|" + encoderFingerprint(pcm.channels, kMusicKbps));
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
            std::string fingerprint = describeVoice(line) + "|" + encoderFingerprint(1, kVoiceKbps);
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
