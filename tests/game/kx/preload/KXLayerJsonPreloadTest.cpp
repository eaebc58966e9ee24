// The background preloader: what a layout document and an atlas need, the order results are handled in,
// callbacks on the main thread, pictures kept until the callback, skeletons built without touching a
// texture off the main thread, and the worker's wake-up under a stress of single requests.
//
// No GL context here (textures keep their bookkeeping without one), so the executable also runs under
// ThreadSanitizer without Mesa in the way.
#include "kx/layout/KXLayerJsonPreload.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "kx/skeleton/KXSkeletonDataCache.h"
#include "kx/skeleton/KXSlotTextures.h"
#include "spine/AtlasTextureLoader.h"
#include "support/DirectorTest.h"
#include "support/GLTestContext.h"
#include "support/GameTestSetup.h"
#include "support/TestPaths.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// The path is built once and reused. SetUp adds this folder as a search path, which is why the
// tests can name files relative to it, such as pl/a.png.
std::string folder() {
    static const std::string dir = test::outputDir() + "/preload-content";
    return dir;
}

// Binary mode keeps each newline as a single byte on every platform, so the atlas texts reach the
// parser exactly as they are spelled here. Missing parent folders are created first, because
// opening an ofstream does not create them.
void writeText(const std::string& name, const std::string& text) {
    const std::string path = folder() + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void writePicture(const std::string& name, int w, int h) {
    const std::string path = folder() + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    test::writePng(test::Pixels::filled(w, h, {200, 100, 50, 255}), path);
}

// A one-slot skeleton whose region "body" is 40 x 60 on page `page`.
std::string skeletonJson() {
    // The attachment name "body" has to match the region name in atlasText, since that is how the
    // skin finds its picture. Both give the size as 40 x 60.
    return R"({"skeleton": {"spine": "3.8.99"}, "bones": [{"name": "root"}],
               "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
               "skins": {"default": {"body": {"body": {"width": 40, "height": 60}}}},
               "animations": {"idle": {}}})";
}
std::string atlasText(const std::string& page, bool leadingEmptyLine) {
    // The page has no size line, so its width and height can only come from the picture once that
    // is loaded. The region is larger than the 16 x 16 pictures, which makes its texture
    // coordinates depend visibly on the page size used.
    return std::string(leadingEmptyLine ? "\n" : "") + page +
           "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\nbody\n  rotate: false\n  xy: 0, 0\n"
           "  size: 40, 60\n  orig: 40, 60\n  offset: 0, 0\n  index: -1\n";
}

