// The particle system node: loading descriptions and textures, emission on stage, free positions,
// auto-removal, and refusal of broken files.
#include "engine/particles/ParticleSystem.h"
#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "support/SceneGLTest.h"
#include "support/TestPaths.h"

namespace {

using namespace eng;

std::string folder() {
    std::string dir = test::outputDir() + "/particle-files/";
    std::filesystem::create_directories(dir);
    return dir;
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// An 8 x 8 opaque white square: particles then show their own colours exactly.
void writeWhitePng(const std::string& path, int size = 8) {
    std::vector<uint8_t> white(std::size_t(size) * size * 4, 255);
    RefPtr<Image> image(Image::create());
    ASSERT_TRUE(image->initWithRawRGBA(white.data(), size, size, true));
    ASSERT_TRUE(image->saveToFile(path));
}

using Keys = std::map<std::string, std::string>;

// One key per line, numbers as <real>, the rest as <string>.
std::string plistText(const Keys& keys) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [k, v] : keys) {
        bool number = !v.empty() && v.find_first_not_of("-0123456789.e") == std::string::npos;
        s += "  <key>" + k + "</key>" + (number ? "<real>" + v + "</real>" : "<string>" + v + "</string>") +
             "\n";
    }
    return s + "</dict>\n</plist>\n";
}

// A still particle: one per 0.01 s, living 10 s, no motion, size 10, opaque red.
Keys still() {
    return {{"maxParticles", "1000"},        {"duration", "-1"},
            {"particleLifespan", "10"},      {"startParticleSize", "10"},
            {"finishParticleSize", "-1"},    {"startColorRed", "1"},
            {"startColorAlpha", "1"},        {"finishColorRed", "1"},
            {"finishColorAlpha", "1"},       {"blendFuncSource", "1"},
            {"blendFuncDestination", "771"}, {"sourcePositionx", "100"},
            {"sourcePositiony", "200"},      {"textureFileName", "white.png"}};
}

class ParticleSystemTest : public test::SceneGLTest {
protected:
    void SetUp() override {
        SceneGLTest::SetUp();
        writeWhitePng(folder() + "white.png");
    }
    std::string write(const std::string& name, const Keys& keys) {
        std::string path = folder() + name;
        writeFile(path, plistText(keys));
        return path;
    }
};

TEST_F(ParticleSystemTest, LoadsTheDescriptionAndTheTextureNextToIt) {
    ParticleSystem* ps = ParticleSystem::create(write("still.plist", still()));
    ASSERT_TRUE(ps);
    EXPECT_TRUE(ps->isLoaded());
    ASSERT_TRUE(ps->getTexture());
    EXPECT_EQ(ps->getTexture()->pixelsWide(), 8);
    EXPECT_EQ(ps->getPosition(), Vec2(100, 200)); // the description's source position
    EXPECT_EQ(ps->getBlendFunc(), BlendFunc::premultiplied());
    EXPECT_TRUE(ps->isActive());
    EXPECT_EQ(ps->getParticleCount(), 0u); // nothing happens off stage
}

TEST_F(ParticleSystemTest, TextureNamesAreLookedUpNextToTheDescriptionOnly) {
    struct Case {
        const char* written;
        bool found;
    } cases[] = {
        {"white.png", true},
        {"/Users/artist/effects/white.png", true}, // an editor's absolute path: the bare name is used
        {"..\\..\\white.png", true},
        {"/etc/passwd", false}, // nothing of that name next to the description
        {"..", false},
    };
    setLogSink([](LogLevel, const std::string&, const std::string&) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        Keys k = still();
        k["textureFileName"] = c.written;
        ParticleSystem* ps = ParticleSystem::create(write("named.plist", k));
        ASSERT_TRUE(ps && ps->getTexture());
        EXPECT_EQ(ps->getTexture()->pixelsWide(), c.found ? 8 : 32); // 32: the soft dot
    }
    setLogSink({});
}

