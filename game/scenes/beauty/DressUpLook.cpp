/*
 * Ties the wardrobe's category numbers to the global look variables and works on the outfit
 * through them. categoryValue hands out a reference to the global behind a category, and
 * LookRecord and shuffleOutfit use it to copy or overwrite the look in loops. The daily-task check
 * works on picture names instead: taskPictures builds its lists once, on first use, and
 * taskFulfilled looks for the worn pictures in them.
 */
#include "scenes/beauty/DressUpLook.h"

#include "content/names/DressUpNames.h"
#include "scenes/beauty/CarriedLook.h"

#include <algorithm>

namespace dn = content::names::dressUp;

namespace dressup {

namespace {

// Heroine 3 gives index 2, while 0 or 7 gives index 0.
int heroineIndex(int heroine) {
    return heroine >= 1 && heroine <= 4 ? heroine - 1 : 0;
}

template <std::size_t N>
std::vector<std::string> pictures(int category, const int (&values)[N]) {
    std::vector<std::string> out;
    for (int v : values)
        out.push_back(dn::wornPicture(category, v));
    return out;
}

} // namespace

int& categoryValue(int category) {
    // The position in this table is the category number, so categoryValue(2) is g_flagDress. The
    // order must match the category constants.
    static int* const values[dn::kCategories] = {
        &g_flagWaist,    &g_flagPants,   &g_flagDress,    &g_flagCoat,      &g_flagTiara,
        &g_flagNecklace, &g_flagEarring, &g_flagBracelet, &g_flagStockings, &g_flagShoe,
        &g_flagScarf,    &g_flagGlove,   &g_flagProp};
    static int dummy = 0;
    // The dummy is zeroed at each use, so a value written through an earlier bad index is not read
    // back.
    if (category < 0 || category >= dn::kCategories) return dummy = 0;
    return *values[category];
}

LookRecord LookRecord::current() {
    LookRecord r;
    for (int c = 0; c < dn::kCategories; ++c)
        r.categories[c] = categoryValue(c);
    // These numbers belong to no category. A field added here must also be written back in
    // restore, or a saved look returns incomplete.
    r.dressType = g_flagDressType;
    r.hair = g_flagHair;
    r.eye = g_flagEye;
    r.mask = g_flagMask;
    r.sunglasses = g_flagSunglasses;
    r.bag = g_flagBag;
    r.tippet = g_flagTippet;
    return r;
}

void LookRecord::restore() const {
    for (int c = 0; c < dn::kCategories; ++c)
        categoryValue(c) = categories[c];
    g_flagDressType = dressType;
    g_flagHair = hair;
    g_flagEye = eye;
    g_flagMask = mask;
    g_flagSunglasses = sunglasses;
    g_flagBag = bag;
    g_flagTippet = tippet;
}

int defaultDressType(int heroine) {
    static const int types[4] = {1, 2, 2, 1};
    return types[heroineIndex(heroine)];
}
int defaultTop(int heroine) {
    return dn::defaultTop(heroineIndex(heroine) + 1);
}
int defaultTrousers(int heroine) {
    return dn::defaultTrousers(heroineIndex(heroine) + 1);
}
int defaultDress(int heroine) {
    return dn::defaultDress(heroineIndex(heroine) + 1);
}

const std::vector<std::string>& taskPictures(int kind) {
    static const std::vector<std::string> coatsAndClothes = [] {
        std::vector<std::string> all = pictures(dn::kCoat, dn::kTaskCoats);
        for (const auto& list : {pictures(dn::kDress, dn::kTaskDresses), pictures(dn::kTop, dn::kTaskTops),
                                 pictures(dn::kTrousers, dn::kTaskTrousers)})
            all.insert(all.end(), list.begin(), list.end());
        return all;
    }();
    static const std::vector<std::string> tiaras = pictures(dn::kTiara, dn::kTaskTiaras);
    // The shoes the task itself puts on cannot be the child's choice.
    static const std::vector<std::string> shoes = [] {
        std::vector<std::string> all = pictures(dn::kShoe, dn::kTaskShoes);
        std::erase(all, dn::wornPicture(dn::kShoe, dn::kTaskShoe));
        return all;
    }();
    static const std::vector<std::string> none;
    switch (kind) {
    case 1:
        return coatsAndClothes;
    case 2:
        return tiaras;
    case 3:
        return shoes;
    default:
        return none;
    }
}

// An unknown kind or an empty worn list gives false, as there is nothing to match.
bool taskFulfilled(int kind, const std::vector<std::string>& worn) {
    const std::vector<std::string>& asked = taskPictures(kind);
    return std::any_of(worn.begin(), worn.end(), [&](const std::string& picture) {
        return std::find(asked.begin(), asked.end(), picture) != asked.end();
    });
}

void shuffleOutfit(const std::function<int(int)>& random) {
    auto pick = [&](int category) {
        // Gives 1..count: with 12 pictures, a random value of 11 picks number 12. The clamp
        // removes negative values before the remainder is taken, and the count must not be 0.
        return 1 + std::clamp(random(dn::category(category).count), 0, 999) % dn::category(category).count;
    };
    auto pickOrNone = [&](int category) {
        const int n = dn::category(category).count;
        // Here 0 means none, so there is one more outcome than there are pictures: 5 pictures give
        // 0..5.
        return std::clamp(random(n + 1), 0, n);
    };
    // Type 2 goes with a dress and type 1 with a top and trousers. The numbers of the kind not
    // chosen stay as they were.
    if (random(2) == 0) {
        g_flagDressType = 2;
        g_flagDress = pick(dn::kDress);
    } else {
        g_flagDressType = 1;
        g_flagWaist = pick(dn::kTop);
        g_flagPants = pick(dn::kTrousers);
    }
    g_flagShoe = pick(dn::kShoe);
    for (int c : {dn::kTiara, dn::kNecklace, dn::kEarring, dn::kBracelet, dn::kStockings})
        categoryValue(c) = pick(c);
    for (int c : {dn::kCoat, dn::kScarf, dn::kGlove, dn::kProp})
        categoryValue(c) = pickOrNone(c);
}

} // namespace dressup