// A widget of the layout format.
std::string widget(const std::string& cls, const std::string& options, const std::string& children = "") {
    // The class name is written twice, once on the widget and once in its options. A comma always
    // follows the second one, so options must hold at least one entry or the JSON is malformed.
    // Children is a ready-made list whose commas the caller supplies.
    return R"({"classname": ")" + cls + R"(", "options": {"classname": ")" + cls + "\", " + options +
           R"(}, "children": [)" + children + "]}";
}
std::string file(const char* key, const std::string& path) {
    // file("normalData", "pl/a.png") gives "normalData": {"path": "pl/a.png"}, one entry for the
    // options of widget().
    return std::string("\"") + key + R"(": {"path": ")" + path + "\"}";
}
std::string spineWidget(const std::string& json, const std::string& atlas) {
    // The value of customProperty is a string that itself contains JSON, hence the backslashes
    // kept by the raw literals. A reader has to parse the document first and then this string
    // again to get at the two file names.
    return widget("QZSpineView", R"("customProperty": "{\"JsonFile\": \")" + json +
                                     R"(\", \"AtlasFile\": \")" + atlas + R"(\"}")");
}
std::string document(const std::string& tree, const std::string& sheets = "") {
    // Whatever is passed as sheets goes in front of widgetTree unchanged, so it must end with its
    // own comma.
    return "{" + sheets + R"("widgetTree": )" + tree + "}";
}

void writeContent() {
    // SetUp calls this for every test, but the files are written only once per process. Tests must
    // therefore leave them unmodified.
    static bool written = false;
    if (written) return;
    written = true;
    for (const char* p : {"pl/a.png", "pl/b.png", "pl/c.png", "pl/d.png", "pl/font.png", "pl/sheet.png",
                          "pl/one/p1.png", "pl/one/p2.png", "pl/sk/page.png", "pl/sk/first.png"})
        writePicture(p, 16, 16);
    // Six pictures give one request several loads that can be pending at once, which the ordering
    // test needs to catch an overlap.
    for (int i = 0; i < 6; ++i)
        writePicture("pl/many/" + std::to_string(i) + ".png", 64, 64);
    writeText("pl/sk/hero.json", skeletonJson());
    writeText("pl/sk/hero.atlas", atlasText("page.png", true));
    // No empty line before the first page name: the page must still be found and loaded first.
    writeText("pl/sk/bare.json", skeletonJson());
    writeText("pl/sk/bare.atlas", atlasText("first.png", false));
    // An empty line separates the two pages, and neither has a region. Only the page names matter
    // here.
    writeText("pl/sk/two.atlas", "\np1.png\nformat: RGBA8888\n\np2.png\nformat: RGBA8888\n");

    // Here pl/a.png is named twice by one button and pl/b.png by two different widgets, yet each
    // must be listed once. The font file pl/font.fnt is not written by this function, so the
    // expected pl/font.png cannot depend on reading it. The last image sits one panel deeper to
    // show that nested children are visited.
    const std::string buttons = widget(
        "Panel", R"("name": "root")",
        widget("Button", R"("name": "b1", )" + file("normalData", "pl/a.png") + ", " +
                             file("pressedData", "pl/b.png") + ", " + file("disabledData", "pl/a.png")) +
            "," + widget("ImageView", R"("name": "i1", )" + file("fileNameData", "pl/b.png")) + "," +
            widget("LabelBMFont", R"("name": "f1", )" + file("fileNameData", "pl/font.fnt")) + "," +
            widget("ImageView", R"("name": "abs", )" + file("fileNameData", "/etc/passwd")) + "," +
            widget("ImageView", R"("name": "drive", )" + file("fileNameData", "C:/x.png")) + "," +
            widget("Panel", R"("name": "deep")",
                   widget("ImageView", R"("name": "i2", )" + file("fileNameData", "pl/c.png"))));
    writeText("pl/buttons.json", document(buttons));
    // The image view names pl/d.png, but the expected list leaves it out: in a document with
    // sheets, only the sheet pictures and the skeleton pages count.
    const std::string sheeted =
        widget("Panel", R"("name": "root")",
               widget("ImageView", R"("name": "framed", )" + file("fileNameData", "pl/d.png")) + "," +
                   spineWidget("pl/sk/hero.json", "pl/sk/hero.atlas"));
    // The sheet names are relative to the document. With the document at pl/sheets.json, sheet.png
    // is expected as pl/sheet.png.
    writeText("pl/sheets.json",
              document(sheeted, R"("textures": ["sheet.plist"], "texturesPng": ["sheet.png"], )"));
    writeText("pl/empty.json", document(widget("Panel", R"("name": "root")")));
    std::string many;
    for (int i = 0; i < 6; ++i)
        many += (i ? "," : "") +
                widget("ImageView", R"("name": "m)" + std::to_string(i) + "\", " +
                                        file("fileNameData", "pl/many/" + std::to_string(i) + ".png"));
    writeText("pl/many.json", document(widget("Panel", R"("name": "root")", many)));
    // The text stops in the middle of an object, so parsing fails after a valid beginning.
    writeText("pl/broken.json", R"({"widgetTree": {"classname": "Panel", )");
}

// Holds what the request callbacks write to: calledBack keeps the order in which requests
// finished. The callbacks capture the fixture and often test locals too, so requests must have
// finished before either goes away.
class PreloadTest : public test::DirectorTest {
protected:
    void SetUp() override {
        test::useTemporaryWritableFolder();
        // The files have to exist and their folder has to be searchable before a test makes its
        // first request, because the worker may open them right away.
        writeContent();
        eng::FileUtils::instance().addSearchPath(folder(), true);
        test::DirectorTest::SetUp();
        preload = KXLayerJsonPreload::getInstance();
    }
    void TearDown() override {
        // Nothing of one test may still be in flight when the next one starts.
        EXPECT_TRUE(runUntil([&] { return preload->outstandingRequests() == 0; })) << "requests left";
        // The caches are emptied only after the last request and the last texture load have ended,
        // since a late result would fill them again. The next test relies on starting empty: some
        // check for exactly one or zero cached skeletons.
        eng::TextureCache::instance().waitForAsyncLoads();
        KXSkeletonDataCache::getInstance()->removeAllSkeletonData();
        eng::TextureCache::instance().removeAllTextures();
        test::DirectorTest::TearDown();
    }
    // Steps frames until `done`, giving the worker real time between them; false after 10 s.
    bool runUntil(const std::function<bool()>& done, int* frames = nullptr) {
        // The limit turns a callback that never comes into a failed assertion instead of a hang. A
        // steady clock is used so that a change of the system time cannot shorten or stretch it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int n = 0;
        // The predicate runs once before each step and once after it, so it is called about twice
        // per frame. One with side effects, such as a counter, must allow for that.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            step();
            ++n;
            if (!done()) std::this_thread::yield();
        }
        // The number of steps is stored only on success; after a timeout the caller's variable is
        // unchanged.
        if (frames) *frames = n;
        return true;
    }
    static bool cached(const std::string& path) {
        // Only looks the key up and loads nothing, so polling it cannot change the loading order
        // under test.
        return eng::TextureCache::instance().textureForKey(path) != nullptr;
    }
    // Preloads `file`; the callback records its file name and user data.
    void request(const std::string& file, int* calls) {
        // The assertion leaves this helper only, not the calling test, so a refused request shows
        // up as a failure here and then as a wait that times out. The counter behind calls must
        // outlive the request, because the callback increments it later.
        ASSERT_TRUE(preload->asyncPreload(file.c_str(), calls, [this](const std::string& name, void* data) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            calledBack.push_back(name);
            ++*static_cast<int*>(data);
        }));
    }

    KXLayerJsonPreload* preload = nullptr;
    std::vector<std::string> calledBack;
    // Set while the fixture is constructed, on the thread that then runs the test body and its
    // steps. Callbacks are compared against it.
    const std::thread::id mainThread = std::this_thread::get_id();
};