TEST_F(ParticleSystemTest, ParticlesStayWhereTheyWereEmitted) {
    Keys k = still();
    k["maxParticles"] = "100"; // one per 0.1 s
    ParticleSystem* ps = ParticleSystem::create(write("trail.plist", k));
    ps->setPosition(100, 100);
    scene->addChild(ps);
    step(7); // 0.117 s: one particle
    ASSERT_EQ(ps->getParticleCount(), 1u);
    ps->stopSystem();
    ps->setPosition(400, 400);
    step(1);
    test::Pixels frame = test::readFrame();
    EXPECT_EQ(frame.at(100, 1023 - 100), (Color4B{255, 0, 0, 255})); // stayed behind
    EXPECT_EQ(frame.at(400, 1023 - 400), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(frame.at(106, 1023 - 100), (Color4B{0, 0, 0, 255})); // 10 points wide around (100, 100)
    EXPECT_EQ(frame.at(104, 1023 - 100), (Color4B{255, 0, 0, 255}));

    // The node's scale applies to the particles' size; opacity and colour multiply theirs.
    ps->setScale(2);
    ps->setOpacity(128);
    step(1);
    frame = test::readFrame();
    EXPECT_EQ(frame.at(108, 1023 - 100), (Color4B{128, 0, 0, 255}));
    ps->setVisible(false);
    step(1);
    EXPECT_EQ(test::readFrame().at(100, 1023 - 100), (Color4B{0, 0, 0, 255}));
}

TEST_F(ParticleSystemTest, PositionTypesDecideWhatParticlesFollow) {
    Keys k = still();
    k["maxParticles"] = "100";
    struct Case {
        const char* positionType;
        Vec2 expected; // where the particle shows after the parent moved by (50, 50) and the emitter to (400,
                       // 400)
    } cases[] = {
        {"0", {100, 100}}, // free: stays in the world
        {"1", {150, 150}}, // relative: follows the parent only
        {"2", {450, 450}}, // grouped: moves with the emitter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.positionType);
        scene->removeAllChildren();
        k["positionType"] = c.positionType;
        Node* parent = Node::create();
        scene->addChild(parent);
        ParticleSystem* ps = ParticleSystem::create(write("types.plist", k));
        ps->setPosition(100, 100);
        parent->addChild(ps);
        step(7);
        ASSERT_EQ(ps->getParticleCount(), 1u);
        ps->stopSystem();
        parent->setPosition(50, 50);
        ps->setPosition(400, 400);
        step(1);
        test::Pixels frame = test::readFrame();
        EXPECT_EQ(frame.at(int(c.expected.x), 1023 - int(c.expected.y)), (Color4B{255, 0, 0, 255}));
        int lit = 0;
        for (std::size_t i = 0; i < frame.rgba.size(); i += 4)
            lit += frame.rgba[i] == 255;
        EXPECT_EQ(lit, 100); // one 10 x 10 particle, nothing else
    }
}

TEST_F(ParticleSystemTest, AFiniteSystemRemovesItselfWhenFinished) {
    Keys k = still();
    k["duration"] = "0.2";
    k["particleLifespan"] = "0.3";
    k["maxParticles"] = "30";
    ParticleSystem* ps = ParticleSystem::create(write("burst.plist", k));
    ps->setAutoRemoveOnFinish(true);
    RefPtr<ParticleSystem> watch(ps);
    scene->addChild(ps);
    step(6);
    EXPECT_GT(ps->getParticleCount(), 5u);
    step(10); // 0.27 s: emission over, particles alive
    EXPECT_FALSE(ps->isActive());
    EXPECT_EQ(ps->getParent(), scene);
    step(30);
    EXPECT_TRUE(ps->isFinished());
    EXPECT_EQ(ps->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);

    // Reset starts it again from zero.
    scene->addChild(ps);
    ps->resetSystem();
    step(3);
    EXPECT_TRUE(ps->isActive());
    EXPECT_GT(ps->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, ASeedMakesAFrameReproducible) {
    Keys k = still();
    k["speed"] = "120";
    k["speedVariance"] = "60";
    k["angleVariance"] = "180";
    k["startColorVarianceGreen"] = "1";
    k["startColorVarianceBlue"] = "1";
    const std::string path = write("spray.plist", k);
    auto frameFor = [&](uint64_t seed) {
        scene->removeAllChildren();
        ParticleSystem* ps = ParticleSystem::create(path);
        ps->setPosition(384, 512);
        ps->setRandomSeed(seed);
        scene->addChild(ps);
        step(40);
        return test::readFrame();
    };
    test::Pixels a = frameFor(99), b = frameFor(99), c = frameFor(100);
    EXPECT_TRUE(test::pixelsMatch(b, a, "particle_node_seed99"));
    EXPECT_NE(a.rgba, c.rgba);
}

TEST_F(ParticleSystemTest, EmbeddedTextureDataIsUsedWhenTheFileIsMissing) {
    // A 4 x 4 PNG, zlib-compressed and base64-encoded as description tools write it.
    writeWhitePng(folder() + "embedded-source.png", 4);
    std::ifstream in(folder() + "embedded-source.png", std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(in)), {});
    uLongf packedSize = compressBound(png.size());
    std::vector<uint8_t> packed(packedSize);
    ASSERT_EQ(
        compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(png.data()), png.size(), 9),
        Z_OK);
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string b64;
    for (uLongf i = 0; i < packedSize; i += 3) {
        uint32_t n = packed[i] << 16 | (i + 1 < packedSize ? packed[i + 1] << 8 : 0) |
                     (i + 2 < packedSize ? packed[i + 2] : 0);
        b64 += abc[n >> 18 & 63];
        b64 += abc[n >> 12 & 63];
        b64 += i + 1 < packedSize ? abc[n >> 6 & 63] : '=';
        b64 += i + 2 < packedSize ? abc[n & 63] : '=';
    }
    Keys k = still();
    k["textureFileName"] = "not-there.png";
    k["textureImageData"] = b64;
    setLogSink([](LogLevel, const std::string&, const std::string&) {});
    ParticleSystem* ps = ParticleSystem::create(write("embedded.plist", k));
    // The same bytes as a <data> element.
    k.erase("textureImageData");
    std::string text = plistText(k);
    text.replace(text.find("</dict>"), 7, "  <key>textureImageData</key><data>" + b64 + "</data>\n</dict>");
    writeFile(folder() + "embedded-data.plist", text);
    ParticleSystem* fromData = ParticleSystem::create(folder() + "embedded-data.plist");
    setLogSink({});
    ASSERT_TRUE(ps && ps->getTexture());
    EXPECT_EQ(ps->getTexture()->pixelsWide(), 4);
    ASSERT_TRUE(fromData && fromData->getTexture());
    EXPECT_EQ(fromData->getTexture()->pixelsWide(), 4);
}

