// The layout documents the shell reads: they parse, every widget below the root is named, the node names
// the game looks up are present, and every picture they reference was generated.
#include "GeneratedContent.h"

#include "content/names/SharedUiNames.h"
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

const char* kDocuments[] = {
    tn::list::kLayout,  tn::explain::kLayout, tn::notDone::kLayout, tn::done::kLayout,
    tn::leave::kLayout, wn::kTabletLayout,    wn::kPhoneLayout,     content::names::infoDialog::kLayout,
    sv::kGenderLayout,  sv::kAgePinkLayout,   sv::kAgeGreenLayout};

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

} // namespace