// ---- What a document or an atlas needs ----

TEST_F(PreloadTest, DocumentsAndAtlasesNameTheirPicturesOnce) {
    const struct {
        const char* what;
        // For an atlas case, main is only the skeleton's name. The cases with x.json and y.json
        // expect it to be reported although no such file is written, so parseAtlas must not depend
        // on reading it.
        std::string main, atlas;
        std::set<std::string> images;
        std::set<std::string> skeletons;
    } cases[] = {
        {"buttons naming a picture twice, a bitmap font's page, absolute paths skipped",
         "pl/buttons.json",
         "",
         {"pl/a.png", "pl/b.png", "pl/c.png", "pl/font.png"},
         {}},
        {"sprite sheets: the sheet pictures and the skeleton widgets' pages only",
         "pl/sheets.json",
         "",
         {"pl/sheet.png", "pl/sk/page.png"},
         {"pl/sk/hero.json"}},
        {"no pictures", "pl/empty.json", "", {}, {}},
        {"a broken document gives nothing", "pl/broken.json", "", {}, {}},
        {"a missing document gives nothing", "pl/none.json", "", {}, {}},
        {"an atlas: its page",
         "pl/sk/hero.json",
         "pl/sk/hero.atlas",
         {"pl/sk/page.png"},
         {"pl/sk/hero.json"}},
        {"an atlas without a leading empty line: its first page",
         "pl/sk/bare.json",
         "pl/sk/bare.atlas",
         {"pl/sk/first.png"},
         {"pl/sk/bare.json"}},
        {"two pages", "x.json", "pl/sk/two.atlas", {"pl/sk/p1.png", "pl/sk/p2.png"}, {"x.json"}},
        {"an unreadable atlas: no pictures, still a skeleton", "y.json", "pl/sk/none.atlas", {}, {"y.json"}},
    };
    for (const auto& c : cases) {
        // Each case starts with a fresh result, so pictures found in one cannot leak into the
        // next. A case that names an atlas goes to parseAtlas, the rest to parseLayoutDocument.
        PreloadJsonResourceInfo info;
        if (c.atlas.empty())
            KXLayerJsonPreload::parseLayoutDocument(c.main, info);
        else
            KXLayerJsonPreload::parseAtlas(c.main, c.atlas, info);
        EXPECT_EQ(info.images, c.images) << c.what;
        // Only the names of the skeleton files are compared; the atlas paired with each is left
        // out of the check.
        std::set<std::string> skeletons;
        for (const auto& [json, atlas] : info.skeletons)
            skeletons.insert(json);
        EXPECT_EQ(skeletons, c.skeletons) << c.what;
        // An entry may hold a null atlas, in which case an empty page list is walked. These
        // parsers are meant for the worker, where attaching a texture is not allowed, so each page
        // must still be without one.
        for (const auto& [json, atlas] : info.atlases)
            for (const spine::AtlasPage& page : atlas ? atlas->pages() : std::vector<spine::AtlasPage>{})
                EXPECT_EQ(page.texture, nullptr) << c.what << ": the worker's atlas has no texture yet";
    }
}

