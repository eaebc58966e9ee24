#include "spine/SkeletonJson.h"
#include "Fixtures.h"
#include "spine/Json.h"
#include "spine/Skeleton.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

namespace {

// Captures log lines while alive.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        eng::forgetContentWarnings(); // files reported by earlier cases are reported again
        eng::setLogSink(
            [this](eng::LogLevel, const std::string&, const std::string& m) { lines.push_back(m); });
    }
    ~LogCapture() { eng::setLogSink({}); }
    bool contains(const std::string& s) const {
        for (const auto& l : lines)
            if (l.find(s) != std::string::npos) return true;
        return false;
    }
};

std::shared_ptr<spine::SkeletonData> load(const std::string& json) {
    spine::SkeletonJson reader(fixtures::atlas());
    return reader.readData(json, "case.json");
}

TEST(Json, ParsesValuesAndRejectsMalformedText) {
    spine::JsonError err;
    spine::JsonValue v =
        spine::parseJson(R"( {"a": [1, -2.5e1, true, null, "x\u00e9\ud83d\ude00\n"], "b": {}} )", err);
    ASSERT_TRUE(err.message.empty()) << err.message;
    ASSERT_TRUE(v.get("a"));
    const auto& a = v.get("a")->items();
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a[1].number(), -25);
    EXPECT_TRUE(a[2].boolean());
    EXPECT_TRUE(a[3].isNull());
    EXPECT_EQ(a[4].string(), "x\xc3\xa9\xf0\x9f\x98\x80\n");
    EXPECT_TRUE(v.get("b")->isObject());

    for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "[1 2]", "\"abc", "tru", "01x", "-", "1.", "[1] 2",
                            "\"\\ud800\"", "\"\\u12\"", "\"\\u00g1\"", "{\"a\":1,}", "\"a\nb\""}) {
        spine::parseJson(bad, err);
        EXPECT_FALSE(err.message.empty()) << bad;
    }
    // Out-of-range numbers clamp rather than overflow.
    v = spine::parseJson(R"({"big": 1e400, "neg": -1e400, "int": 1e300})", err);
    ASSERT_TRUE(err.message.empty());
    EXPECT_EQ(v.getFloat("big", 0), std::numeric_limits<float>::max());
    EXPECT_EQ(v.getFloat("neg", 0), -std::numeric_limits<float>::max());
    EXPECT_EQ(v.getInt("int", 0), std::numeric_limits<int>::max());
}

TEST(Json, RefusesNestingDeeperThan64) {
    spine::JsonError err;
    std::string ok = std::string(64, '[') + std::string(64, ']');
    spine::parseJson(ok, err);
    EXPECT_TRUE(err.message.empty());
    std::string deep = std::string(65, '[') + std::string(65, ']');
    spine::parseJson(deep, err);
    EXPECT_NE(err.message.find("64"), std::string::npos);
    std::string huge(100000, '{');
    spine::parseJson(huge, err); // refused long before the stack would be
    EXPECT_FALSE(err.message.empty());
    EXPECT_FALSE(load("{\"bones\": " + deep + "}"));
}

TEST(SkeletonJson, FailsCleanly) {
    {
        LogCapture log;
        spine::SkeletonJson reader(fixtures::atlas());
        EXPECT_FALSE(reader.readFile("/nonexistent/hero.json"));
        EXPECT_TRUE(log.contains("/nonexistent/hero.json"));
        EXPECT_FALSE(reader.readData("{\"bones\": [", "broken.json"));
        EXPECT_TRUE(log.contains("broken.json: malformed JSON"));
        EXPECT_FALSE(reader.readData("[]", "array.json"));
    }
    LogCapture log;
    EXPECT_FALSE(load(R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "ghost"}]})"));
    EXPECT_TRUE(log.contains("parent ghost not found"));
    // Children must follow their parents.
    EXPECT_FALSE(load(R"({"bones": [{"name": "arm", "parent": "root"}, {"name": "root"}]})"));
    EXPECT_FALSE(load(R"({"bones": [{"x": 1}]})"));
}

