#include "host/HostBridge.h"
#include "host/Host.h"

#include "engine/image/Image.h"
#include "engine/platform/jni/JniRegistry.h"
#include "support/TestPaths.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <thread>

namespace {

namespace fs = std::filesystem;
using host::HostBridge;

// What the game's entry point receives, recorded with the thread it ran on.
struct Delivery {
    int tag;
    std::string value;
    int action;
    std::thread::id thread;
};
std::vector<Delivery> g_deliveries;

void incoming(JNIEnv* env, jclass, jint tag, jstring value, jint action) {
    const char* chars = env->GetStringUTFChars(value, nullptr);
    g_deliveries.push_back({tag, chars ? chars : "", action, std::this_thread::get_id()});
    env->ReleaseStringUTFChars(value, chars);
}

// The game's three calls, the way its KXUtils makes them.
void callVoid(const char* method, const char* signature, int code, const std::string& arg, int tag = 0) {
    JNIEnv* env = eng::JniRegistry::instance().env();
    jclass cls = env->FindClass("kx/utils/KXUtils");
    jmethodID id = cls ? env->GetStaticMethodID(cls, method, signature) : nullptr;
    if (!id) {
        env->ExceptionClear();
        env->DeleteLocalRef(cls);
        return;
    }
    jstring jarg = env->NewStringUTF(arg.c_str());
    if (std::string(method) == "cpp_actionvoid")
        env->CallStaticVoidMethod(cls, id, code, jarg);
    else
        env->CallStaticVoidMethod(cls, id, code, tag, jarg);
    env->DeleteLocalRef(jarg);
    env->DeleteLocalRef(cls);
}
void actionVoid(int code, const std::string& arg) {
    callVoid("cpp_actionvoid", "(ILjava/lang/String;)V", code, arg);
}
void actionCallback(int code, int tag, const std::string& arg) {
    callVoid("cpp_actionvoid_callback", "(IILjava/lang/String;)V", code, arg, tag);
}
std::string actionQuery(int code, const std::string& arg) {
    JNIEnv* env = eng::JniRegistry::instance().env();
    jclass cls = env->FindClass("kx/utils/KXUtils");
    jmethodID id =
        cls ? env->GetStaticMethodID(cls, "cpp_action_retstring", "(ILjava/lang/String;)Ljava/lang/String;")
            : nullptr;
    if (!id) {
        env->ExceptionClear();
        env->DeleteLocalRef(cls);
        return "";
    }
    jstring jarg = env->NewStringUTF(arg.c_str());
    jstring r = static_cast<jstring>(env->CallStaticObjectMethod(cls, id, code, jarg));
    const char* chars = env->GetStringUTFChars(r, nullptr);
    std::string out = chars ? chars : "";
    env->ReleaseStringUTFChars(r, chars);
    env->DeleteLocalRef(r);
    env->DeleteLocalRef(jarg);
    env->DeleteLocalRef(cls);
    return out;
}

class Bridge : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::path(test::outputDir()) / "bridge" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
        host::BridgeOptions o;
        o.albumRoot = (root / "Pictures" / "Frostella").string();
        o.tempFolder = (root / "cache" / "tmp").string();
        bridge = std::make_unique<HostBridge>(o);
        bridge->setIncomingCallback(&incoming);
        g_deliveries.clear();
    }
    void TearDown() override {
        bridge.reset();
        EXPECT_EQ(eng::JniRegistry::instance().localRefCount(), 0u);
    }
    fs::path root;
    std::unique_ptr<HostBridge> bridge;
};