// ---- Results on the main thread ----

TEST_F(PreloadTest, RequestsWithoutPicturesAreCalledBackAndBlockNothing) {
    int first = 0, second = 0;
    // The first document can be read but names no pictures, while the second does not exist. Both
    // must still reach their callbacks, in the order requested, or whoever waits for them would be
    // stuck.
    request("pl/empty.json", &first);
    request("pl/missing.json", &second);
    // The result check takes a result on one frame; the request is called back on the next.
    ASSERT_TRUE(runUntil([&] { return first == 1; }));
    ASSERT_TRUE(runUntil([&] { return second == 1; }));
    EXPECT_EQ(calledBack, (std::vector<std::string>{"pl/empty.json", "pl/missing.json"}));
    EXPECT_EQ(preload->outstandingRequests(), 0);
}

TEST_F(PreloadTest, OneRequestsPicturesLoadBeforeTheNextOnesStartAndStayUntilItsCallback) {
    int many = 0, buttons = 0;
    request("pl/many.json", &many);
    request("pl/buttons.json", &buttons);
    std::vector<std::string> firstPictures, secondPictures{"pl/a.png", "pl/b.png", "pl/c.png"};
    for (int i = 0; i < 6; ++i)
        firstPictures.push_back("pl/many/" + std::to_string(i) + ".png");
    bool overlapped = false;
    // The cache is sampled around every step, and one bad sample is enough because overlapped is
    // never reset. If pl/a.png were cached while pl/many/5.png was not, it would become true.
    // Nothing in this loop may purge the cache, or firstDone would fall back to false after the
    // first request had finished and report a false overlap.
    ASSERT_TRUE(runUntil([&] {
        bool secondStarted = false, firstDone = true;
        for (const std::string& p : secondPictures)
            secondStarted |= cached(p);
        for (const std::string& p : firstPictures)
            firstDone &= cached(p);
        overlapped |= secondStarted && !firstDone;
        return buttons == 1;
    }));
    EXPECT_FALSE(overlapped) << "the second request's pictures loaded while the first one's were pending";
    EXPECT_EQ(many, 1);
    EXPECT_EQ(calledBack, (std::vector<std::string>{"pl/many.json", "pl/buttons.json"}));

    // Inside its callback a request's pictures survive a purge of unused textures; afterwards they don't.
    bool survived = false;
    std::set<std::string> seen;
    // Drops the pictures left by the two requests above, so the next request has to load its own
    // again.
    eng::TextureCache::instance().removeAllTextures();
    ASSERT_TRUE(preload->asyncPreload("pl/buttons.json", nullptr, [&](const std::string&, void*) {
        // The purge runs while the callback is active. Only a reference held by the preloader for
        // this request can keep the pictures in the cache at that point.
        eng::TextureCache::instance().removeUnusedTextures();
        survived = cached("pl/a.png") && cached("pl/font.png");
        seen = preload->currentImages();
    }));
    // A non-empty seen doubles as the sign that the callback has run, since this document is known
    // to have pictures.
    ASSERT_TRUE(runUntil([&] { return !seen.empty(); }));
    EXPECT_TRUE(survived);
    EXPECT_EQ(seen, (std::set<std::string>{"pl/a.png", "pl/b.png", "pl/c.png", "pl/font.png"}));
    EXPECT_TRUE(preload->currentImages().empty()) << "only inside a callback";
    // The same purge as inside the callback, now with the request gone, must remove the pictures.
    // This shows that they were held only for its duration.
    eng::TextureCache::instance().removeUnusedTextures();
    EXPECT_FALSE(cached("pl/a.png")) << "released with the request";
}

