#include "kx/utils/Json.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace {

struct Doc {
    explicit Doc(const std::string& text) : root(qz::Json_create(text.data(), text.size())) {}
    ~Doc() { qz::Json_dispose(root); }
    qz::Json* root;
};

TEST(QzJson, MemberLookupIgnoresCaseAndTheFirstMatchWins) {
    Doc doc(R"({"ClassName":"Panel","classname":"Button","Options":{"X":1.5,"width":"wide"}})");
    ASSERT_NE(doc.root, nullptr);
    EXPECT_EQ(qz::Json_getSize(doc.root), 3);
    EXPECT_STREQ(qz::Json_getString(doc.root, "classname", ""), "Panel");
    EXPECT_STREQ(qz::Json_getString(doc.root, "CLASSNAME", ""), "Panel");
    qz::Json* options = qz::Json_getItem(doc.root, "options");
    ASSERT_NE(options, nullptr);
    EXPECT_FLOAT_EQ(qz::Json_getFloat(options, "x", 0), 1.5f);
    EXPECT_STREQ(qz::Json_getString(options, "missing", "fallback"), "fallback");
    EXPECT_EQ(qz::Json_getItem(options, "widt"), nullptr);   // prefixes do not match
    EXPECT_EQ(qz::Json_getItem(options, "widths"), nullptr); // nor do longer names
    EXPECT_EQ(qz::Json_getItemAt(doc.root, 1)->name, std::string("classname"));
    EXPECT_EQ(qz::Json_getItemAt(doc.root, 3), nullptr);
    EXPECT_EQ(qz::Json_getItemAt(doc.root, -1), nullptr);
}

TEST(QzJson, ScalarReadsFollowTheReaderRules) {
    Doc doc(R"({"t":true,"f":false,"one":1,"s":"true","n":null,"neg":-2.75,"e":1.5e3,"big":1e20,
                "small":-9999999999,"frac":0.1})");
    ASSERT_NE(doc.root, nullptr);
    struct Case {
        const char* name;
        bool boolean;
        int integer;
        float real;
    };
    const Case cases[] = {
        {"t", true, 1, 1.0f},
        {"f", false, 0, 0.0f},
        {"one", false, 1, 1.0f}, // only the literal true reads as true
        {"s", false, 0, 0.0f},
        {"n", false, 0, 0.0f},
        {"neg", false, -2, -2.75f},
        {"e", false, 1500, 1500.0f},
        {"big", false, INT_MAX, 1e20f}, // saturated, never undefined
        {"small", false, INT_MIN, -9999999999.0f},
        {"frac", false, 0, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(qz::Json_getBool(doc.root, c.name, true), c.boolean);
        EXPECT_EQ(qz::Json_getInt(doc.root, c.name, 77), c.integer);
        EXPECT_FLOAT_EQ(qz::Json_getFloat(doc.root, c.name, 77), c.real);
    }
    EXPECT_TRUE(qz::Json_getBool(doc.root, "absent", true));
    EXPECT_EQ(qz::Json_getInt(doc.root, "absent", 42), 42);
}

TEST(QzJson, StringsAreDecoded) {
    Doc doc(R"(["a\"b\\c\/d\n", "\u00e9\u20ac", "\ud83d\ude00", "\ud800x", "caf\u00E9", "\u0000end"])");
    ASSERT_NE(doc.root, nullptr);
    EXPECT_STREQ(qz::Json_getItemAt(doc.root, 0)->valueString, "a\"b\\c/d\n");
    EXPECT_STREQ(qz::Json_getItemAt(doc.root, 1)->valueString, "\xC3\xA9\xE2\x82\xAC");
    EXPECT_STREQ(qz::Json_getItemAt(doc.root, 2)->valueString, "\xF0\x9F\x98\x80");
    EXPECT_STREQ(qz::Json_getItemAt(doc.root, 3)->valueString, "\xEF\xBF\xBDx"); // lone surrogate replaced
    EXPECT_STREQ(qz::Json_getItemAt(doc.root, 5)->valueString, "\xEF\xBF\xBD"
                                                               "end"); // no early NUL
}

TEST(QzJson, MalformedTextIsRefusedWithAPosition) {
    struct Case {
        std::string text;
        long offset;
    };
    const Case cases[] = {
        {"", 0},
        {"{", 1},
        {"{\"a\":1,}", 7},
        {"[1 2]", 3},
        {"{\"a\" 1}", 5},
        {"\"open", 5},
        {"tru", 0},
        {"[1.]", 3},
        {"[1e]", 3},
        {"[-]", 2},
        {"{} x", 3},
        {"[\"bad\\q\"]", 6},
        {"[\"\\u00g1\"]", 4},
        {"[\"\\ud800\\u00g1\"]", 10},
        {std::string("[\"a\0b\"]", 7), 3},
        // Each container must be closed by its own bracket.
        {"[1}", 2},
        {"{\"a\":1]", 6},
        {"{\"a\":[1}}", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(qz::Json_create(c.text.data(), c.text.size()), nullptr);
        EXPECT_EQ(qz::Json_getErrorOffset(), c.offset);
        EXPECT_NE(std::string(qz::Json_getError()), "");
    }
    Doc ok("{}");
    EXPECT_NE(ok.root, nullptr);
    EXPECT_EQ(qz::Json_getErrorOffset(), -1);
    EXPECT_STREQ(qz::Json_getError(), "");
}

TEST(QzJson, NestingIsLimitedTo64Levels) {
    auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    Doc deep(nested(64));
    EXPECT_NE(deep.root, nullptr);
    Doc tooDeep(nested(65));
    EXPECT_EQ(tooDeep.root, nullptr);
    EXPECT_EQ(qz::Json_getErrorOffset(), 64);
    Doc huge(nested(100000)); // no stack exhaustion
    EXPECT_EQ(huge.root, nullptr);
}

TEST(QzJson, InvalidUtf8BytesArePassedThrough) {
    Doc doc("{\"k\":\"\xff\xfe\xc3\"}");
    ASSERT_NE(doc.root, nullptr);
    EXPECT_STREQ(qz::Json_getString(doc.root, "k", ""), "\xff\xfe\xc3");
}

int g_allocations = 0;
int g_frees = 0;
void* countingMalloc(std::size_t n) {
    ++g_allocations;
    return std::malloc(n);
}
void countingFree(void* p) {
    ++g_frees;
    std::free(p);
}

TEST(QzJson, TheAllocatorIsReplaceableAndDisposeFreesEverything) {
    qz::_setMalloc(countingMalloc);
    qz::_setFree(countingFree);
    std::string text = "[";
    for (int i = 0; i < 5000; ++i)
        text += "{\"name\":\"n" + std::to_string(i) + "\",\"v\":" + std::to_string(i) + "},";
    text += "0]";
    qz::Json* root = qz::Json_create(text.c_str());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(qz::Json_getSize(root), 5001);
    EXPECT_LT(g_allocations, 40); // nodes come from blocks, not one allocation each
    qz::Json_dispose(root);
    EXPECT_EQ(g_allocations, g_frees);
    EXPECT_EQ(qz::Json_create("[1,"), nullptr); // a failed parse frees what it took too
    EXPECT_EQ(g_allocations, g_frees);
    qz::_setMalloc(nullptr);
    qz::_setFree(nullptr);
}

} // namespace
