#include "content/sound/Lame.h"

#include "content/sound/Process.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <unistd.h>

namespace content::sound {

namespace {

std::atomic<size_t> g_encodeCount{0};

std::vector<std::string> lameArgs(int channels, int kbps) {
    // -m m for speech keeps the file small; joint stereo for everything else. Constant bit rate keeps
    // the frame layout (and so the decoded length) independent of the signal. Input is read from stdin.
    // lame would pick a lower sample rate for low bit rates on its own; the game's sounds stay at 44.1 kHz.
    return {"lame",
            "--quiet",
            "--noreplaygain",
            "-b",
            std::to_string(kbps),
            "-m",
            channels == 1 ? "m" : "j",
            "--resample",
            "44.1",
            "-"};
}

// A private file for lame's output. lame writes the info frame (frame count, encoder delay and end
// padding, which players use to cut the padding so loops join without a gap) only by seeking back
// to the start of its output, which it cannot do on a pipe.
class TempFile {
public:
    TempFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "frostella-lame-XXXXXX.mp3").string();
        int fd = mkstemps(pattern.data(), 4);
        if (fd < 0) throw std::runtime_error("mp3: cannot create a temporary file in " + pattern);
        ::close(fd);
        m_path = pattern;
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        std::error_code ec;
        std::filesystem::remove(m_path, ec);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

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
    TempFile output;
    std::vector<std::string> args = lameArgs(pcm.channels, kbps);
    args.push_back(output.path());
    ProcessResult r = runProcess(args, encodeWav(pcm));
    if (r.exitCode != 0)
        throw std::runtime_error("lame failed (exit " + std::to_string(r.exitCode) + "): " + r.err);
    std::ifstream in(output.path(), std::ios::binary);
    std::vector<uint8_t> mp3((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (mp3.empty()) throw std::runtime_error("lame wrote nothing: " + r.err);
    return mp3;
}

size_t mp3EncodeCount() {
    return g_encodeCount;
}

} // namespace content::sound