TEST(SkeletonJson, SkipsBadElements) {
    LogCapture log;
    auto data = load(R"({
      "bones": [{"name": "root"}, {"name": "root"}],
      "slots": [{"name": "s", "bone": "root", "attachment": "a"}, {"name": "lost", "bone": "ghost"},
                {"name": "c", "bone": "root", "color": "zz"}],
      "skins": {"default": {"s": {"a": {"width": 4, "height": 4, "name": "body"},
                                  "missing": {"name": "noSuchRegion"},
                                  "m": {"type": "mesh"}, "bb": {"type": "boundingbox"}},
                            "ghostSlot": {"x": {}}}},
      "ik": [{"name": "k"}],
      "animations": {"a": {
        "bones": {"ghost": {"rotate": [{"time": 0, "angle": 1}]},
                  "root": {"rotate": [{"time": -1, "angle": 5}, {"time": 2, "angle": 9}, {"time": 1, "angle": 3}],
                           "translatex": []}},
        "slots": {"ghost": {"color": []}, "s": {"color": [{"time": 0, "color": "bad"}]}},
        "events": [{"time": 0, "name": "undeclared"}],
        "drawOrder": [{"time": 0, "offsets": [{"slot": "s", "offset": 99999999}]},
                      {"time": 1, "offsets": [{"slot": "s", "offset": -5}]}],
        "deform": {}
      }}})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->bones.size(), 1u);
    ASSERT_EQ(data->slots.size(), 2u);
    EXPECT_FLOAT_EQ(data->slots[1].color.r, 1); // bad colour keeps the default
    EXPECT_TRUE(data->defaultSkin->getAttachment(0, "a"));
    EXPECT_FALSE(data->defaultSkin->getAttachment(0, "missing"));
    EXPECT_FALSE(data->defaultSkin->getAttachment(0, "m"));
    const spine::Animation* a = data->findAnimation("a");
    ASSERT_TRUE(a);
    ASSERT_EQ(a->timelines().size(), 1u); // only the root rotation survives
    EXPECT_FLOAT_EQ(a->duration(), 2);
    spine::Skeleton sk(data);
    a->apply(sk, 1.5f, false);
    EXPECT_FLOAT_EQ(sk.bones()[0].rotation, 6); // keys were sorted: 3 at 1 s, 9 at 2 s
    for (const char* expected : {"unknown bone \"ghost\"", "region noSuchRegion not found", "type mesh",
                                 "ik constraints", "unknown bone ghost", "unknown slot ghost",
                                 "unknown event", "draw-order", "deform timelines", "translatex"})
        EXPECT_TRUE(log.contains(expected)) << expected;
}

TEST(SkeletonJson, ReadsTheArraySkinLayoutAndNewerFields) {
    auto data = load(R"({
      "skeleton": {"spine": "4.0.64"},
      "bones": [{"name": "root"}, {"name": "b", "parent": "root", "inherit": "onlyTranslation", "rotation": 30}],
      "slots": [{"name": "glass/s01", "bone": "b", "attachment": "arm", "blend": "screen"}],
      "skins": [{"name": "default", "attachments": {"glass/s01": {"arm": {"width": 20, "height": 10}}}},
                {"name": "Lucy", "attachments": {}}],
      "animations": {"spin": {"bones": {"root": {"rotate": [
          {"value": 0, "curve": [0.3333333, 0, 0.6666667, 0]}, {"time": 1, "value": 100}]}}}}
    })");
    ASSERT_TRUE(data);
    ASSERT_TRUE(data->findSkin("Lucy"));
    ASSERT_TRUE(data->defaultSkin);
    EXPECT_EQ(data->slots[0].blendMode, spine::BlendMode::Screen);
    spine::Skeleton sk(data);
    ASSERT_TRUE(sk.findSlot("glass/s01")->attachment);
    // Curve handles in (time, value) space: (1/3, 0) and (2/3, 0) normalise to the same ease-in.
    data->findAnimation("spin")->apply(sk, 0.5f, false);
    EXPECT_NEAR(sk.bones()[0].rotation, 12.5f, 1e-3);
    // onlyTranslation: the root's rotation does not reach the child.
    sk.updateWorldTransform();
    EXPECT_NEAR(sk.bones()[1].worldRotationX(), 30, 1e-3);
}

TEST(SkeletonJson, ScaleAppliesToLengths) {
    spine::SkeletonJson reader(fixtures::atlas());
    reader.setScale(2);
    auto data = reader.readData(fixtures::SKELETON);
    ASSERT_TRUE(data);
    EXPECT_FLOAT_EQ(data->bones[1].x, 20);
    EXPECT_FLOAT_EQ(data->bones[1].length, 40);
}

} // namespace
