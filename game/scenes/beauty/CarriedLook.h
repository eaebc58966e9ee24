// The carried look: which heroine is played, her make-up textures and clothing numbers, her friend's
// clothing numbers and the fashion show's hand-over flags.
//
// Process-wide variables, never stored: every scene that shows the heroine rebuilds her from them, and
// every choice is written here the moment it is made. A number n >= 1 names picture n of its folder;
// 0 means nothing chosen. Main thread only.
#pragma once

#include "engine/base/Array.h"

// ---- Heroine and make-up ----
extern int g_flagModel; // 1..4, written by the title scene when the player starts
// The five make-up render textures: eye shadow, lipstick, blusher, mascara, liner (retained).
extern eng::Array* g_makeUpArray;

// ---- Heroine clothing numbers ----
extern int g_flagHair, g_flagEye, g_flagEarring, g_flagNecklace, g_flagTiara, g_flagMask;
extern int g_flagDressType; // 1 top and trousers, 2 one-piece dress
extern int g_flagDress, g_flagWaist, g_flagPants, g_flagCoat, g_flagShoe, g_flagStockings;
extern int g_flagBracelet, g_flagGlove, g_flagProp, g_flagScarf, g_flagSunglasses, g_flagBag, g_flagTippet;

// ---- Friend clothing numbers (the shown slot; the suffix 2 is the second slot) ----
extern int g_leftOrRight; // -1 the shown friend, 1 the second slot
extern int g_flagFriendSkin, g_flagFriendWaist, g_flagFriendPants, g_flagFriendDress, g_flagFriendCoat;
extern int g_flagFriendTiara, g_flagFriendNecklace, g_flagFriendEarring, g_flagFriendStockings;
extern int g_flagFriendShoe, g_flagFriendProp, g_flagFriendSunglasses, g_flagFriendBracelet, g_flagFriendBag;
extern int g_flagFriendSkin2, g_flagFriendWaist2, g_flagFriendPants2, g_flagFriendDress2, g_flagFriendCoat2;
extern int g_flagFriendTiara2, g_flagFriendNecklace2, g_flagFriendEarring2, g_flagFriendStockings2;
extern int g_flagFriendShoe2, g_flagFriendProp2, g_flagFriendSunglasses2, g_flagFriendBracelet2,
    g_flagFriendBag2;
extern int g_flagFriendGlove, g_flagFriendScarf; // one number each, no second slot

// ---- Fashion show hand-over ----
extern int g_flagShow;  // backdrop 1..4, 0 = the show picks one
extern int g_boyIsHere; // 1 when the friend appears at the show

namespace carriedlook {

// The make-up array, created (retained, empty) on first use.
eng::Array* makeUpArray();
// Empties the make-up array (the textures are released).
void clearMakeUp();
// What the title scene forgets when its entrance finishes: the make-up and every heroine number except
// the face drawing, scarf, bag, tippet and the heroine herself. Friend numbers stay.
void resetForTitle();
// One (name, value) per number, in declaration order, for the automation driver and tests.
struct Entry {
    const char* name;
    int* value;
};
const Entry* entries(int& count);
// Every variable back to its start-of-process value (tests).
void resetAllForTests();

} // namespace carriedlook