// ---- Skeletons ----

TEST_F(PreloadTest, SkeletonsAreBuiltWithTheirPageTexturesAttachedOnTheMainThreadOnly) {
    // Every page texture the skeleton runtime attaches goes through this loader: it must run here.
    std::atomic<int> offMain{0}, onMain{0};
    spine::setDefaultAtlasTextureLoader(
        [&, builtIn = spine::defaultAtlasTextureLoader()](spine::AtlasPage& p) {
            (std::this_thread::get_id() == mainThread ? onMain : offMain)++;
            builtIn(p);
        });
    // Meanwhile the main thread keeps changing the slot texture registry.
    eng::RefPtr<eng::Texture2D> slotPicture(eng::TextureCache::instance().addImage("pl/a.png"));
    std::vector<std::string> called;
    KXSkeletonDataCache* cache = KXSkeletonDataCache::getInstance();
    int token = 0;
    for (const char* json : {"pl/sk/hero.json", "pl/sk/bare.json"}) {
        // Swaps the last four characters for the atlas ending: in pl/sk/hero.json, 15 characters
        // long, the text from position 11 is replaced, giving pl/sk/hero.atlas.
        const std::string atlas = std::string(json).replace(std::string(json).size() - 4, 4, "atlas");
        ASSERT_TRUE(cache->addSkeletonDataAsync(json, atlas.c_str(), &token,
                                                [&](const std::string& j, const std::string& a, void* data) {
                                                    EXPECT_EQ(data, &token);
                                                    EXPECT_NE(cache->getSkeletonData(j.c_str()), nullptr)
                                                        << j << " is cached before its callback";
                                                    called.push_back(j + " " + a);
                                                }));
    }
    int frame = 0;
    ASSERT_TRUE(runUntil([&] {
        // runUntil calls this before and after each step, so the texture is added on odd calls
        // just ahead of a step and removed on even calls just behind it. The registry thus changes
        // all the while the worker is building skeletons.
        if (++frame % 2)
            _addSlotAttachmentTexture("_slotTextureKey_", slotPicture.get());
        else
            _removeSlotAttachmentTexture("_slotTextureKey_");
        return called.size() == 2;
    }));
    // The wait ends on an odd call, which leaves the slot texture registered, so it is cleared
    // here.
    _clearSlotAttachmentTexture();
    // The installed loader refers to the local counters and must not stay in place after the test
    // returns.
    spine::setDefaultAtlasTextureLoader({});
    EXPECT_EQ(called, (std::vector<std::string>{"pl/sk/hero.json pl/sk/hero.atlas",
                                                "pl/sk/bare.json pl/sk/bare.atlas"}));
    EXPECT_EQ(offMain.load(), 0);
    // Two skeletons with one page each make two attachments; a higher count would mean that a page
    // was attached twice.
    EXPECT_EQ(onMain.load(), 2);
    for (const char* json : {"pl/sk/hero.json", "pl/sk/bare.json"}) {
        KXSkeletonData* data = cache->getSkeletonData(json);
        ASSERT_NE(data, nullptr) << json;
        const spine::AtlasPage& page = data->atlas()->pages().front();
        EXPECT_NE(page.texture, nullptr) << json << ": drawn with its page picture";
        EXPECT_EQ(page.width, 16) << json << ": the page size comes from the picture";
        EXPECT_EQ(data->jsonFile(), json);
        const spine::AtlasRegion* body = data->atlas()->findRegion("body");
        ASSERT_NE(body, nullptr);
        // The region starts at x = 0 and is 40 wide, so its right edge is 40 / 16 = 2.5.
        // Coordinates computed before the page size was known would not give this value.
        EXPECT_FLOAT_EQ(body->u2, 40.0f / 16) << "texture coordinates follow the loaded page size";
    }
}

