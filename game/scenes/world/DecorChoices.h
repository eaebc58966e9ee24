// The decoration choices of the house and the holiday tree, kept for the whole run so the street can draw
// the same house and tree again, and the part tables the street draws its miniatures from.
//
// The choices live in process-wide variables: they start at 0 ("not chosen", shown as item 1) and are
// written by HouseScene and TreeScene through set*Choice(), which also keeps each one in the settings
// store ("decorHouseRoof" .. "decorHouseOutdoors", "decorTreeBottom", "decorTreeTop", "decorTreeLights",
// "decorTreeBanner", "decorTreeAround") so the decorated house and tree are still there on the next
// start; loadChoices() reads them back at launch. The tree's ornaments are kept only for the run, in
// TreeScene::s_christmasArray and TreeScene::s_normalArray (see TreeScene.h). Readers must go through
// the *Choice() helpers, which turn 0 or any value outside a family's range into item 1, so a stale or
// corrupted value never names a picture that does not exist. Main thread only.
#pragma once

#include <string>

namespace eng {
class Settings;
}

// ---- House (read by the street) ----
extern int g_flagHouseRoof;
extern int g_flagHouseWall;
extern int g_flagHouseDoor;
extern int g_flagHouseWindows;
extern int g_flagHouseFence;
extern int g_flagHouseDecorations;
extern int g_flagHouseLights;
extern int g_flagHouseOutdoors;
// Picks of items other than the first since the last voice line.
extern int changeHouseTimedress;

// ---- Tree (read by the street) ----
extern int g_flagTreeBottom;
extern int g_flagTreeTop;
extern int g_flagTreeLights;
extern int g_flagTreeBanner;
extern int g_flagTreeAround;
// Set to 1 when the tree is built; the ornaments themselves are restored from TreeScene's arrays.
extern int g_flagTreeChristmas;
extern int g_flagTreeNormal;
extern int changeTreeTimedress;

// The street's house miniature: 13 parts, each a placeholder of "Json/house.json", a folder, a file
// suffix, a flicker folder ("" = none), and the category whose choice numbers its picture.
inline constexpr int houseDressCount = 13;
extern const char* const houseKeyArray[houseDressCount];
extern const char* const houseFileNameArray[houseDressCount];
extern const char* const houseFileNameSuffixesArray[houseDressCount];
extern const char* const houseDressAni[houseDressCount];
extern const int houseDressCategory[houseDressCount]; // house category index (0 roof .. 7 outdoors)

// The street's tree miniature: bottom, top, lights and banner of "Json/tree.json".
inline constexpr int treeDressCount = 4;
extern const char* const treeKeyArray[treeDressCount];
extern const char* const treeFileNameArray[treeDressCount];
extern const char* const treeFileNameSuffixesArray[treeDressCount];
extern const char* const treeDressAni[treeDressCount];
extern const int treeDressCategory[treeDressCount]; // tree category index (0 bottom .. 3 banner)

namespace decor {

// `value` when it names an item of a family of `count` items, else 1.
int validChoice(int value, int count);

inline constexpr int kHouseCategories = 8;
inline constexpr int kTreeCategories = 7;
// The selection variable of a house category (0 roof .. 7 outdoors), or null outside that range.
int* houseChoiceVariable(int category);
// The item shown for a house category: its variable made valid (1 .. item count).
int houseChoice(int category);
// Tree categories 0 bottom, 1 top, 2 lights, 3 banner, 6 around have a variable; 4 and 5 (ornaments)
// and anything else give null.
int* treeChoiceVariable(int category);
int treeChoice(int category);

// The picture of street miniature row `row` for the current choices, e.g.
// "house/04-windows/04-windows/003_002.png"; "" outside 0 .. houseDressCount - 1.
std::string houseRowPicture(int row);
// Its first flicker overlay on the street, the lights' glow ("house/07-lights/flicker/003.png"), or ""
// when the row has none.
std::string houseRowFlicker(int row);
std::string treeRowPicture(int row);
std::string treeRowFlicker(int row);

// The settings-store key keeping a category's choice ("decorHouseRoof", "decorTreeTop"); "" for a
// category without a choice variable (the tree's ornaments) or outside the range.
std::string houseChoiceKey(int category);
std::string treeChoiceKey(int category);
// Item n of a category becomes its choice; when the store holds another value it is written and the
// store flushed. Nothing happens for a category without a choice variable.
void setHouseChoice(int category, int n);
void setTreeChoice(int category, int n);
// Reads the kept choices back into the variables (at launch). A missing key gives 0; a value that is
// not an item of its category (out of range, not a number) gives 0 too, with a log line, so the scene
// shows item 1.
void loadChoices(eng::Settings& store);
void loadChoices();

// Every choice back to 0 and the counters to 0 (a new run; tests). The store is not touched.
void resetHouseChoices();
void resetTreeChoices();

} // namespace decor
