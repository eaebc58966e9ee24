#include "AudioTestFiles.h"

#include "engine/audio/AudioEngine.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <fstream>

namespace audiotest {

namespace {
void put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    for (int i = 0; i < 4; ++i)
        v.push_back(std::uint8_t(x >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& v, std::uint16_t x) {
    v.push_back(std::uint8_t(x));
    v.push_back(std::uint8_t(x >> 8));
}
void tag(std::vector<std::uint8_t>& v, const char* t) {
    v.insert(v.end(), t, t + 4);
}
} // namespace

std::vector<std::uint8_t> makeWav(double seconds, int rate, int channels, bool extraChunk) {
    std::uint32_t dataBytes = std::uint32_t(seconds * rate + 0.5) * std::uint32_t(channels) * 2;
    std::vector<std::uint8_t> v;
    tag(v, "RIFF");
    put32(v, 0); // patched below
    tag(v, "WAVE");
    if (extraChunk) {
        tag(v, "LIST");
        put32(v, 3);
        v.insert(v.end(), {'a', 'b', 'c', 0}); // 3 bytes plus the pad byte
    }
    tag(v, "fmt ");
    put32(v, 16);
    put16(v, 1);
    put16(v, std::uint16_t(channels));
    put32(v, std::uint32_t(rate));
    put32(v, std::uint32_t(rate * channels * 2));
    put16(v, std::uint16_t(channels * 2));
    put16(v, 16);
    tag(v, "data");
    put32(v, dataBytes);
    v.resize(v.size() + dataBytes, 0);
    std::uint32_t riff = std::uint32_t(v.size() - 8);
    for (int i = 0; i < 4; ++i)
        v[4 + i] = std::uint8_t(riff >> (8 * i));
    return v;
}

std::string writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::string dir = test::outputDir() + "/audio/sound";
    std::filesystem::create_directories(dir);
    std::string path = dir + "/" + name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

std::string fixture(const std::string& name) {
    return std::string(FROSTELLA_SOURCE_DIR) + "/tests/engine/audio/fixtures/" + name;
}

void installResolver() {
    writeFile("one-second.wav", makeWav(1.0, 8000, 1));
    writeFile("half-second.wav", makeWav(0.5, 22050, 2));
    writeFile("long.wav", makeWav(10.0, 8000, 1));
    writeFile("broken.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
    std::string dir = test::outputDir() + "/audio/";
    eng::AudioEngine::setPathResolver([dir](const std::string& name) -> std::string {
        std::string prefix = "fixtures/";
        std::string path = name.rfind(prefix, 0) == 0 ? fixture(name.substr(prefix.size())) : dir + name;
        return std::filesystem::is_regular_file(path) ? path : std::string();
    });
}

} // namespace audiotest
