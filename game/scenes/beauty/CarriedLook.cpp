#include "scenes/beauty/CarriedLook.h"

int g_flagModel = 0;
eng::Array* g_makeUpArray = nullptr;

int g_flagHair = 0, g_flagEye = 0, g_flagEarring = 0, g_flagNecklace = 0, g_flagTiara = 0, g_flagMask = 0;
int g_flagDressType = 0;
int g_flagDress = 0, g_flagWaist = 0, g_flagPants = 0, g_flagCoat = 0, g_flagShoe = 0, g_flagStockings = 0;
int g_flagBracelet = 0, g_flagGlove = 0, g_flagProp = 0, g_flagScarf = 0, g_flagSunglasses = 0, g_flagBag = 0,
    g_flagTippet = 0;

int g_leftOrRight = -1;
int g_flagFriendSkin = 0, g_flagFriendWaist = 0, g_flagFriendPants = 0, g_flagFriendDress = 0,
    g_flagFriendCoat = 0;
int g_flagFriendTiara = 0, g_flagFriendNecklace = 0, g_flagFriendEarring = 0, g_flagFriendStockings = 0;
int g_flagFriendShoe = 0, g_flagFriendProp = 0, g_flagFriendSunglasses = 0, g_flagFriendBracelet = 0,
    g_flagFriendBag = 0;
int g_flagFriendSkin2 = 0, g_flagFriendWaist2 = 0, g_flagFriendPants2 = 0, g_flagFriendDress2 = 0,
    g_flagFriendCoat2 = 0;
int g_flagFriendTiara2 = 0, g_flagFriendNecklace2 = 0, g_flagFriendEarring2 = 0, g_flagFriendStockings2 = 0;
int g_flagFriendShoe2 = 0, g_flagFriendProp2 = 0, g_flagFriendSunglasses2 = 0, g_flagFriendBracelet2 = 0,
    g_flagFriendBag2 = 0;
int g_flagFriendGlove = 0, g_flagFriendScarf = 0;

int g_flagShow = 0;
int g_boyIsHere = 0;

namespace carriedlook {

namespace {
#define FROSTELLA_LOOK_ENTRY(v)                                                                              \
    { #v, &v }
const Entry kEntries[] = {
    FROSTELLA_LOOK_ENTRY(g_flagModel),
    FROSTELLA_LOOK_ENTRY(g_flagHair),
    FROSTELLA_LOOK_ENTRY(g_flagEye),
    FROSTELLA_LOOK_ENTRY(g_flagEarring),
    FROSTELLA_LOOK_ENTRY(g_flagNecklace),
    FROSTELLA_LOOK_ENTRY(g_flagTiara),
    FROSTELLA_LOOK_ENTRY(g_flagMask),
    FROSTELLA_LOOK_ENTRY(g_flagDressType),
    FROSTELLA_LOOK_ENTRY(g_flagDress),
    FROSTELLA_LOOK_ENTRY(g_flagWaist),
    FROSTELLA_LOOK_ENTRY(g_flagPants),
    FROSTELLA_LOOK_ENTRY(g_flagCoat),
    FROSTELLA_LOOK_ENTRY(g_flagShoe),
    FROSTELLA_LOOK_ENTRY(g_flagStockings),
    FROSTELLA_LOOK_ENTRY(g_flagBracelet),
    FROSTELLA_LOOK_ENTRY(g_flagGlove),
    FROSTELLA_LOOK_ENTRY(g_flagProp),
    FROSTELLA_LOOK_ENTRY(g_flagScarf),
    FROSTELLA_LOOK_ENTRY(g_flagSunglasses),
    FROSTELLA_LOOK_ENTRY(g_flagBag),
    FROSTELLA_LOOK_ENTRY(g_flagTippet),
    FROSTELLA_LOOK_ENTRY(g_leftOrRight),
    FROSTELLA_LOOK_ENTRY(g_flagFriendSkin),
    FROSTELLA_LOOK_ENTRY(g_flagFriendWaist),
    FROSTELLA_LOOK_ENTRY(g_flagFriendPants),
    FROSTELLA_LOOK_ENTRY(g_flagFriendDress),
    FROSTELLA_LOOK_ENTRY(g_flagFriendCoat),
    FROSTELLA_LOOK_ENTRY(g_flagFriendTiara),
    FROSTELLA_LOOK_ENTRY(g_flagFriendNecklace),
    FROSTELLA_LOOK_ENTRY(g_flagFriendEarring),
    FROSTELLA_LOOK_ENTRY(g_flagFriendStockings),
    FROSTELLA_LOOK_ENTRY(g_flagFriendShoe),
    FROSTELLA_LOOK_ENTRY(g_flagFriendProp),
    FROSTELLA_LOOK_ENTRY(g_flagFriendSunglasses),
    FROSTELLA_LOOK_ENTRY(g_flagFriendBracelet),
    FROSTELLA_LOOK_ENTRY(g_flagFriendBag),
    FROSTELLA_LOOK_ENTRY(g_flagFriendSkin2),
    FROSTELLA_LOOK_ENTRY(g_flagFriendWaist2),
    FROSTELLA_LOOK_ENTRY(g_flagFriendPants2),
    FROSTELLA_LOOK_ENTRY(g_flagFriendDress2),
    FROSTELLA_LOOK_ENTRY(g_flagFriendCoat2),
    FROSTELLA_LOOK_ENTRY(g_flagFriendTiara2),
    FROSTELLA_LOOK_ENTRY(g_flagFriendNecklace2),
    FROSTELLA_LOOK_ENTRY(g_flagFriendEarring2),
    FROSTELLA_LOOK_ENTRY(g_flagFriendStockings2),
    FROSTELLA_LOOK_ENTRY(g_flagFriendShoe2),
    FROSTELLA_LOOK_ENTRY(g_flagFriendProp2),
    FROSTELLA_LOOK_ENTRY(g_flagFriendSunglasses2),
    FROSTELLA_LOOK_ENTRY(g_flagFriendBracelet2),
    FROSTELLA_LOOK_ENTRY(g_flagFriendBag2),
    FROSTELLA_LOOK_ENTRY(g_flagFriendGlove),
    FROSTELLA_LOOK_ENTRY(g_flagFriendScarf),
    FROSTELLA_LOOK_ENTRY(g_flagShow),
    FROSTELLA_LOOK_ENTRY(g_boyIsHere),
};
#undef FROSTELLA_LOOK_ENTRY
} // namespace

eng::Array* makeUpArray() {
    if (!g_makeUpArray) {
        // Lives for the process, like the other variables of the look.
        g_makeUpArray = eng::Array::create();
        g_makeUpArray->retain();
    }
    return g_makeUpArray;
}

void clearMakeUp() {
    if (g_makeUpArray) g_makeUpArray->removeAllObjects();
}

void resetForTitle() {
    clearMakeUp();
    for (int* v : {&g_flagHair, &g_flagEye, &g_flagDress, &g_flagWaist, &g_flagPants, &g_flagEarring,
                   &g_flagSunglasses, &g_flagNecklace, &g_flagTiara, &g_flagStockings, &g_flagBracelet,
                   &g_flagDressType, &g_flagCoat, &g_flagProp, &g_flagShoe, &g_flagGlove})
        *v = 0;
}

const Entry* entries(int& count) {
    count = static_cast<int>(sizeof kEntries / sizeof kEntries[0]);
    return kEntries;
}

void resetAllForTests() {
    for (const Entry& e : kEntries)
        *e.value = 0;
    g_leftOrRight = -1;
    clearMakeUp();
}

} // namespace carriedlook
