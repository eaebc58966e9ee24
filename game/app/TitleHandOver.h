// Process-wide flags the title scene hands to the street hub (read by the street when it is built).
#pragma once

extern int g_flagEnterFromWelcome; // 1 when the street is entered from the title
extern int g_streetSoundFlag;      // 0 asks the street for its welcome voice
extern float g_streetScrollPos;    // the street's scroll position, -1 = start
extern int g_streetToWelcome;
extern int g_streetWhichInt;
extern int g_whichInt;
extern int g_welcomToStreet;
