// The rules of the heroine's outfit that the dress-up scene applies to the carried look: which number each
// category writes, the heroines' own clothes when nothing is chosen, the whole-look record a daily task
// saves and writes back, what each variant of daily task 1 asks for, and the random complete outfit of
// the shuffle button. No nodes: the scene puts the pictures on. Main thread only.
#pragma once

#include "content/names/DressUpNames.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace dressup {

// The carried-look number of category `category` (0..12, as the category bar); a dummy for others.
int& categoryValue(int category);

// Every heroine number the dress-up scene can change, for saving and writing back around a daily task.
struct LookRecord {
    std::array<int, 13> categories{}; // by category index
    int dressType = 0, hair = 0, eye = 0, mask = 0, sunglasses = 0, bag = 0, tippet = 0;

    static LookRecord current();
    void restore() const;
    bool operator==(const LookRecord&) const = default;
};

// The heroine's own clothes when a number is 0 (heroine 1..4; out-of-range numbers count as heroine 1).
int defaultDressType(int heroine);
int defaultTop(int heroine);
int defaultTrousers(int heroine);
int defaultDress(int heroine);
// Shoes worn while g_flagShoe is 0.
constexpr int DEFAULT_SHOE = content::names::dressUp::kDefaultShoe;

// The pictures that fulfil variant `kind` (1..3) of daily task 1; an unknown kind asks for nothing.
const std::vector<std::string>& taskPictures(int kind);
// True when one of `worn` (the visible top, trousers, coat, dress, shoe and tiara pictures) is asked for.
bool taskFulfilled(int kind, const std::vector<std::string>& worn);

// A random complete outfit written to the carried look: a dress or a top with trousers (never both),
// shoes, and each other category either one of its pictures or, for the coat, scarf, gloves and prop,
// sometimes none. `random(n)` gives 0..n-1.
void shuffleOutfit(const std::function<int(int)>& random);

} // namespace dressup
