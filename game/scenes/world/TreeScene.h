// TreeScene: decorating the holiday tree (scene id 16).
//
// Seven categories in bar order: stand, topper, lights, garland, big ornaments, small ornaments and
// presents around (content/names/DecorNames.h). Single parts replace each other and are kept in
// g_flagTreeBottom, g_flagTreeTop, g_flagTreeLights, g_flagTreeBanner and g_flagTreeAround
// (DecorChoices.h), and in the settings store for the next start. The two ornament kinds hang into the eight
// hidden slots "christmas_001".."008" and "normal_001".."008" of "Json/tree.json", filled in order from 001;
// thumbnail 1 of each kind removes the last one. The filled slots are kept for the run in s_christmasArray
// and s_normalArray (the street copies their picture, position and z-order) until the title starts a new
// play-through. The "tips" bubble shows the count of the open ornament kind. From a daily task, every pick
// fulfils task 3 variant 2.
#pragma once

#include "scenes/world/DecorScene.h"

namespace eng {
class Array;
class Label;
class Scene;
} // namespace eng

class TreeScene : public DecorScene {
public:
    static constexpr int CATEGORIES = 7;
    static constexpr int ORNAMENTS = 4;       // category index of the big ornaments
    static constexpr int SMALL_ORNAMENTS = 5; // category index of the small ornaments
    static constexpr int SLOTS = 8;
    static constexpr int VOICE_AFTER_PICKS = 4;

    // The filled ornament slots of each kind in the order they were filled: KXSprites whose picture file,
    // saved position and saved z-order describe the ornament. Made on first use, kept (and retained)
    // for the run; null before the tree was first built.
    static eng::Array* s_christmasArray;
    static eng::Array* s_normalArray;
    // Empties both kinds (a new run; tests).
    static void resetOrnaments();
    // Run-wide first-use flags (true at start).
    static bool s_barFirstEntry;
    static bool s_categoryFirstOpen[CATEGORIES];

    static eng::Scene* scene();
    static TreeScene* create();

    // ---- One operation per category (n = item number, 1-based; n <= 0 does nothing) ----
    void createTreeBottom(int n) { createSingle(0, n); }
    void createTreeTop(int n) { createSingle(1, n); }
    void createTreeLights(int n) { createSingle(2, n); }
    void createTreeBanner(int n) { createSingle(3, n); }
    void createTreeChristmas(int n) { createOrnament(ORNAMENTS, n); }
    void createTreeNormal(int n) { createOrnament(SMALL_ORNAMENTS, n); }
    void createTreeAround(int n) { createSingle(6, n); }

    // Shows "tips" with the number of ornaments in `array` (0 for null); hideArrayCount hides it.
    void showArrayCount(eng::Array* array);
    void hideArrayCount();
    // The count label "number_0", or null.
    eng::Label* getCountLabel() const { return m_countLabel; }
    eng::Node* getTips() const { return m_tips; }
    // The part sprite of a single-part category, or null.
    KXSprite* getPart(int category) const;
    bool isRestoring() const { return m_restoring; }

protected:
    TreeScene() = default;
    bool init() override;

    const char* layoutFile() const override;
    const char* containerName() const override;
    const char* soundGroup() const override { return "tree"; }
    int categoryCount() const override { return CATEGORIES; }
    std::string barIcon(int category) const override;
    std::string thumbnail(int category, int n) const override;
    int itemCount(int category) const override;
    int itemHeight(int category) const override;
    void buildModel() override;
    eng::Node* applyItem(int category, int n) override;
    void categoryOpened(int category) override;
    int& pickCounter() override;
    int pickThreshold() const override { return VOICE_AFTER_PICKS; }
    bool& barFirstEntry() override { return s_barFirstEntry; }
    bool& categoryFirstOpen(int category) override { return s_categoryFirstOpen[category]; }
    int taskVariantFor(int) const override { return 2; }
    const char* finishSound() const override { return "general:finish"; }

private:
    void createSingle(int category, int n);
    void createOrnament(int kind, int n);
    static eng::Array*& arrayOf(int kind);

    KXSprite* m_parts[CATEGORIES] = {};
    eng::Node* m_tips = nullptr;
    eng::Label* m_countLabel = nullptr;
    bool m_restoring = false;
};
