// The layout documents the shell reads: they parse, every widget below the root is named, the node names
// the game looks up are present, and every picture they reference was generated.
#include "GeneratedContent.h"

#include "content/names/SharedUiNames.h"
#include "content/names/StreetNames.h"
#include "content/names/TaskNames.h"
#include "content/names/WelcomeNames.h"

#include <gtest/gtest.h>

#include <map>

using content::Json;
using namespace contenttest;
namespace wn = content::names::welcome;
namespace sv = content::names::survey;

namespace {

struct Node {
    std::string classname;
    const Json* options;
};

// Walks a widget tree below the root; fails the test on unnamed widgets and non-literal booleans.
void collect(const Json& widget, std::multimap<std::string, Node>& out, std::vector<std::string>& pictures,
             bool isRoot) {
    const Json* options = widget.find("options");
    ASSERT_TRUE(options && options->isObject());
    const Json* cls = options->find("classname");
    ASSERT_TRUE(cls && cls->isString());
    if (!isRoot) {
        const Json* name = options->find("name");
        ASSERT_TRUE(name && name->isString() && !name->string().empty()) << "unnamed " << cls->string();
        out.insert({name->string(), {cls->string(), options}});
    }
    for (const char* flag : {"visible", "flipX", "flipY", "ignoreSize", "clipAble"}) {
        const Json* b = options->find(flag);
        EXPECT_TRUE(!b || b->isBool()) << flag << " must be true/false";
    }
    for (const char* ref : {"fileNameData", "normalData", "pressedData", "disabledData"})
        if (const Json* r = options->find(ref)) {
            if (const Json* p = r->find("path")) pictures.push_back(p->string());
        }
    if (const Json* kids = widget.find("children"))
        for (const Json& child : kids->items())
            collect(child, out, pictures, false);
}

struct Document {
    std::multimap<std::string, Node> nodes;
    std::vector<std::string> pictures;
    Json json;
};

Document load(const std::string& rel) {
    Document d;
    std::optional<std::string> text = readText(generatedRoot() + "/" + rel);
    EXPECT_TRUE(text) << rel << " missing";
    if (!text) return d;
    std::optional<Json> json = Json::parse(*text);
    EXPECT_TRUE(json && json->isObject()) << rel << " does not parse";
    if (!json) return d;
    d.json = *json;
    const Json* tree = d.json.find("widgetTree");
    EXPECT_TRUE(tree) << rel;
    if (tree) collect(*tree, d.nodes, d.pictures, true);
    return d;
}

namespace tn = content::names::task;

const char* kDocuments[] = {tn::list::kLayout,
                            tn::explain::kLayout,
                            tn::notDone::kLayout,
                            tn::done::kLayout,
                            tn::leave::kLayout,
                            wn::kTabletLayout,
                            wn::kPhoneLayout,
                            content::names::infoDialog::kLayout,
                            sv::kGenderLayout,
                            sv::kAgePinkLayout,
                            sv::kAgeGreenLayout,
                            content::names::street::kLayout,
                            content::names::showChoice::kLayout,
                            "Json/selectShowPeople.json"};

TEST(LayoutDocuments, ParseAndReferenceGeneratedPictures) {
    for (const char* path : kDocuments) {
        SCOPED_TRACE(path);
        Document d = load(path);
        EXPECT_FALSE(d.nodes.empty());
        for (const std::string& pic : d.pictures)
            EXPECT_TRUE(pngSize(generatedRoot() + "/" + pic)) << pic;
        // every animated node exists
        const Json* anim = d.json.find("animation");
        const Json* list = anim ? anim->find("actionlist") : nullptr;
        if (!list) continue;
        for (const Json& a : list->items())
            for (const Json& n : a.find("actionnodelist")->items())
                EXPECT_TRUE(d.nodes.count(n.find("name")->string())) << n.find("name")->string();
    }
}

TEST(LayoutDocuments, TitleLayoutsHoldEveryNodeTheTitleSceneLooksUp) {
    for (const char* path : {wn::kTabletLayout, wn::kPhoneLayout}) {
        SCOPED_TRACE(path);
        Document d = load(path);
        for (const char* name : {wn::kBg, wn::kTitle, wn::kTitleBase})
            EXPECT_EQ(d.nodes.count(name), 1u) << name;
        for (int n = 1; n <= 4; ++n) {
            ASSERT_EQ(d.nodes.count(wn::layerRect(n)), 1u) << n;
            EXPECT_EQ(d.nodes.find(wn::layerRect(n))->second.classname, "Panel");
            EXPECT_EQ(d.nodes.count(wn::nameTag(n)), 1u) << n;
            ASSERT_EQ(d.nodes.count(wn::frameCard(n)), 1u) << n;
            const Json* visible = d.nodes.find(wn::frameCard(n))->second.options->find("visible");
            ASSERT_TRUE(visible);
            EXPECT_FALSE(visible->boolean()) << "name cards start hidden";
        }
        // The design width the scene scales by.
        const Json* root = d.json.find("widgetTree")->find("options");
        EXPECT_EQ(root->find("width")->number(), path == std::string(wn::kTabletLayout) ? 768 : 578);
    }
}

bool startsHidden(const Document& d, const std::string& name) {
    const Json* visible = d.nodes.find(name)->second.options->find("visible");
    return visible && visible->isBool() && !visible->boolean();
}

TEST(LayoutDocuments, TaskDialogsHoldTheirNodesWithVariantsHidden) {
    Document list = load(tn::list::kLayout);
    for (const char* name :
         {tn::list::kClose, tn::list::kStar, tn::list::kStarFinished, tn::list::kStarUnfinished})
        EXPECT_EQ(list.nodes.count(name), 1u) << name;
    ASSERT_EQ(list.nodes.count(tn::list::kNumber), 1u);
    EXPECT_EQ(list.nodes.find(tn::list::kNumber)->second.classname, "Label");
    EXPECT_TRUE(startsHidden(list, tn::list::kStarFinished));
    EXPECT_TRUE(startsHidden(list, tn::list::kStarUnfinished));
    Document explain = load(tn::explain::kLayout);
    EXPECT_EQ(explain.nodes.count(tn::explain::kClose), 1u);
    EXPECT_EQ(explain.nodes.count(tn::explain::kOk), 1u);
    for (int t = 1; t <= tn::kTasks; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(list.nodes.count(tn::list::row(t)), 1u);
        EXPECT_EQ(list.nodes.count(tn::list::complete(t)), 1u);
        for (int k = 1; k <= tn::variantCount(t); ++k)
            for (const Document* d : {&list, &explain}) {
                ASSERT_EQ(d->nodes.count(tn::variantNode(t, k)), 1u) << k;
                EXPECT_TRUE(startsHidden(*d, tn::variantNode(t, k))) << k;
            }
    }
    Document notDone = load(tn::notDone::kLayout);
    EXPECT_EQ(notDone.nodes.count(tn::notDone::kButton), 1u);
    for (int t = 1; t <= tn::kTasks; ++t)
        EXPECT_EQ(notDone.nodes.count(tn::notDone::wrong(t)), 1u) << t;
    for (int k = 1; k <= tn::variantCount(1); ++k)
        EXPECT_EQ(notDone.nodes.count(tn::variantNode(1, k)), 1u) << k;
    Document done = load(tn::done::kLayout);
    for (const char* name : {tn::done::kOk, tn::done::kStar, tn::done::kWin})
        EXPECT_EQ(done.nodes.count(name), 1u) << name;
    Document leave = load(tn::leave::kLayout);
    for (const char* name : {tn::leave::kYes, tn::leave::kNo, tn::leave::kClose})
        EXPECT_EQ(leave.nodes.count(name), 1u) << name;
}

TEST(LayoutDocuments, InfoDialogButtonsCarryTheirTags) {
    namespace in = content::names::infoDialog;
    Document d = load(in::kLayout);
    for (auto [name, tag] :
         {std::pair{in::kClose, 10}, {in::kLikeUs, 11}, {in::kContactUs, 12}, {in::kRateForUs, 13}}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(d.nodes.count(name), 1u);
        const Node& n = d.nodes.find(name)->second;
        EXPECT_EQ(n.classname, "Button");
        EXPECT_EQ(n.options->find("tag")->number(), tag);
    }
}

TEST(LayoutDocuments, SurveyLayoutsHoldTheirButtonsAndLabel) {
    Document gender = load(sv::kGenderLayout);
    EXPECT_EQ(gender.nodes.count(sv::kGirl), 1u);
    EXPECT_EQ(gender.nodes.count(sv::kBoy), 1u);
    for (const char* path : {sv::kAgePinkLayout, sv::kAgeGreenLayout}) {
        SCOPED_TRACE(path);
        Document d = load(path);
        EXPECT_EQ(d.nodes.count(sv::kOk), 1u);
        EXPECT_EQ(d.nodes.count(sv::kCancel), 1u);
        for (int digit = 0; digit <= 9; ++digit)
            EXPECT_EQ(d.nodes.count(sv::digit(digit)), 1u) << digit;
        ASSERT_EQ(d.nodes.count(sv::kAgeLabel), 1u);
        EXPECT_EQ(d.nodes.find(sv::kAgeLabel)->second.classname, "Label");
    }
}

TEST(LayoutDocuments, StreetHoldsEveryNodeTheStreetLooksUpAndPosterTwins) {
    namespace sn = content::names::street;
    Document d = load(sn::kLayout);
    ASSERT_EQ(d.nodes.count(sn::kContent), 1u);
    // Two copies join without a seam only when the repeat length is the layout's width.
    const Json* root = d.json.find("widgetTree")->find("options");
    EXPECT_EQ(d.nodes.find(sn::kContent)->second.options->find("width")->number(),
              root->find("width")->number());
    std::vector<std::string> names = {sn::kAttention,       sn::kAdBoard,         "r002_neon001_left",
                                      "r002_neon001_right", "r002_neon002_left",  "r002_neon002_right",
                                      "r002_neon002",       "ad_light002_002_up", "r003_bubble",
                                      "r005_light001_001",  "r005_light001_002"};
    for (int n : {1, 6, 7})
        names.push_back(sn::room(n));
    for (int n = 1; n <= sn::kStars; ++n) {
        names.push_back(sn::star(n));
        names.push_back(sn::touchRect(n));
    }
    for (int n = 1; n <= 2; ++n) {
        names.push_back(sn::destination(n));
        names.push_back(sn::boardLamp(n));
        names.push_back(sn::boardBulb(n, true));
        names.push_back(sn::boardBulb(n, false));
        names.push_back(sn::shopLamp(4, n));
        names.push_back(sn::theatreLight(n + 1));
    }
    for (int n = 1; n <= sn::kBoys; ++n) {
        names.push_back(sn::boy(n));
        names.push_back(sn::touchRectBoy(n));
    }
    for (int n = 1; n <= 16; ++n)
        names.push_back(sn::streetLight(n));
    for (int n = 1; n <= 6; ++n)
        names.push_back(sn::salonCharm(n));
    for (int n = 1; n <= 4; ++n) {
        names.push_back(sn::boutiqueStar(n));
        names.push_back(sn::boardCharm(n));
    }
    for (int n = 1; n <= 26; ++n)
        names.push_back(sn::salonPin(n));
    for (int n = 1; n <= 8; ++n) {
        names.push_back(sn::marqueeLight(n, 1));
        names.push_back(sn::marqueeLight(n, 2));
    }
    for (int t = 1; t <= 3; ++t)
        for (int j = 1; j <= 4; ++j)
            names.push_back(sn::decLight(t, j));
    for (const std::string& name : names)
        EXPECT_EQ(d.nodes.count(name), 1u) << name;
    for (int n = 1; n <= sn::kStars; ++n)
        EXPECT_EQ(d.nodes.find(sn::touchRect(n))->second.classname, "Panel") << n;
    for (int n = 1; n <= sn::kPosters; ++n) {
        SCOPED_TRACE(n);
        ASSERT_EQ(d.nodes.count(sn::poster(n)), 1u);
        std::string path =
            d.nodes.find(sn::poster(n))->second.options->find("fileNameData")->find("path")->string();
        std::size_t at = path.find("ad001");
        ASSERT_NE(at, std::string::npos) << path;
        std::string twin = path;
        twin.replace(at, 5, "ad002");
        EXPECT_TRUE(pngSize(generatedRoot() + "/" + twin)) << twin;
    }
    auto bg = pngSize(generatedRoot() + "/" + sn::kBackground);
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->first, 1024);

