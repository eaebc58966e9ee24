// Texture cache: keys, replacement, unused-texture removal, asynchronous loads and pixel formats.
#include "engine/render/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "support/GLTestContext.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace eng;

namespace {

// Writes a w x h PNG of one colour into a folder on the search path and returns its name.
std::string writePicture(const std::string& folder, const std::string& name, int w, int h, Color4B c) {
    RefPtr<Image> image = RefPtr<Image>::adopt(new Image);
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    image->initWithRawRGBA(px.data(), w, h, false);
    EXPECT_TRUE(image->saveToFile(folder + "/" + name));
    return name;
}

class TextureCacheTest : public test::GLTest {
protected:
    void SetUp() override {
        test::GLTest::SetUp();
        folder = test::outputDir() + "/texture-cache";
        std::filesystem::create_directories(folder);
        FileUtils::instance().setSearchPaths({folder});
        FileUtils::instance().purgeCachedEntries();
        TextureCache::instance().removeAllTextures();
        setLogSink([this](LogLevel, const std::string& category, const std::string& message) {
            logged.push_back(category + ": " + message);
        });
    }
    void TearDown() override {
        setLogSink({});
        TextureCache::instance().waitForAsyncLoads();
        TextureCache::instance().removeAllTextures();
        test::GLTest::TearDown();
    }
    bool loggedContaining(const std::string& text) const {
        for (const std::string& l : logged)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::string folder;
    std::vector<std::string> logged;
};

} // namespace

TEST_F(TextureCacheTest, LoadsOncePerPathAndRefusesMissingFiles) {
    TextureCache& cache = TextureCache::instance();
    writePicture(folder, "a.png", 3, 5, {255, 0, 0, 255});
    Texture2D* a = cache.addImage("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->pixelsWide(), 3);
    EXPECT_EQ(a->pixelsHigh(), 5);
    EXPECT_EQ(a->getContentSize(), Size(3, 5));
    EXPECT_TRUE(a->hasPremultipliedAlpha());
    EXPECT_EQ(cache.addImage("a.png"), a);
    EXPECT_EQ(cache.addImage(folder + "/a.png"), a) << "keyed by full path";
    EXPECT_EQ(cache.textureForKey("a.png"), a);
    EXPECT_EQ(a->referenceCount(), 1u) << "only the cache holds a freshly loaded texture";

    EXPECT_EQ(cache.addImage("missing.png"), nullptr);
    EXPECT_TRUE(loggedContaining("content: missing.png: missing picture"));
    std::filesystem::path corrupt = folder + "/corrupt.png";
    {
        std::FILE* f = std::fopen(corrupt.c_str(), "wb");
        std::fputs("\x89PNG\r\n\x1a\n garbage", f);
        std::fclose(f);
    }
    EXPECT_EQ(cache.addImage("corrupt.png"), nullptr);
    EXPECT_TRUE(loggedContaining("corrupt.png"));
    EXPECT_EQ(cache.count(), 1u);
}

TEST_F(TextureCacheTest, APictureThatDoesNotDecodeIsRememberedUntilTheResourcesChange) {
    TextureCache& cache = TextureCache::instance();
    {
        std::FILE* f = std::fopen((folder + "/broken.png").c_str(), "wb");
        std::fputs("\x89PNG\r\n\x1a\n garbage", f);
        std::fclose(f);
    }
    auto lines = [this] {
        return std::count_if(logged.begin(), logged.end(),
                             [](const std::string& l) { return l.find("broken.png") != std::string::npos; });
    };
    EXPECT_EQ(cache.addImage("broken.png"), nullptr);
    const auto firstTime = lines();
    EXPECT_GE(firstTime, 1);
    int answers = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cache.addImage("broken.png"), nullptr);
        cache.addImageAsync("broken.png", [&](Texture2D* t) { answers += t == nullptr; });
        cache.waitForAsyncLoads();
    }
    EXPECT_EQ(answers, 3) << "every asynchronous request is still answered";
    EXPECT_EQ(lines(), firstTime) << "not decoded again, and no new warning";
    // Mended on disk: the failure is remembered (the file is not read again) until the resources change.
    writePicture(folder, "broken.png", 2, 2, {255, 0, 0, 255});
    EXPECT_EQ(cache.addImage("broken.png"), nullptr);
    FileUtils::instance().purgeCachedEntries();
    EXPECT_NE(cache.addImage("broken.png"), nullptr);
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsHeldTexturesAndDropsTheRest) {
    TextureCache& cache = TextureCache::instance();
    writePicture(folder, "held.png", 2, 2, {0, 255, 0, 255});
    writePicture(folder, "free.png", 2, 2, {0, 0, 255, 255});
    RefPtr<Texture2D> held(cache.addImage("held.png"));
    ASSERT_TRUE(held);
    ASSERT_NE(cache.addImage("free.png"), nullptr);
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureForKey("held.png"), held.get());
    EXPECT_EQ(cache.textureForKey("free.png"), nullptr);
    held.reset();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.count(), 0u);
}