TEST_F(PreloadTest, ALayoutsSkeletonWidgetIsCachedAndASkeletonCachedMeanwhileIsKept) {
    int calls = 0;
    request("pl/sheets.json", &calls);
    // The same skeleton is loaded synchronously before the preload gets to it: the first one stays.
    KXSkeletonData* first =
        KXSkeletonDataCache::getInstance()->addSkeletonData("pl/sk/hero.json", "pl/sk/hero.atlas");
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(runUntil([&] { return calls == 1; }));
    // The pointer is compared, not just the name: replacing the entry would leave code that holds
    // first with stale data.
    EXPECT_EQ(KXSkeletonDataCache::getInstance()->getSkeletonData("pl/sk/hero.json"), first);
    EXPECT_EQ(KXSkeletonDataCache::getInstance()->size(), 1u);
}

TEST_F(PreloadTest, AnUnreadableSkeletonIsCalledBackAndCachesNothing) {
    std::vector<std::string> called;
    auto record = [&](const std::string& j, const std::string&, void*) { called.push_back(j); };
    KXSkeletonDataCache* cache = KXSkeletonDataCache::getInstance();
    // The two requests fail at different places, the first for want of its skeleton file and the
    // second for want of its atlas. Each must report back without leaving a half-built entry.
    ASSERT_TRUE(cache->addSkeletonDataAsync("pl/sk/none.json", "pl/sk/hero.atlas", nullptr, record));
    ASSERT_TRUE(cache->addSkeletonDataAsync("pl/sk/hero.json", "pl/sk/none.atlas", nullptr, record));
    ASSERT_TRUE(runUntil([&] { return called.size() == 2; }));
    EXPECT_EQ(cache->size(), 0u);
}

// ---- Threads ----

TEST_F(PreloadTest, RequestsFromAnotherThreadAreRefusedWithoutARace) {
    eng::setLogSink(
        [](eng::LogLevel, const std::string&, const std::string&) {}); // the refusals log a warning each
    int calls = 0;
    std::atomic<int> refused{0};
    // Every call from this thread must return false. It runs while the main thread makes accepted
    // requests, so a thread check that touched shared state without protection would show up under
    // ThreadSanitizer.
    std::thread other([&] {
        for (int i = 0; i < 200; ++i)
            if (!preload->asyncPreload("pl/empty.json", nullptr, [](const std::string&, void*) {})) ++refused;
    });
    for (int i = 0; i < 20; ++i) {
        request("pl/empty.json", &calls);
        step();
    }
    // The join comes before the log sink is put back, so the sink is not exchanged while the other
    // thread may still be logging a refusal. It also makes the final count complete.
    other.join();
    eng::setLogSink({});
    // Exactly the 20 requests of the main thread are counted; the refused ones carry no counter.
    ASSERT_TRUE(runUntil([&] { return calls == 20; }));
    EXPECT_EQ(refused.load(), 200);
}

// A request made right after the worker went back to sleep is never missed: a lost wake-up would leave
// its callback waiting forever (here: the 10 s limit).
TEST_F(PreloadTest, TenThousandSingleRequestsAreEachCalledBack) {
    int calls = 0;
    // Each request is waited for before the next is made, so the worker runs out of work every
    // time and has to be woken again. Sending them all at once would keep it busy and hardly test
    // the wake-up.
    for (int i = 0; i < 10000; ++i) {
        ASSERT_TRUE(preload->asyncPreload(
            "pl/empty.json", &calls, [](const std::string&, void* data) { ++*static_cast<int*>(data); }));
        ASSERT_TRUE(runUntil([&] { return calls == i + 1; })) << "request " << i << " never called back";
    }
}

} // namespace
