// The host actions that take a child out of the game from the shared menus: the store's rating prompt
// (tag 111) and the cross-promotion offer (tag 125, also the street's "adBoard"). They open the
// parents' gate and reach the host only from its pass callback. Main thread only.
#pragma once

#include "engine/base/Ref.h"

namespace eng {
class Node;
}

class QZGatedActions : public eng::Ref {
public:
    static constexpr int RATING_CODE = 23;          // explicit rating prompt
    static constexpr int CROSS_PROMOTION_CODE = 31; // cross-promotion interstitial
    static constexpr const char* RATING_ARGUMENT =
        "https://frostella.example.org/,Do you like Frostella?,Rate Frostella,1";

    // True when `tag` is one of the gated actions: the gate is then open on `parent`.
    static bool request(eng::Node* parent, int tag);
    // What the pass does for `tag`: the host call (nothing for other tags).
    static void perform(int tag);

private:
    QZGatedActions() = default;
    void onPassed(int tag, const char* text);
    static QZGatedActions& instance();
};