TEST_F(ParticleSystemTest, BrokenFilesGiveEmptySystemsWithALogLine) {
    const std::string good = plistText(still());
    std::vector<std::pair<std::string, std::string>> cases = {
        {"not xml", "this is not a property list"},
        {"array root", "<plist><array><integer>1</integer></array></plist>"},
        {"too many particles", plistText([] {
             Keys k = still();
             k["maxParticles"] = "20000";
             return k;
         }())},
        {"zero lifespan", plistText([] {
             Keys k = still();
             k["particleLifespan"] = "0";
             return k;
         }())},
        {"binary noise", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11)},
    };
    for (std::size_t n = 0; n < good.size(); n += 37)
        cases.push_back({"truncated", good.substr(0, n)});
    int logged = 0;
    setLogSink([&](LogLevel, const std::string&, const std::string&) { ++logged; });
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        logged = 0;
        std::string path = folder() + "broken.plist";
        writeFile(path, text);
        ParticleSystem* ps = ParticleSystem::create(path);
        ASSERT_TRUE(ps);
        EXPECT_FALSE(ps->isLoaded());
        EXPECT_GT(logged, 0);
        scene->addChild(ps);
        step(2);
        EXPECT_EQ(ps->getParticleCount(), 0u);
        scene->removeAllChildren();
    }
    EXPECT_FALSE(ParticleSystem::create(folder() + "missing.plist")->isLoaded());
    setLogSink({});
}

} // namespace
