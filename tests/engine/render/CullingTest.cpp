// Nodes wholly outside what the target shows submit nothing: the frame's visible area (which the
// no-border view crops on a tall screen) and, while drawing into one, the render texture. Their
// children are still visited, and a node whose box only reaches in is drawn.
#include "engine/render/MatrixStack.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/sprites/Sprite.h"
#include "support/GLTestContext.h"

#include <gtest/gtest.h>

#include <vector>

using namespace eng;

namespace {

RefPtr<Texture2D> whiteTexture() {
    std::vector<uint8_t> px(4 * 4 * 4, 255);
    return RefPtr<Texture2D>(Texture2D::createWithData(px.data(), 4, 4, true));
}

// A 100 x 100 point sprite (anchor in the middle) at `position`.
RefPtr<Sprite> square(Texture2D* texture, Vec2 position) {
    RefPtr<Sprite> s(Sprite::createWithTexture(texture));
    s->setScale(25); // 4 texels -> 100 points
    s->setPosition(position);
    return s;
}

// Visits `node` in a frame of its own; the frame's statistics.
RenderStats drawFrame(Node* node) {
    Renderer& r = Renderer::current();
    r.beginFrame();
    node->visit();
    r.endFrame();
    return r.lastFrameStats();
}

class CullingTest : public test::GLTest {};

} // namespace

TEST_F(CullingTest, ASpriteIsLeftOutOnlyWhenItsTransformedBoxMissesTheFrame) {
    RefPtr<Texture2D> texture = whiteTexture();
    struct Case {
        const char* what;
        Vec2 position;
        float rotation, scale;
        bool drawn;
    } cases[] = {
        {"in the middle", {384, 512}, 0, 1, true},
        {"wholly left of the frame", {-60, 512}, 0, 1, false},
        {"reaching in from the left", {-40, 512}, 0, 1, true},
        {"turned 45 degrees, its corner reaching in", {-60, 512}, 45, 1, true},
        {"scaled up three times, reaching in", {-100, 512}, 0, 3, true},
        {"wholly above the frame", {384, 1080}, 0, 1, false},
        {"wholly below the frame", {384, -51.5f}, 0, 1, false},
        {"wholly right of the frame", {830, 512}, 0, 1, false},
        {"just touching the right edge", {818, 512}, 0, 1, true},
    };
    for (const Case& c : cases) {
        RefPtr<Node> root(Node::create());
        RefPtr<Node> holder(Node::create());
        holder->setPosition(c.position);
        holder->setRotation(c.rotation);
        holder->setScale(c.scale);
        root->addChild(holder.get());
        holder->addChild(square(texture.get(), {0, 0}).get());
        RenderStats st = drawFrame(root.get());
        EXPECT_EQ(st.quads, c.drawn ? 1 : 0) << c.what;
        EXPECT_EQ(st.culledQuads, c.drawn ? 0 : 1) << c.what;
    }
}

TEST_F(CullingTest, TheChildrenOfALeftOutNodeAreStillDrawn) {
    RefPtr<Texture2D> texture = whiteTexture();
    RefPtr<Sprite> parent = square(texture.get(), {-300, 512});
    // The child sits 400 points right of the parent's left edge (parent space is 4 texels, scale 25).
    RefPtr<Sprite> child(Sprite::createWithTexture(texture.get()));
    child->setPosition({2 + 400 / 25.f, 2});
    parent->addChild(child.get());
    RenderStats st = drawFrame(parent.get());
    EXPECT_EQ(st.quads, 1);
    EXPECT_EQ(st.culledQuads, 1);
}

TEST_F(CullingTest, ACroppedViewLeavesOutWhatTheTallScreenCutsAway) {
    Renderer& r = Renderer::current();
    const ViewInfo saved = r.view();
    // A tall phone: the design's height fills the frame, so only the middle 473 points of its width show.
    r.setView(ViewInfo::noBorder({768, 1024}, {1125, 2436}));
    RefPtr<Texture2D> texture = whiteTexture();
    RenderStats cut = drawFrame(square(texture.get(), {60, 512}).get());
    RenderStats reaching = drawFrame(square(texture.get(), {100, 512}).get());
    r.setView(saved);
    EXPECT_EQ(cut.culledQuads, 1) << "inside the design area but cut away by the screen's shape";
    EXPECT_EQ(reaching.quads, 1);
}

TEST_F(CullingTest, InsideARenderTextureTheTextureIsWhatCounts) {
    RefPtr<Texture2D> texture = whiteTexture();
    RefPtr<RenderTexture> rt(RenderTexture::create(64, 64));
    ASSERT_TRUE(rt);
    Renderer& r = Renderer::current();
    r.beginFrame();
    RefPtr<Sprite> outside = square(texture.get(), {200, 200}); // on the frame, off the texture
    RefPtr<Sprite> inside = square(texture.get(), {32, 32});
    rt->begin();
    outside->visit();
    inside->visit();
    rt->end();
    outside->visit(); // the same sprite in the frame is drawn
    r.endFrame();
    EXPECT_EQ(r.lastFrameStats().culledQuads, 1);
    EXPECT_EQ(r.lastFrameStats().quads, 2);
}
