#include "kx/utils/KXUtils.h"

#include "engine/base/Clock.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(KXUtilsClick, AcceptedClicksMoveTheRecordAndRefusedOnesDoNot) {
    eng::SimulatedClock clock(100);
    eng::ScopedClock use(clock);
    const std::pair<double, bool> timeline[] = {
        {0, true}, {0.3, false}, {0.6, true}, {1.1, false}, {1.2, true}};
    double now = 0;
    for (auto [at, expected] : timeline) {
        clock.advance(at - now);
        now = at;
        EXPECT_EQ(KXUtils::canClick("timeline", 500), expected) << "at " << at;
    }
}

TEST(KXUtilsClick, SettingTheWallClockBackDoesNotLockTaps) {
    eng::SimulatedClock clock(500, 1'800'000'000'000);
    eng::ScopedClock use(clock);
    EXPECT_TRUE(KXUtils::canClick("girl", 1000));
    clock.setWallMilliseconds(1'800'000'000'000 - 3'600'000); // an hour back
    clock.advance(2.0);
    EXPECT_TRUE(KXUtils::canClick("girl", 1000));
}

TEST(KXUtilsClick, AClickOnAnEarlierRunningClockDoesNotLockTapsOnANewOne) {
    {
        eng::SimulatedClock first(100);
        eng::ScopedClock use(first);
        first.advance(30.0);
        EXPECT_TRUE(KXUtils::canClick("restart", 3000));
    }
    eng::SimulatedClock second(100);
    eng::ScopedClock use(second);
    second.advance(4.0);
    EXPECT_TRUE(KXUtils::canClick("restart", 3000)) << "the new clock starts before the old record";
    second.advance(1.0);
    EXPECT_FALSE(KXUtils::canClick("restart", 3000));
}

TEST(KXUtilsNames, NumberedFileNames) {
    EXPECT_EQ(KXUtils::createFileName("x_", 7, 3), "x_007.png");
    EXPECT_EQ(KXUtils::createFileName("x_", 1234, 3, ".jpg"), "x_1234.jpg");
    EXPECT_EQ(KXUtils::createFileNameSuffix("y", 1, 2, 2), "y01-02.png");
    EXPECT_EQ(KXUtils::stringAddInt("game", 1, 3), "game001");
    std::string text = "coat";
    KXUtils::stringAddInt(text, 7, 3);
    EXPECT_EQ(text, "coat007");
    EXPECT_EQ(KXUtils::createFileList("f/", 3, 9, 2),
              (std::vector<std::string>{"f/09.png", "f/10.png", "f/11.png"}));
    std::string longPrefix(120, 'p');
    auto list = KXUtils::createFileList(longPrefix, 2, 1, 3);
    EXPECT_EQ(list[1], longPrefix + "002.png"); // long names are built whole
}

TEST(KXUtilsNames, SuffixesGoBeforeTheExtension) {
    EXPECT_EQ(KXUtils::addFileSuffix("button/menu.png", "opened"), "button/menu_opened.png");
    EXPECT_EQ(KXUtils::addFileSuffix("a/b.c/d.png", "x", 2), "a/b.c/d_x2.png");
    EXPECT_EQ(KXUtils::removeFileSuffix("button/menu_opened.png", "opened"), "button/menu.png");
    EXPECT_EQ(KXUtils::removeFileSuffix("button/menu.png", "opened"), "button/menu.png");
}

TEST(KXUtilsTexts, Rules) {
    EXPECT_FALSE(KXUtils::endWith("a.png.png", ".png")); // the first occurrence decides
    EXPECT_TRUE(KXUtils::endWith("a.png", ".png"));
    EXPECT_TRUE(KXUtils::startWith("Android 4", "Android"));
    EXPECT_FALSE(KXUtils::startWith("An", "Android"));
    std::string s = "a-b-c";
    EXPECT_TRUE(KXUtils::replace(s, "-", "+"));
    EXPECT_EQ(s, "a+b-c");
    KXUtils::replaceAll(s, "-", "+");
    EXPECT_EQ(s, "a+b+c");
    KXUtils::replaceAll(s, "+", "++"); // would never end: left alone
    EXPECT_EQ(s, "a+b+c");
    EXPECT_TRUE(KXUtils::equals("x", "x"));
    EXPECT_FALSE(KXUtils::equals("x", nullptr));
}

TEST(KXUtilsTexts, Split) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"a,b;c", {"a", "b", "c"}}, {"a,,;b", {"a", "b"}}, {",a", {"", "a"}}, {"a,", {"a"}}, {"", {}},
    };
    for (const auto& [text, expected] : cases) {
        std::vector<std::string> out;
        KXUtils::split(text, ",;", out);
        EXPECT_EQ(out, expected) << text;
    }
}

TEST(KXUtilsTexts, ParseIntString) {
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"1,2,30", {1, 2, 30}}, {"", {}}, {"7", {7}}, {"1,2,", {1, 2}}, {",5", {0}}, {"1,,2", {1, 0}}};
    for (const auto& [text, expected] : cases) {
        std::vector<int> out;
        KXUtils::parseIntString(text, out);
        EXPECT_EQ(out, expected) << text;
    }
}

