// HouseScene: decorating the house (scene id 15).
//
// Eight categories in bar order (roof, wall, door, windows, fence, decorations, lights, outdoors; names,
// pictures and counts in content/names/DecorNames.h). A pick replaces that part of the house at once and is
// kept in the category's process-wide variable (g_flagHouseRoof ... g_flagHouseOutdoors, DecorChoices.h)
// and in the settings store, so the street draws the same house, today and on the next start; the lights get
// blinking overlays where their pictures exist. The frame (bars, side list, menu, photo, back key, daily-task
// mode) is DecorScene's. From a daily task, picks in decorations, lights or outdoors fulfil task 3 variant 1.
#pragma once

#include "scenes/world/DecorScene.h"

namespace eng {
class Scene;
}

class HouseScene : public DecorScene {
public:
    static constexpr int CATEGORIES = 8;
    static constexpr int VOICE_AFTER_PICKS = 3;

    // A new engine scene holding a new HouseScene (null when it cannot be built).
    static eng::Scene* scene();
    // Autoreleased, or null.
    static HouseScene* create();

    // ---- One operation per category; n is the item number (1-based); n <= 0 does nothing, and a
    // number past the family's count shows item 1 ----
    void createHouseRoof(int n) { createPart(0, n); }
    void createHouseWall(int n) { createPart(1, n); }
    void createHouseDoor(int n) { createPart(2, n); }
    void createHouseWindows(int n) { createPart(3, n); }
    void createHouseFence(int n) { createPart(4, n); }
    void createHouseDecorations(int n) { createPart(5, n); }
    void createHouseLights(int n) { createPart(6, n); }
    void createHouseOutdoors(int n) { createPart(7, n); }

    // The part sprite `part` (0 = "_001", 1 = "_002") of `category`, or null; the wall is the container.
    KXSprite* getPart(int category, int part) const;

    // Run-wide first-use flags (true at start).
    static bool s_barFirstEntry;
    static bool s_categoryFirstOpen[CATEGORIES];

protected:
    HouseScene() = default;
    bool init() override;

    const char* layoutFile() const override;
    const char* containerName() const override;
    const char* soundGroup() const override { return "house"; }
    int categoryCount() const override { return CATEGORIES; }
    std::string barIcon(int category) const override;
    std::string thumbnail(int category, int n) const override;
    int itemCount(int category) const override;
    int itemHeight(int category) const override;
    void buildModel() override;
    eng::Node* applyItem(int category, int n) override;
    int& pickCounter() override;
    int pickThreshold() const override { return VOICE_AFTER_PICKS; }
    bool& barFirstEntry() override { return s_barFirstEntry; }
    bool& categoryFirstOpen(int category) override { return s_categoryFirstOpen[category]; }
    int taskVariantFor(int category) const override { return category >= 5 ? 1 : 0; }

private:
    void createPart(int category, int n);

    KXSprite* m_parts[CATEGORIES][2] = {};
};