TEST_F(TextureCacheTest, AddingAnImageUnderAnExistingKeyReplacesIt) {
    TextureCache& cache = TextureCache::instance();
    RefPtr<Image> first = RefPtr<Image>::adopt(new Image), second = RefPtr<Image>::adopt(new Image);
    std::vector<uint8_t> px(4 * 4 * 4, 255);
    first->initWithRawRGBA(px.data(), 4, 4, true);
    second->initWithRawRGBA(px.data(), 2, 2, true);
    RefPtr<Texture2D> old(cache.addImage(first.get(), "dressUpRenderTexture1"));
    Texture2D* replaced = cache.addImage(second.get(), "dressUpRenderTexture1");
    ASSERT_NE(replaced, nullptr);
    EXPECT_NE(replaced, old.get());
    EXPECT_EQ(cache.textureForKey("dressUpRenderTexture1"), replaced);
    EXPECT_EQ(replaced->pixelsWide(), 2);
    EXPECT_EQ(old->pixelsWide(), 4) << "a holder of the old texture keeps it";
    EXPECT_EQ(old->referenceCount(), 1u) << "the cache let go of the old texture";
    cache.removeTextureForKey("dressUpRenderTexture1");
    EXPECT_EQ(cache.textureForKey("dressUpRenderTexture1"), nullptr);
    EXPECT_EQ(cache.addImage(nullptr, "k"), nullptr);
}

TEST_F(TextureCacheTest, AsyncLoadsCallBackExactlyOnceOnTheMainThread) {
    TextureCache& cache = TextureCache::instance();
    writePicture(folder, "async.png", 8, 8, {10, 20, 30, 255});
    struct Answer {
        std::string what;
        Texture2D* texture;
    };
    std::vector<Answer> answers;
    auto record = [&](std::string what) {
        return [&answers, what](Texture2D* t) { answers.push_back({what, t}); };
    };

    cache.addImageAsync("missing.png", record("missing"));
    cache.addImageAsync("async.png", record("first"));
    cache.addImageAsync("async.png", record("second")); // same file: one decode, two answers
    cache.addImageAsync("", record("empty"));
    EXPECT_TRUE(answers.empty()) << "never called back from inside the request";
    cache.waitForAsyncLoads();
    ASSERT_EQ(answers.size(), 4u);
    Texture2D* loaded = cache.textureForKey("async.png");
    ASSERT_NE(loaded, nullptr);
    for (const Answer& a : answers) {
        if (a.what == "missing" || a.what == "empty")
            EXPECT_EQ(a.texture, nullptr) << a.what;
        else
            EXPECT_EQ(a.texture, loaded) << a.what;
    }
    EXPECT_TRUE(loggedContaining("missing.png"));

    // Already cached: still one callback, still on a later processAsyncResults; a request made from
    // inside a callback is answered too.
    answers.clear();
    cache.addImageAsync("async.png", [&](Texture2D* t) {
        answers.push_back({"cached", t});
        cache.addImageAsync("missing.png", record("nested"));
    });
    EXPECT_TRUE(answers.empty());
    cache.waitForAsyncLoads();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].texture, loaded);
    EXPECT_EQ(answers[1].what, "nested");
    EXPECT_EQ(answers[1].texture, nullptr);
    cache.processAsyncResults();
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(TextureCacheTest, DefaultPixelFormatAppliesToNewTexturesAndConvertsOnUpload) {
    TextureCache& cache = TextureCache::instance();
    writePicture(folder, "bg.png", 4, 4, {255, 0, 0, 255});
    writePicture(folder, "other.png", 4, 4, {255, 0, 0, 255});
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGB565);
    Texture2D* bg = cache.addImage("bg.png");
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA8888);
    Texture2D* other = cache.addImage("other.png");
    ASSERT_NE(bg, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(bg->pixelFormat(), PixelFormat::RGB565);
    EXPECT_EQ(bg->bytes(), 4u * 4 * 2);
    EXPECT_EQ(other->pixelFormat(), PixelFormat::RGBA8888);
    EXPECT_EQ(Texture2D::defaultAlphaPixelFormat(), PixelFormat::RGBA8888);
}

TEST_F(TextureCacheTest, EveryUploadFormatDrawsTheSameOpaqueColours) {
    // Colours every format holds exactly (full or empty channels), so the read-back must match.
    const PixelFormat formats[] = {PixelFormat::RGBA8888, PixelFormat::RGB888, PixelFormat::RGB565,
                                   PixelFormat::RGBA4444};
    std::vector<uint8_t> px = {255, 0, 255, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255};
    Renderer& r = Renderer::current();
    for (PixelFormat f : formats) {
        RefPtr<Texture2D> t(Texture2D::createWithData(px.data(), 2, 2, true, f));
        ASSERT_TRUE(t);
        t->setAliasTexParameters();
        r.beginFrame();
        DrawState s;
        s.texture = t.get();
        Vertex v[4] = {{0, 0, 0, 255, 255, 255, 255, 0, 1},
                       {20, 0, 0, 255, 255, 255, 255, 1, 1},
                       {0, 20, 0, 255, 255, 255, 255, 0, 0},
                       {20, 20, 0, 255, 255, 255, 255, 1, 0}};
        r.drawQuad(s, v);
        r.endFrame();
        test::Pixels frame = test::readFrame().crop(0, 1004, 20, 20);
        EXPECT_EQ(frame.at(5, 5), (Color4B{255, 0, 255, 255})) << int(f);
        EXPECT_EQ(frame.at(15, 5), (Color4B{0, 255, 0, 255})) << int(f);
        EXPECT_EQ(frame.at(5, 15), (Color4B{0, 0, 255, 255})) << int(f);
        EXPECT_EQ(frame.at(15, 15), (Color4B{255, 255, 0, 255})) << int(f);
    }
}
