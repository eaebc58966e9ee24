// Both backends: a missing or broken sound is one warning naming the file, whatever the build's log level.
#include "engine/audio/null/NullAudioEngine.h"
#include "engine/audio/sdl/SdlAudioEngine.h"
#include "engine/base/Log.h"

#include "AudioTestFiles.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace {

using eng::AudioEngine;

TEST(AudioContentWarnings, MissingAndBrokenSoundsWarnOncePerFileInBothBackends) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    audiotest::installResolver();
    std::unique_ptr<AudioEngine> backends[] = {std::make_unique<eng::NullAudioEngine>(),
                                               eng::SdlAudioEngine::open()};
    ASSERT_TRUE(backends[1]) << "SDL_mixer did not open";
    const eng::LogLevel savedLevel = eng::logLevel();
    eng::setLogLevel(eng::LogLevel::Info); // what a normal build prints
    for (auto& audio : backends) {
        SCOPED_TRACE(audio->backendName());
        eng::forgetContentWarnings();
        std::vector<std::string> warnings;
        eng::setLogSink([&](eng::LogLevel level, const std::string&, const std::string& message) {
            if (level >= eng::LogLevel::Warning) warnings.push_back(message);
        });
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(audio->playEffect("sound/missing.wav"), AudioEngine::kNoEffect);
            EXPECT_EQ(audio->playEffect("sound/broken.wav"), AudioEngine::kNoEffect);
            audio->playBackgroundMusic("sound/missing.mp3");
        }
        eng::setLogSink({});
        auto count = [&](const std::string& file) {
            return std::count_if(warnings.begin(), warnings.end(),
                                 [&](const std::string& w) { return w.find(file) != std::string::npos; });
        };
        EXPECT_EQ(count("sound/missing.wav"), 1);
        EXPECT_EQ(count("sound/broken.wav"), 1);
        EXPECT_EQ(count("sound/missing.mp3"), 1);
    }
    eng::setLogLevel(savedLevel);
    AudioEngine::setPathResolver(nullptr);
}

} // namespace