TEST(KXUtilsTexts, ParsePositionLeavesValuesAloneUnlessWellFormed) {
    const struct {
        const char* text;
        float x, y;
    } cases[] = {{"", 9, 9},      {"{", 9, 9},   {"{}", 9, 9},
                 {"{1,2}", 1, 2}, {"1,2", 9, 9}, {"{3.5,-4}", 3.5f, -4}};
    for (const auto& c : cases) {
        float x = 9, y = 9;
        KXUtils::parsePositionCString(c.text, x, y);
        EXPECT_EQ(x, c.x) << c.text;
        EXPECT_EQ(y, c.y) << c.text;
    }
    float x = 9, y = 9;
    KXUtils::parsePositionCString(nullptr, x, y);
    EXPECT_EQ(x, 9);
}

TEST(KXUtilsTexts, ParseColor) {
    EXPECT_EQ(KXUtils::parseColorString("255|128|0"), (eng::Color3B{255, 128, 0}));
    EXPECT_EQ(KXUtils::parseColorString("255|128"), eng::Color3B::black());
}

TEST(KXUtilsPaths, Parts) {
    EXPECT_EQ(KXUtils::getFilePath("a/b/c.png"), "a/b/");
    EXPECT_EQ(KXUtils::getFilePath("c.png"), "");
    EXPECT_EQ(KXUtils::getFileName("a/b/c.png"), "c.png");
    EXPECT_EQ(KXUtils::getFileName("c.png"), "c.png");
    EXPECT_EQ(KXUtils::getFileNameNo("a/17.png"), 17);
    EXPECT_EQ(KXUtils::getFileNameNo("17.png"), -1);
    EXPECT_EQ(KXUtils::getFileNameNo("a/17"), -1);
}

TEST(KXUtilsGeometry, TwoPointRadianQuadrants) {
    const float pi = eng::PI;
    const struct {
        eng::Vec2 p, q;
        float plain, normal;
    } cases[] = {
        {{1, 1}, {0, 0}, pi / 4, pi / 4},
        {{0, 0}, {1, 1}, pi / 4, pi / 4 + pi},
        {{0, 0}, {-1, 1}, -pi / 4, -pi / 4 + 2 * pi},
        {{0, 0}, {1, -1}, -pi / 4, -pi / 4 + pi},
        {{0, 0}, {0, 5}, pi / 2, pi / 2 + pi},
        {{0, 0}, {5, 0}, 0, pi},
        {{0, 0}, {0, 0}, 0, pi},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(KXUtils::twoPointRadian(c.p, c.q), c.plain, 1e-5f) << c.q.x << "," << c.q.y;
        EXPECT_NEAR(KXUtils::twoPointRadianNormal(c.p, c.q), c.normal, 1e-5f) << c.q.x << "," << c.q.y;
    }
}

TEST(KXUtilsGeometry, SubDegreeAndRects) {
    const std::pair<std::pair<float, float>, float> cases[] = {
        {{10, 200}, 170}, {{0, 90}, 90}, {{90, 0}, 90}, {{350, 10}, 20}, {{10, 10}, 0}};
    for (auto [ab, expected] : cases)
        EXPECT_FLOAT_EQ(KXUtils::subDegree(ab.first, ab.second), expected);
    EXPECT_EQ(KXUtils::zoomRect({10, 10, 20, 40}, 0.5f), eng::Rect(15, 20, 10, 20));
}

TEST(KXUtilsGeometry, NodeHelpers) {
    eng::AutoreleasePool pool;
    eng::Node* parent = eng::Node::create();
    eng::Node* child = eng::Node::create();
    parent->addChild(child);
    parent->setPosition(100, 50);
    parent->setScale(2);
    child->setContentSize({10, 10});
    child->setPosition(5, 5);
    EXPECT_EQ(KXUtils::calculateAABBInWorld(child), eng::Rect(110, 60, 20, 20));
    KXUtils::setNodeAnchorPoint(child, {0.5f, 0.5f});
    EXPECT_EQ(child->getPosition(), eng::Vec2(10, 10));
    EXPECT_EQ(KXUtils::calculateAABBInWorld(child), eng::Rect(110, 60, 20, 20)); // nothing moved on screen
    EXPECT_TRUE(KXUtils::isVisibleInParent(child));
    parent->setVisible(false);
    EXPECT_FALSE(KXUtils::isVisibleInParent(child));
}

TEST(KXUtilsPixels, UnpremultiplyClampsAndSkipsTransparentPixels) {
    unsigned char pixels[] = {100, 20, 0, 50, 128, 128, 128, 255, 10, 10, 10, 0};
    KXUtils::unpremultiply(pixels, 3);
    EXPECT_EQ(pixels[0], 255); // clamped, not wrapped
    EXPECT_EQ(pixels[1], 102);
    EXPECT_EQ(pixels[4], 128);
    EXPECT_EQ(pixels[8], 10); // alpha 0 unchanged
}

TEST(KXUtilsRandom, RandomIntStaysInRange) {
    KXUtils::seedRandom(7);
    EXPECT_EQ(KXUtils::randomInt(0), 0);
    for (int i = 0; i < 1000; ++i) {
        int r = KXUtils::randomInt(3);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 3);
    }
}

} // namespace
