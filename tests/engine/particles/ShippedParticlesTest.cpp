// Every particle description the content generator ships loads with its own texture and emits.
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/SceneGLTest.h"
#include "support/TestPaths.h"

namespace {

using namespace eng;

class ShippedParticlesTest : public test::SceneGLTest {};

TEST_F(ShippedParticlesTest, EveryDescriptionLoadsAndEmits) {
    const std::string dir = test::resourceDir() + "/particles";
    if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "no generated content at " << dir;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".plist") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());

    std::vector<std::string> warnings;
    setLogSink([&](LogLevel level, const std::string& cat, const std::string& m) {
        if (level >= LogLevel::Warning) warnings.push_back(cat + ": " + m);
    });
    ParticleSystem::setDefaultSeed(14);
    scene->addChild(LayerColor::create({40, 50, 80, 255}));
    std::vector<ParticleSystem*> systems;
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        ParticleSystem* ps = ParticleSystem::create(files[i]);
        ASSERT_TRUE(ps);
        EXPECT_TRUE(ps->isLoaded());
        ASSERT_TRUE(ps->getTexture());
        // A grid of 4 columns, so the frame shows each system apart.
        ps->setPosition(96 + 192 * float(i % 4), 900 - 200 * float(i / 4));
        scene->addChild(ps);
        systems.push_back(ps);
    }
    step(30);
    setLogSink({});
    for (const std::string& w : warnings)
        ADD_FAILURE() << w;
    for (std::size_t i = 0; i < systems.size(); ++i)
        EXPECT_GT(systems[i]->getParticleCount(), 0u) << files[i];
    test::savePixels(test::readFrame(), "shipped_particles");
}

} // namespace
