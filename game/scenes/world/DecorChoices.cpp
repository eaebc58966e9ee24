#include "scenes/world/DecorChoices.h"

#include "content/names/DecorNames.h"
#include "engine/base/Log.h"
#include "engine/platform/Settings.h"

int g_flagHouseRoof = 0;
int g_flagHouseWall = 0;
int g_flagHouseDoor = 0;
int g_flagHouseWindows = 0;
int g_flagHouseFence = 0;
int g_flagHouseDecorations = 0;
int g_flagHouseLights = 0;
int g_flagHouseOutdoors = 0;
int changeHouseTimedress = 0;

int g_flagTreeBottom = 0;
int g_flagTreeTop = 0;
int g_flagTreeLights = 0;
int g_flagTreeBanner = 0;
int g_flagTreeAround = 0;
int g_flagTreeChristmas = 0;
int g_flagTreeNormal = 0;
int changeTreeTimedress = 0;

const char* const houseKeyArray[houseDressCount] = {
    "roof_001",  "roof_002",   "door_001",   "door_002",        "windows_001",     "windows_002", "fence_001",
    "fence_002", "lights_002", "lights_001", "decorations_002", "decorations_001", "outdoors_001"};
const char* const houseFileNameArray[houseDressCount] = {"house/01-roof/01-roof/",
                                                         "house/01-roof/01-roof/",
                                                         "house/03-door/03-door/",
                                                         "house/03-door/03-door/",
                                                         "house/04-windows/04-windows/",
                                                         "house/04-windows/04-windows/",
                                                         "house/05-fence/05-fence/",
                                                         "house/05-fence/05-fence/",
                                                         "house/07-lights/07-lights/",
                                                         "house/07-lights/07-lights/",
                                                         "house/06-decorations/06-decorations/",
                                                         "house/06-decorations/06-decorations/",
                                                         "house/08-outdoors/08-outdoors/"};
const char* const houseFileNameSuffixesArray[houseDressCount] = {
    "_001.png", "_002.png", "_001.png", "_002.png", "_001.png", "_002.png", "_001.png",
    "_002.png", "_002.png", "_001.png", "_002.png", "_001.png", "_001.png"};
const char* const houseDressAni[houseDressCount] = {
    "", "", "", "", "", "", "", "", "house/07-lights/flicker/", "house/07-lights/flicker/", "", "", ""};
const int houseDressCategory[houseDressCount] = {0, 0, 2, 2, 3, 3, 4, 4, 6, 6, 5, 5, 7};

const char* const treeKeyArray[treeDressCount] = {"bottom_001", "top_001", "linghts_001", "banner_001"};
const char* const treeFileNameArray[treeDressCount] = {"tree/01-bottom/01-bottom/", "tree/02-top/02-top/",
                                                       "tree/03-lights/03-lights/",
                                                       "tree/04-banner/04-banner/"};
const char* const treeFileNameSuffixesArray[treeDressCount] = {".png", ".png", ".png", ".png"};
const char* const treeDressAni[treeDressCount] = {"", "", "tree/03-lights/flicker/", ""};
const int treeDressCategory[treeDressCount] = {0, 1, 2, 3};

