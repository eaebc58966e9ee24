// The renderer and textures in a process with no GL context: scene tests of other modules run this
// way, so recording, merging and statistics must work and nothing may touch GL.
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GLContext.h"
#include "engine/render/gl/GLDevice.h"
#include "engine/sprites/Sprite.h"

#include <gtest/gtest.h>

using namespace eng;

TEST(RendererWithoutGL, RecordsCountsAndDropsDrawsAndTexturesKeepTheirBookkeeping) {
    ASSERT_EQ(GLContext::current(), nullptr);
    ASSERT_FALSE(gl::available());
    std::vector<uint8_t> px(4 * 4 * 4, 255);
    RefPtr<Texture2D> t(Texture2D::createWithData(px.data(), 4, 4, true));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->name(), 0u);
    EXPECT_EQ(t->getContentSize(), Size(4, 4));

    RefPtr<Node> root(Node::create());
    for (int i = 0; i < 10; ++i)
        root->addChild(Sprite::createWithTexture(t.get()));
    Renderer& r = Renderer::current();
    r.beginFrame();
    root->visit();
    r.endFrame();
    EXPECT_EQ(r.lastFrameStats().quads, 10);
    EXPECT_EQ(r.lastFrameStats().drawCalls, 1);

    RefPtr<RenderTexture> rt(RenderTexture::create(8, 8));
    ASSERT_TRUE(rt) << "a render texture still works as a node";
    rt->beginWithClear(0, 0, 0, 0);
    root->visit();
    rt->end();
    EXPECT_EQ(rt->newImage(true), nullptr) << "nothing to read back";
    EXPECT_EQ(RenderTexture::captureFrame(), nullptr);
    AutoreleasePool::current().drain();
}