TEST_F(Bridge, QueriesGetTheDesktopAnswers) {
    struct Case {
        int code;
        const char* arg;
        const char* answer;
    } cases[] = {{18, "", "1.0"}, {33, "", "Desktop"}, {36, "", "N"}, {57, "", "N"},
                 {79, "", "0"},   {102, "B", "{0,0}"}, {99, "x", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(actionQuery(c.code, c.arg), c.answer) << "code " << c.code;
    std::string tmp = actionQuery(40, "");
    EXPECT_EQ(tmp, (root / "cache" / "tmp").string() + "/");
    EXPECT_TRUE(fs::is_directory(tmp));
    auto calls = bridge->takeCalls();
    ASSERT_EQ(calls.size(), std::size(cases) + 1);
    EXPECT_EQ(calls[0].method, "cpp_action_retstring");
    EXPECT_EQ(calls[0].answer, "1.0");
}

TEST_F(Bridge, WithoutTheHostClassEveryCallIsANoOp) {
    bridge.reset();
    EXPECT_EQ(actionQuery(18, ""), "");
    actionVoid(1, "http://example.com");
    actionCallback(3, 107, "Sure?");
}

TEST_F(Bridge, AnswersArriveOnTheMainThreadOneTickLater) {
    actionCallback(3, 107, "Are you sure?");
    ASSERT_TRUE(bridge->openQuestion());
    EXPECT_EQ(bridge->openQuestion()->tag, 107);
    EXPECT_EQ(bridge->openQuestion()->message, "Are you sure?");
    bridge->tick();
    EXPECT_TRUE(g_deliveries.empty()); // a question waits for its answer
    bridge->answerQuestion(true);
    EXPECT_FALSE(bridge->openQuestion());
    EXPECT_TRUE(g_deliveries.empty()); // never from inside the answer
    std::thread worker([&] { bridge->post(112, "/tmp/camera.png", 30); });
    worker.join();
    EXPECT_TRUE(g_deliveries.empty());
    bridge->tick();
    ASSERT_EQ(g_deliveries.size(), 2u);
    EXPECT_EQ(g_deliveries[0].tag, 107);
    EXPECT_EQ(g_deliveries[0].value, "Yes");
    EXPECT_EQ(g_deliveries[0].action, 3);
    EXPECT_EQ(g_deliveries[1].value, "/tmp/camera.png");
    for (const auto& d : g_deliveries)
        EXPECT_EQ(d.thread, std::this_thread::get_id());
    bridge->tick();
    EXPECT_EQ(g_deliveries.size(), 2u);
}

TEST_F(Bridge, AnAnswerGivenBeforeTheQuestionAnswersTheNextOne) {
    bridge->answerQuestion(false);
    actionCallback(3, 106, "Reset|Start over?");
    EXPECT_FALSE(bridge->openQuestion());
    bridge->tick();
    ASSERT_EQ(g_deliveries.size(), 1u);
    EXPECT_EQ(g_deliveries[0].tag, 106);
    EXPECT_EQ(g_deliveries[0].value, "No");
}

TEST_F(Bridge, APresenterSeesTheQuestionWithItsTitle) {
    std::vector<host::Question> shown;
    bridge->setQuestionPresenter([&](const host::Question& q) { shown.push_back(q); });
    actionCallback(3, 107, "Home|Are you sure?");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Home");
    EXPECT_EQ(shown[0].message, "Are you sure?");
}

TEST_F(Bridge, AlbumFolderIsCreatedOnDemandAndNamesCannotEscapeIt) {
    fs::path album = root / "Pictures" / "Frostella";
    EXPECT_FALSE(fs::exists(album));
    EXPECT_EQ(actionQuery(5, "Frostella2"), (album / "Frostella2").string());
    EXPECT_TRUE(fs::is_directory(album / "Frostella2"));
    const char* escapes[] = {"..", "../..", "a/../../b", "/etc", "x/y", "..\\up", "."};
    for (const char* name : escapes) {
        std::string folder = actionQuery(5, name);
        EXPECT_EQ(folder, album.string()) << name;
    }
    EXPECT_EQ(actionQuery(5, ""), album.string());
    // Nothing was created outside the album root.
    std::set<fs::path> made;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        made.insert(entry.path());
    EXPECT_EQ(made, (std::set<fs::path>{root / "Pictures", album, album / "Frostella2"}));
}

TEST_F(Bridge, FolderListingGivesMatchingFileNamesSorted) {
    fs::path folder = bridge->albumFolder("list");
    for (const char* n : {"b.png", "a.png", ".hidden.png", "c.jpg"})
        std::ofstream(folder / n) << "x";
    fs::create_directories(folder / "d.png");
    EXPECT_EQ(actionQuery(28, folder.string() + "|.png"), "a.png|b.png|");
    EXPECT_EQ(actionQuery(28, folder.string() + "|"), "a.png|b.png|c.jpg|");
    EXPECT_EQ(actionQuery(28, (root / "missing").string() + "|.png"), "");
}

TEST_F(Bridge, FireAndForgetCodesAreOnlyRecorded) {
    actionVoid(1, "http://example.com");
    actionVoid(43, "parentControl,show");
    actionCallback(7, -1, "Success!|Saved.");
    bridge->tick();
    EXPECT_TRUE(g_deliveries.empty());
    auto calls = bridge->takeCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].code, 1);
    EXPECT_EQ(calls[1].argument, "parentControl,show");
    EXPECT_EQ(calls[2].tag, -1);
    EXPECT_TRUE(bridge->takeCalls().empty());
}

} // namespace

