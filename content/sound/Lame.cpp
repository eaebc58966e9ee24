#include "content/sound/Lame.h"

#include "content/sound/Process.h"

#include <atomic>
#include <mutex>
#include <stdexcept>

namespace content::sound {

namespace {

std::atomic<size_t> g_encodeCount{0};

std::vector<std::string> lameArgs(int channels, int kbps) {
    // -m m for speech keeps the file small; joint stereo for everything else. Constant bit rate keeps
    // the frame layout (and so the decoded length) independent of the signal.
    return {"lame", "--quiet", "--noreplaygain", "-b", std::to_string(kbps), "-m", channels == 1 ? "m" : "j",
            "-",    "-"};
}

} // namespace

std::string mp3Options(int channels, int kbps) {
    std::string joined;
    for (const std::string& a : lameArgs(channels, kbps))
        joined += a + " ";
    return joined;
}

const std::string& lameVersion() {
    static std::once_flag once;
    static std::string version;
    std::call_once(once, [] {
        ProcessResult r = runProcess({"lame", "--version"}, {});
        if (r.exitCode != 0) return;
        std::string text(r.out.begin(), r.out.end());
        version = text.substr(0, text.find('\n'));
    });
    return version;
}

std::vector<uint8_t> encodeMp3(const Pcm& pcm, int kbps) {
    if (pcm.channels != 1 && pcm.channels != 2) throw std::runtime_error("mp3: only mono or stereo");
    ++g_encodeCount;
    ProcessResult r = runProcess(lameArgs(pcm.channels, kbps), encodeWav(pcm));
    if (r.exitCode != 0 || r.out.empty())
        throw std::runtime_error("lame failed (exit " + std::to_string(r.exitCode) + "): " + r.err);
    return std::move(r.out);
}

size_t mp3EncodeCount() {
    return g_encodeCount;
}

} // namespace content::sound
