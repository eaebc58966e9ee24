#include "content/sound/Voice.h"

#include "content/sound/Process.h"

#include <mutex>
#include <stdexcept>

namespace content::sound {

VoiceSettings voiceSettings(Speaker speaker) {
    switch (speaker) {
    case Speaker::Lucy:
        return {"en-us+f3", 72, 150};
    case Speaker::Sophie:
        return {"en-us+f4", 66, 152};
    case Speaker::Angela:
        return {"en+f3", 78, 146};
    case Speaker::Vivian:
        return {"en-us+f2", 62, 150};
    case Speaker::Girl:
        return {"en-us+f3", 68, 148};
    case Speaker::Boy1:
        return {"en-us+m3", 52, 150};
    case Speaker::Boy2:
        return {"en-us+m3", 44, 148};
    case Speaker::Boy3:
        return {"en-us+m2", 56, 152};
    case Speaker::Boy4:
        return {"en-us+m3", 60, 150};
    }
    return {"en-us+f3", 68, 148};
}

const std::string& espeakVersion() {
    static std::once_flag once;
    static std::string version;
    std::call_once(once, [] {
        ProcessResult r = runProcess({"espeak-ng", "--version"}, {});
        if (r.exitCode != 0) return;
        std::string text(r.out.begin(), r.out.end());
        version = text.substr(0, text.find('\n'));
    });
    return version;
}

std::string describeVoice(const VoiceLine& line) {
    VoiceSettings s = voiceSettings(line.speaker);
    return std::string("voice|") + s.voice + "|" + std::to_string(s.pitch) + "|" + std::to_string(s.speed) +
           "|" + espeakVersion() + "|" + line.text;
}

Buffer speak(const VoiceLine& line) {
    VoiceSettings s = voiceSettings(line.speaker);
    std::vector<uint8_t> text(line.text.begin(), line.text.end());
    ProcessResult r = runProcess({"espeak-ng", "-v", s.voice, "-p", std::to_string(s.pitch), "-s",
                                  std::to_string(s.speed), "--stdout", "--stdin"},
                                 text);
    if (r.exitCode != 0) throw std::runtime_error("espeak-ng failed for " + line.file + ": " + r.err);
    std::optional<Pcm> pcm = parseWav(r.out);
    if (!pcm || pcm->frames() == 0) throw std::runtime_error("espeak-ng gave no usable WAV for " + line.file);
    return cleanSpeech(*pcm);
}

Buffer cleanSpeech(const Pcm& pcm) {
    Buffer b = fromPcm(pcm);
    trimSilence(b, 0.004f, 0.03);
    highpass(b, 90);
    // espeak-ng's formant voices are bright and buzzy: soften the top and lift the low mids a little.
    lowpass(b, 9000);
    Buffer low = b;
    lowpass(low, 450);
    b.mix(low, 0, 0.35f);
    applyReverb(b, {0.25f, 0.6f, 0.05f}, 0.15);
    trimSilence(b, 0.002f, 0.02);
    fade(b, 0.008, 0.05);
    return b;
}

} // namespace content::sound