namespace {

// A w x h picture of one colour, with an opaque square of another in its lower half.
void writePicture(const std::string& path, int w, int h, std::array<uint8_t, 4> fill,
                  std::array<uint8_t, 4> square) {
    std::vector<uint8_t> px(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool in = x >= w / 4 && x < w * 3 / 4 && y >= h / 2;
            const auto& c = in ? square : fill;
            std::copy(c.begin(), c.end(), px.begin() + (std::size_t(y) * w + x) * 4);
        }
    eng::RefPtr<eng::Image> image(eng::Image::create());
    ASSERT_TRUE(image->initWithRawRGBA(px.data(), w, h, false));
    ASSERT_TRUE(image->saveToFile(path));
}

} // namespace

TEST_F(Bridge, TheCameraAnswersWithTheCoupleOverItsViewInsideTheTemporaryFolder) {
    const std::string tmp = bridge->temporaryFolder();
    ASSERT_FALSE(tmp.empty());
    const std::string view = (root / "view.png").string();
    writePicture(view, 40, 60, {20, 40, 200, 255}, {20, 40, 200, 255});
    bridge.reset();
    host::BridgeOptions o;
    o.albumRoot = (root / "Pictures" / "Frostella").string();
    o.tempFolder = tmp;
    o.cameraPicture = view;
    o.winterBackdrop = (root / "missing.png").string();
    bridge = std::make_unique<HostBridge>(o);
    bridge->setIncomingCallback(&incoming);

    // The couple: transparent but for a red square standing at the bottom.
    writePicture(tmp + "screenshot.png", 20, 30, {0, 0, 0, 0}, {220, 30, 30, 255});
    writePicture((root / "outside.png").string(), 20, 30, {0, 0, 0, 0}, {220, 30, 30, 255});
    struct Case {
        std::string couple;
        bool answered;
    } cases[] = {{tmp + "screenshot.png", true},
                 {(root / "outside.png").string(), false},
                 {tmp + "../../outside.png", false},
                 {tmp + "nothing.png", false},
                 {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.couple);
        g_deliveries.clear();
        actionCallback(30, 112, c.couple + "|1|1|1|1|1|");
        bridge->tick();
        ASSERT_EQ(g_deliveries.size(), 1u);
        EXPECT_EQ(g_deliveries[0].tag, 112);
        EXPECT_EQ(g_deliveries[0].action, 30);
        const std::string answer = g_deliveries[0].value;
        if (!c.answered) {
            EXPECT_EQ(answer, "");
            continue;
        }
        ASSERT_EQ(answer.rfind(tmp, 0), 0u) << answer;
        auto picture = eng::Image::decodeFile(answer);
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->width, 40);
        ASSERT_EQ(picture->height, 60);
        auto at = [&](int x, int y) { return &picture->pixels[(std::size_t(y) * 40 + x) * 4]; };
        // JPEG: near the colours, not exact.
        EXPECT_NEAR(at(20, 50)[0], 220, 24) << "the couple in front";
        EXPECT_NEAR(at(20, 50)[2], 30, 24);
        EXPECT_NEAR(at(20, 10)[2], 200, 24) << "the view behind";
        EXPECT_NEAR(at(20, 10)[0], 20, 24);
    }
}

namespace {

TEST(ShaderCache, GoesIntoTheGamesCacheFolderUnlessTheUserChoseOne) {
    struct Case {
        const char* what;
        const char* xdgCache;   // null: unset
        const char* mesaCache;  // null: unset
        std::string afterwards; // MESA_SHADER_CACHE_DIR after the call, "" for unset
    };
    const std::string home = test::outputDir() + "/shader-cache-home";
    const Case cases[] = {
        {"nothing set: the game's own folder, not ~/.cache/mesa_shader_cache", nullptr, nullptr,
         home + "/.cache/frostella/mesa_shader_cache"},
        {"the user's cache folder is Mesa's own choice", "/somewhere/cache", nullptr, ""},
        {"an explicit folder is kept", nullptr, "/my/shaders", "/my/shaders"},
    };
    auto saved = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto savedHome = saved("HOME"), savedXdg = saved("XDG_CACHE_HOME"),
               savedMesa = saved("MESA_SHADER_CACHE_DIR");
    auto put = [](const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put("HOME", home.c_str());
        put("XDG_CACHE_HOME", c.xdgCache);
        put("MESA_SHADER_CACHE_DIR", c.mesaCache);
        host::keepShaderCacheInGameFolder();
        const char* now = std::getenv("MESA_SHADER_CACHE_DIR");
        EXPECT_EQ(now ? std::string(now) : std::string(), c.afterwards);
    }
    put("HOME", savedHome ? savedHome->c_str() : nullptr);
    put("XDG_CACHE_HOME", savedXdg ? savedXdg->c_str() : nullptr);
    put("MESA_SHADER_CACHE_DIR", savedMesa ? savedMesa->c_str() : nullptr);
}

} // namespace