namespace decor {

namespace hn = content::names::house;
namespace tn = content::names::tree;

int validChoice(int value, int count) {
    return value >= 1 && value <= count ? value : 1;
}

int* houseChoiceVariable(int category) {
    static int* const vars[kHouseCategories] = {
        &g_flagHouseRoof,  &g_flagHouseWall,        &g_flagHouseDoor,   &g_flagHouseWindows,
        &g_flagHouseFence, &g_flagHouseDecorations, &g_flagHouseLights, &g_flagHouseOutdoors};
    return category >= 0 && category < kHouseCategories ? vars[category] : nullptr;
}

int houseChoice(int category) {
    int* v = houseChoiceVariable(category);
    return v ? validChoice(*v, hn::category(category).items) : 1;
}

int* treeChoiceVariable(int category) {
    switch (category) {
    case 0:
        return &g_flagTreeBottom;
    case 1:
        return &g_flagTreeTop;
    case 2:
        return &g_flagTreeLights;
    case 3:
        return &g_flagTreeBanner;
    case 6:
        return &g_flagTreeAround;
    default:
        return nullptr;
    }
}

int treeChoice(int category) {
    int* v = treeChoiceVariable(category);
    return v ? validChoice(*v, tn::category(category).items) : 1;
}

std::string houseRowPicture(int row) {
    if (row < 0 || row >= houseDressCount) return "";
    return content::names::numbered(houseFileNameArray[row], houseChoice(houseDressCategory[row]),
                                    houseFileNameSuffixesArray[row]);
}

std::string houseRowFlicker(int row) {
    if (row < 0 || row >= houseDressCount || !*houseDressAni[row]) return "";
    return content::names::numbered(houseDressAni[row], houseChoice(houseDressCategory[row]), ".png");
}

std::string treeRowPicture(int row) {
    if (row < 0 || row >= treeDressCount) return "";
    return content::names::numbered(treeFileNameArray[row], treeChoice(treeDressCategory[row]),
                                    treeFileNameSuffixesArray[row]);
}

std::string treeRowFlicker(int row) {
    if (row < 0 || row >= treeDressCount || !*treeDressAni[row]) return "";
    return content::names::numbered(treeDressAni[row], treeChoice(treeDressCategory[row]),
                                    treeFileNameSuffixesArray[row]);
}

namespace {

// Key suffixes in category order; null where the category keeps nothing.
const char* const kHouseKeys[kHouseCategories] = {"Roof",  "Wall",        "Door",   "Windows",
                                                  "Fence", "Decorations", "Lights", "Outdoors"};
const char* const kTreeKeys[kTreeCategories] = {"Bottom", "Top",   "Lights", "Banner",
                                                nullptr,  nullptr, "Around"};

void keep(int* variable, const std::string& key, int n) {
    if (!variable || key.empty()) return;
    *variable = n;
    eng::Settings& store = eng::Settings::instance();
    if (store.hasKey(key) && store.getIntegerForKey(key, 0) == n) return;
    store.setIntegerForKey(key, n);
    store.flush();
}

// The kept value of `key` when it names one of `count` items, else 0.
int readBack(eng::Settings& store, const std::string& key, int count) {
    if (!store.hasKey(key)) return 0;
    const int value = store.getIntegerForKey(key, 0);
    if (value >= 1 && value <= count) return value;
    ENG_LOG_WARN("KXUtils", "%s: %s %s", "decor::loadChoices", "ignoring the kept value of", key.c_str());
    return 0;
}

} // namespace

std::string houseChoiceKey(int category) {
    if (category < 0 || category >= kHouseCategories) return "";
    return std::string("decorHouse") + kHouseKeys[category];
}

std::string treeChoiceKey(int category) {
    if (category < 0 || category >= kTreeCategories || !kTreeKeys[category]) return "";
    return std::string("decorTree") + kTreeKeys[category];
}

void setHouseChoice(int category, int n) {
    keep(houseChoiceVariable(category), houseChoiceKey(category), n);
}

void setTreeChoice(int category, int n) {
    keep(treeChoiceVariable(category), treeChoiceKey(category), n);
}

void loadChoices(eng::Settings& store) {
    for (int c = 0; c < kHouseCategories; ++c)
        *houseChoiceVariable(c) = readBack(store, houseChoiceKey(c), hn::category(c).items);
    for (int c = 0; c < kTreeCategories; ++c)
        if (int* v = treeChoiceVariable(c)) *v = readBack(store, treeChoiceKey(c), tn::category(c).items);
}

void loadChoices() {
    loadChoices(eng::Settings::instance());
}

void resetHouseChoices() {
    for (int c = 0; c < kHouseCategories; ++c)
        *houseChoiceVariable(c) = 0;
    changeHouseTimedress = 0;
}

void resetTreeChoices() {
    for (int c = 0; c < kTreeCategories; ++c)
        if (int* v = treeChoiceVariable(c)) *v = 0;
    g_flagTreeChristmas = g_flagTreeNormal = 0;
    changeTreeTimedress = 0;
}

} // namespace decor
