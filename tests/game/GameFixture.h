// A fixture for game tests: a stepped director with a running scene, the silent audio backend with
// generated short sounds behind every name, a private writable folder, a scripted host behind the bridge,
// and the game's process-wide audio and bridge state reset before each test.
#pragma once

#include "app/Common.h"
#include "app/ConfigLanguageSetting.h"
#include "engine/audio/null/NullAudioEngine.h"
#include "engine/platform/Settings.h"
#include "engine/platform/jni/JniRegistry.h"
#include "kx/utils/KXUtils.h"
#include "qz/SoundTemplate.h"
#include "support/DirectorTest.h"
#include "support/GameTestSetup.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace test {

// One call the game made into the host.
struct HostCall {
    std::string method;
    int code = 0;
    int tag = 0;
    std::string argument;
};

// Writes a 0.25 s silent mono WAV.
inline void writeSilentWav(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const uint32_t rate = 22050, samples = rate / 4, dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    std::vector<char> silence(dataBytes, 0);
    out.write(silence.data(), dataBytes);
}

class GameFixture : public DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        useTemporaryWritableFolder();
        eng::Settings& settings = eng::Settings::instance();
        for (const char* key : {"LanguageType", "isBGMusicMute", "isEffectMute"})
            settings.removeKey(key);
        ConfigLanguageSetting::release();
        ConfigDataTemplate<SoundTemplate>::Release();
        eng::AudioEngine::install(std::make_unique<eng::NullAudioEngine>());
        soundFolder = useTemporaryWritableFolder() + "sounds/";
        eng::AudioEngine::setPathResolver([this](const std::string& name) {
            std::string path = soundFolder + name;
            if (!std::filesystem::exists(path)) writeSilentWav(path);
            return path;
        });
        KXUtils::resetForTests();
        Common::sound.clearAll();
        installHost();
    }

    void TearDown() override {
        Common::sound.clearAll();
        KXUtils::resetForTests();
        eng::JniRegistry::instance().unregisterClass("kx/utils/KXUtils");
        eng::AudioEngine::setPathResolver({});
        eng::AudioEngine::install(nullptr);
        DirectorTest::TearDown();
    }

    // Registers the host's three methods; queries are answered by `answers` (code -> text; null answer
    // when mapped to nullopt; "" when absent).
    void installHost() {
        auto& reg = eng::JniRegistry::instance();
        auto text = [](const eng::JniArg& a) {
            const std::string* s = std::get_if<std::string>(&a);
            return s ? *s : std::string();
        };
        auto number = [](const eng::JniArg& a) {
            const int64_t* n = std::get_if<int64_t>(&a);
            return n ? static_cast<int>(*n) : 0;
        };
        reg.registerStaticMethod(
            "kx/utils/KXUtils", "cpp_actionvoid", "(ILjava/lang/String;)V",
            [=, this](const std::vector<eng::JniArg>& args) -> std::optional<std::string> {
                calls.push_back({"cpp_actionvoid", number(args[0]), 0, text(args[1])});
                return std::nullopt;
            });
        reg.registerStaticMethod(
            "kx/utils/KXUtils", "cpp_actionvoid_callback", "(IILjava/lang/String;)V",
            [=, this](const std::vector<eng::JniArg>& args) -> std::optional<std::string> {
                calls.push_back({"cpp_actionvoid_callback", number(args[0]), number(args[1]), text(args[2])});
                return std::nullopt;
            });
        reg.registerStaticMethod(
            "kx/utils/KXUtils", "cpp_action_retstring", "(ILjava/lang/String;)Ljava/lang/String;",
            [=, this](const std::vector<eng::JniArg>& args) -> std::optional<std::string> {
                int code = number(args[0]);
                calls.push_back({"cpp_action_retstring", code, 0, text(args[1])});
                auto it = answers.find(code);
                if (it == answers.end()) return std::string();
                return it->second;
            });
    }

    // The host calling back into the game.
    void hostCallback(int tag, const char* value, int action = 0) {
        JNIEnv* env = eng::JniRegistry::instance().env();
        jstring s = value ? env->NewStringUTF(value) : nullptr;
        Java_kx_utils_KXUtils_cppcallback(env, nullptr, tag, s, action);
        if (s) env->DeleteLocalRef(s);
    }

    std::vector<HostCall> callsWithCode(int code) const {
        std::vector<HostCall> out;
        for (const HostCall& c : calls)
            if (c.code == code) out.push_back(c);
        return out;
    }

    eng::NullAudioEngine& audio() { return static_cast<eng::NullAudioEngine&>(eng::AudioEngine::instance()); }

    std::vector<HostCall> calls;
    std::map<int, std::optional<std::string>> answers;
    std::string soundFolder;
};

} // namespace test
