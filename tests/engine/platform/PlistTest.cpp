#include "engine/platform/Plist.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

using eng::PlistValue;
using Type = eng::PlistValue::Type;

std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">" +
           body + "</plist>\n";
}

std::vector<std::string> keysOf(const PlistValue& dict) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : dict.entries())
        keys.push_back(k);
    return keys;
}

struct LogCapture {
    LogCapture() {
        eng::setLogSink(
            [this](eng::LogLevel, const std::string&, const std::string& m) { lines.push_back(m); });
    }
    ~LogCapture() { eng::setLogSink({}); }
    std::vector<std::string> lines;
};

TEST(Plist, DictionaryKeysKeepDocumentOrder) {
    auto v =
        eng::plist::parse(wrap("<dict><key>z</key><integer>1</integer><key>a</key><string>x</string>"
                               "<key>m</key><dict><key>y</key><true/><key>b</key><false/></dict></dict>"));
    ASSERT_TRUE(v);
    EXPECT_EQ(keysOf(*v), (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(keysOf((*v)["m"]), (std::vector<std::string>{"y", "b"}));
}

TEST(Plist, ScalarsReadAsTextAndAsNumbersOrBools) {
    auto v = eng::plist::parse(wrap(R"(<dict>
        <key>index</key><integer>12</integer>
        <key>negative</key><integer> -3 </integer>
        <key>scale</key><real>0.75</real>
        <key>exponent</key><real>1e3</real>
        <key>visible</key><true/>
        <key>hidden</key><false/>
        <key>position</key><string>{10.5,-20}</string>
        <key>numberText</key><string>42</string>
        <key>yes</key><string>YES</string>
        <key>when</key><date>2026-12-23T04:00:00Z</date>
        <key>huge</key><integer>99999999999</integer>
        <key>notNumber</key><integer>twelve</integer>
        <key>escaped</key><string>a &lt;b&gt; &amp; <![CDATA[<c>]]></string>
        <key>empty</key><string/>
    </dict>)"));
    ASSERT_TRUE(v);
    struct Case {
        const char* key;
        Type type;
        std::string text;
        int asInt;
        float asFloat;
        bool asBool;
    };
    const Case cases[] = {
        {"index", Type::Integer, "12", 12, 12.f, true},
        {"negative", Type::Integer, "-3", -3, -3.f, true},
        {"scale", Type::Real, "0.75", 0, 0.75f, true},
        {"exponent", Type::Real, "1e3", 1000, 1000.f, true},
        {"visible", Type::Bool, "true", 1, 1.f, true},
        {"hidden", Type::Bool, "false", 0, 0.f, false},
        {"position", Type::String, "{10.5,-20}", -7, -7.f, false}, // not a number: the defaults
        {"numberText", Type::String, "42", 42, 42.f, true},
        {"yes", Type::String, "YES", -7, -7.f, true},
        {"when", Type::Date, "2026-12-23T04:00:00Z", -7, -7.f, false},
        {"huge", Type::Integer, "99999999999", -7, 99999999999.f, true}, // beyond int: the default
        {"notNumber", Type::Integer, "twelve", -7, -7.f, false},
        {"escaped", Type::String, "a <b> & <c>", -7, -7.f, false},
        {"empty", Type::String, "", -7, -7.f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const PlistValue* value = v->find(c.key);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->type(), c.type);
        EXPECT_EQ(value->asString("?"), c.text);
        EXPECT_EQ(value->asInt(-7), c.asInt);
        EXPECT_FLOAT_EQ(value->asFloat(-7.f), c.asFloat);
        EXPECT_EQ(value->asBool(false), c.asBool);
    }
    EXPECT_EQ(v->find("missing"), nullptr);
    EXPECT_EQ((*v)["missing"]["deeper"].asInt(5), 5); // chained lookups on missing keys are safe
    EXPECT_EQ((*v)["index"].asString(), "12");
}

TEST(Plist, ArraysDataAndASpriteSheet) {
    auto v = eng::plist::parse(wrap(R"(<dict>
      <key>frames</key><dict>
        <key>spa/b.png</key><dict>
          <key>frame</key><string>{{2,4},{30,40}}</string>
          <key>offset</key><string>{0,-1}</string>
          <key>rotated</key><true/>
          <key>sourceSize</key><string>{32,44}</string>
        </dict>
        <key>spa/a.png</key><dict><key>frame</key><string>{{0,0},{1,1}}</string></dict>
      </dict>
      <key>list</key><array><integer>1</integer><string>two</string><array/><dict/></array>
      <key>blob</key><data>
        SGVs
        bG8=
      </data>
    </dict>)"));
    ASSERT_TRUE(v);
    const PlistValue& frames = (*v)["frames"];
    EXPECT_EQ(keysOf(frames), (std::vector<std::string>{"spa/b.png", "spa/a.png"}));
    const PlistValue& b = frames["spa/b.png"];
    EXPECT_EQ(eng::plist::parseRect(b["frame"].asString()), eng::Rect(2, 4, 30, 40));
    EXPECT_EQ(eng::plist::parsePoint(b["offset"].asString()), eng::Vec2(0, -1));
    EXPECT_EQ(eng::plist::parseSize(b["sourceSize"].asString()), eng::Size(32, 44));
    EXPECT_TRUE(b["rotated"].asBool());
    const PlistValue& list = (*v)["list"];
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].asInt(), 1);
    EXPECT_EQ(list[1].asString(), "two");
    EXPECT_TRUE(list[2].isArray());
    EXPECT_TRUE(list[3].isDict());
    EXPECT_TRUE(list[9].isNull());
    const auto& blob = (*v)["blob"].bytes();
    EXPECT_EQ(std::string(blob.begin(), blob.end()), "Hello");
}

TEST(Plist, OddStructureInsideValidXmlIsSkippedWithALogLine) {
    LogCapture log;
    auto v = eng::plist::parse(wrap("<dict><!-- note --><key>a</key><integer>1</integer>"
                                    "<key>lonely</key>"
                                    "<key>b</key><string>x</string>"
                                    "<key>a</key><integer>2</integer>"
                                    "<string>no key</string>"
                                    "<key>c</key><mystery>?</mystery>"
                                    "<key>d</key><data>not*base64</data></dict>"));
    ASSERT_TRUE(v);
    EXPECT_EQ(keysOf(*v), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ((*v)["a"].asInt(), 2) << "a repeated key replaces the value in its first place";
    EXPECT_TRUE((*v)["c"].isNull());
    EXPECT_TRUE((*v)["d"].bytes().empty());
    EXPECT_GE(log.lines.size(), 4u);
}

std::string nested(int levels) {
    std::string s;
    for (int i = 0; i < levels; ++i)
        s += "<array>";
    for (int i = 0; i < levels; ++i)
        s += "</array>";
    return wrap(s);
}

TEST(Plist, MalformedOrTooDeepDocumentsAreRefused) {
    struct Case {
        const char* name;
        std::string xml;
        bool accepted;
    };
    const Case cases[] = {
        {"64 levels", nested(eng::plist::kMaxDepth), true},
        {"65 levels", nested(eng::plist::kMaxDepth + 1), false},
        {"10000 levels", nested(10000), false},
        {"empty", "", false},
        {"not XML", "{\"json\": true}", false},
        {"unclosed", wrap("<dict><key>a</key><string>x</dict>"), false},
        {"cut", wrap("<dict><key>a</key>").substr(0, 60), false},
        {"plist without a value", wrap(""), false},
        {"bare dict root", "<dict><key>a</key><integer>3</integer></dict>", true},
        {"undefined entity", wrap("<string>&bogus;</string>"), true}, // left as text, no expansion
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        auto v = eng::plist::parse(c.xml);
        EXPECT_EQ(v.has_value(), c.accepted);
        if (!c.accepted) {
            EXPECT_FALSE(log.lines.empty());
        }
    }
}

TEST(Plist, GeometryStrings) {
    using eng::plist::parsePoint;
    using eng::plist::parseRect;
    struct Case {
        const char* text;
        std::optional<eng::Vec2> point;
        std::optional<eng::Rect> rect;
    };
    const Case cases[] = {
        {"{1,2}", eng::Vec2(1, 2), std::nullopt},
        {" { 1.5 , -2e1 } ", eng::Vec2(1.5f, -20), std::nullopt},
        {"{+3,4}", eng::Vec2(3, 4), std::nullopt},
        {"{{1,2},{3,4}}", std::nullopt, eng::Rect(1, 2, 3, 4)},
        {"{ {0, 0}, {484, 653} }", std::nullopt, eng::Rect(0, 0, 484, 653)},
        {"{1,2,3}", std::nullopt, std::nullopt},
        {"{1}", std::nullopt, std::nullopt},
        {"1,2", std::nullopt, std::nullopt},
        {"{a,2}", std::nullopt, std::nullopt},
        {"{1,2}}", std::nullopt, std::nullopt},
        {"{{1,2},{3,4},{5,6}}", std::nullopt, std::nullopt},
        {"{nan,1}", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parsePoint(c.text), c.point);
        EXPECT_EQ(parseRect(c.text), c.rect);
    }
}

TEST(Plist, LoadsThroughFileUtils) {
    const std::string path =
        std::filesystem::temp_directory_path() / ("frostella-plist-" + std::to_string(getpid()));
    std::ofstream(path) << wrap("<dict><key>maxParticles</key><integer>250</integer></dict>");
    auto v = eng::plist::load(path);
    std::remove(path.c_str());
    ASSERT_TRUE(v);
    EXPECT_EQ((*v)["maxParticles"].asInt(), 250);
    LogCapture log;
    EXPECT_FALSE(eng::plist::load(path));
    EXPECT_FALSE(log.lines.empty());
}

} // namespace
