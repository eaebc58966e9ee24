#include "host/Script.h"
#include "host/Json.h"
#include "host/Options.h"

#include <gtest/gtest.h>

namespace {

using host::Json;

TEST(Script, ParsesCommandsCommentsAndQuotes) {
    std::string error;
    auto script = host::parseScript("# demo\n"
                                    "wait 0.5   # settle\n"
                                    "\n"
                                    "tap-node \"play button\"\n"
                                    "tap-picture \"ui/#1.png\"\n"
                                    "drag 10 20 300 400 0.25\n"
                                    "tap-tag -5\n"
                                    "echo hello   world\n"
                                    "screen 1080x1920",
                                    error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->size(), 7u);
    EXPECT_EQ((*script)[0].name, "wait");
    EXPECT_EQ((*script)[0].line, 2);
    EXPECT_DOUBLE_EQ((*script)[0].number(0), 0.5);
    EXPECT_EQ((*script)[1].args, std::vector<std::string>{"play button"});
    EXPECT_EQ((*script)[2].args, std::vector<std::string>{"ui/#1.png"});
    EXPECT_EQ((*script)[3].args.size(), 5u);
    EXPECT_EQ((*script)[5].args, std::vector<std::string>{"hello world"});
    EXPECT_EQ((*script)[6].line, 9);
}

TEST(Script, RejectsBadLinesWithTheirNumber) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"wait", "line 1: usage: wait SECONDS"},
        {"\nwait -1", "line 2: a duration cannot be negative"},
        {"tap 1", "line 1: usage: tap X Y"},
        {"tap x 1", "line 1: bad argument \"x\""},
        {"key home", "line 1: bad argument \"home\""},
        {"answer maybe", "line 1: bad argument \"maybe\""},
        {"screen 10x10", "line 1: bad argument \"10x10\""},
        {"date 2026-02-29", "line 1: bad argument \"2026-02-29\""},
        {"tap-item list 0", "line 1: items are numbered from 1"},
        {"tap-node \"open", "line 1: unterminated quote"},
        {"jump 3", "line 1: unknown command \"jump\""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(host::parseScript(c.text, error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
    }
}

TEST(Json, RoundTripsWhatTheDriverPrints) {
    Json o = Json::object();
    o.set("cmd", "dump").set("ok", true).set("x", 384).set("y", -0.25).set("none", nullptr);
    Json children = Json::array();
    children.push(Json::object().set("name", "a \"quoted\"\n\\name"));
    o.set("children", children);
    std::string text = o.dump();
    EXPECT_EQ(text, "{\"cmd\":\"dump\",\"ok\":true,\"x\":384,\"y\":-0.25,\"none\":null,"
                    "\"children\":[{\"name\":\"a \\\"quoted\\\"\\n\\\\name\"}]}");
    auto back = Json::parse(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, o);
    EXPECT_EQ((*back)["children"][0]["name"].asString(), "a \"quoted\"\n\\name");
    EXPECT_EQ(Json::parse(R"("\u00e9\u00C9")")->asString(), "\xC3\xA9\xC3\x89");
    // A backslash-u escape takes exactly four hex digits.
    for (const char* bad : {"", "{", "{\"a\":}", "[1,]", "tru", "{\"a\":1} x", R"("\u00zz")", R"("\u 12a")",
                            R"("\u-123")", R"("\u12")"})
        EXPECT_FALSE(Json::parse(bad)) << bad;
}

TEST(Options, ParsesTheCommandLine) {
    std::string error;
    auto o = host::parseOptions({"--headless", "--screen", "1080x1920", "--seed", "7", "--lang", "2",
                                 "--script", "-", "--device", "iPhone5", "--date", "2028-02-29"},
                                error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->screenWidth, 1080);
    EXPECT_EQ(o->screenHeight, 1920);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->language, 2);
    EXPECT_EQ(o->script, "-");
    EXPECT_EQ(o->device, "iPhone5");
    EXPECT_EQ(o->date, (host::CalendarDate{2028, 2, 29}));
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{{"--screen", "big"},
                                                                              {"--seed"},
                                                                              {"--seed", "-1"},
                                                                              {"--frobnicate"},
                                                                              {"--lang", "fr"},
                                                                              {"--date", "2026-13-01"},
                                                                              {"--date", "2100-02-29"},
                                                                              {"--date", "24.12.2026"}})
        EXPECT_FALSE(host::parseOptions(bad, error)) << bad[0];
    EXPECT_EQ(host::languageFromLocale("fr_FR.UTF-8"), 2);
    EXPECT_EQ(host::languageFromLocale("ar_EG"), 12);
    EXPECT_EQ(host::languageFromLocale("C"), 0);
}

} // namespace