    namespace sc = content::names::showChoice;
    Document dialog = load(sc::kLayout);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(dialog.nodes.count(sc::scene(n)), 1u) << n;
    EXPECT_EQ(dialog.nodes.count(sc::kClose), 1u);
}

TEST(LayoutDocuments, FriendChoiceHoldsItsButtonsAndFourFriends) {
    Document d = load("Json/selectShowPeople.json");
    for (const char* name : {"closeButton", "ok_001", "ok", "dressButton", "touchRect"})
        EXPECT_EQ(d.nodes.count(name), 1u) << name;
    EXPECT_EQ(d.nodes.find("touchRect")->second.classname, "Panel");
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(d.nodes.count(content::names::numbered("peopleLayer", i)), 1u);
        EXPECT_EQ(d.nodes.find(content::names::numbered("peopleLayer", i))->second.classname, "Panel");
        EXPECT_EQ(d.nodes.count(content::names::numbered("people", i)), 1u);
        EXPECT_EQ(d.nodes.count(content::names::numbered("peopleCover", i)), 1u);
        ASSERT_EQ(d.nodes.count(content::names::numbered("state", i)), 1u);
        // The scenes recognise the choice mark by its file name.
        const std::string mark = d.nodes.find(content::names::numbered("state", i))
                                     ->second.options->find("fileNameData")
                                     ->find("path")
                                     ->string();
        EXPECT_EQ(mark.substr(mark.rfind('/') + 1), "choose.png");
    }
    EXPECT_TRUE(pngSize(generatedRoot() + "/show/selectPeople/choose/003.png"));
}

} // namespace
