// DressUp: the heroine's wardrobe (scene id 7).
//
// The full-figure heroine is assembled from pictures on the hidden placeholders of the model layout, so one
// scene serves all four heroines; the five make-up textures of g_makeUpArray are read back, registered in
// the texture cache under "dressUpRenderTexture" + index and shown on her face. A category bar of thirteen
// icons (top, trousers, dress, coat, tiara, necklace, earrings, bracelet, stockings, shoes, scarf, gloves,
// prop) and "next" runs along the bottom; an icon opens the side list of its thumbnails, the same icon
// again closes it. A top or trousers takes the dress off and a dress takes both off. A round die button
// dresses her in a random complete outfit, one change like a pick. The frame toggle slides the bars away.
//
// Every choice goes into the carried look at once (CarriedLook.h, DressUpLook.h). The corner menu holds
// home, music, reset, camera and rating, the street at the top right; the photo goes through the shared
// snapshot layer. From the street's task list (daily task 1) the menu is replaced by the task buttons and
// the whole look is saved on entry and written back when the scene leaves the stage. Depends on the node
// framework, the scroll layers, the shared menu, dialogs and snapshot layer, the task record and the
// router. Main thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "kx/KXLayer.h"
#include "scenes/beauty/DressUpLook.h"

#include <array>
#include <string>
#include <vector>

namespace eng {
class Layer;
class ParticleSystem;
class Scene;
class Sprite;
} // namespace eng
class KXHScrollLayer;
class KXLayerJson;
class KXSprite;
class KXVScrollLayer;
class QZModalDialog;
class QZPopupMenu;
class QZSnapshotLayer;

// Changes counted for the heroine's voice line.
extern int changeTimedress;

class DressUp : public KXLayer {
public:
    static constexpr int CATEGORIES = 13;
    static constexpr int TAG_RESET = 106, TAG_HOME = 107, TAG_CAMERA = 109, TAG_STREET = 127;
    static constexpr int SCENE_SHOW = 10, SCENE_STREET = 11, SCENE_TITLE = 12;
    static constexpr int TAG_HEROINE = 222, TAG_CLOSED_EYE = 2525, TAG_FIRST_MAKEUP = 350;
    static constexpr int DAILY_TASK = 1;

    // The first dress of a run of the program has its own voice line.
    static bool s_isFirstDress;
    // The category bar's intro slide, once per run.
    static bool dressScrollMenuIsFirstRun;
    // The first opening of each side list slides it in.
    static std::array<bool, CATEGORIES> dressSideScrollIsFirstRun;
    // Everything class-wide back to its start-of-process value (tests).
    static void resetForTests();

    // A new scene holding a new DressUp (autoreleased).
    static eng::Scene* scene();
    static DressUp* create();
    ~DressUp() override;

    // Answers of the yes/no questions: 107 home, 106 reset; an answer starting with 'Y' acts.
    virtual void onDialogCallBack(int tag, const char* answer);

    // ---- What the scene is made of (tests, the driver) ----
    KXLayerJson* getModel() const { return m_model; }
    KXHScrollLayer* getCategoryBar() const { return m_categoryBar; }
    KXVScrollLayer* getSideList() const { return m_sideList; }
    eng::Layer* getSideLayer() const { return m_sideLayer; }
    KXSprite* getBottomBar() const { return m_bottomBar; }
    KXSprite* getShowToggle() const { return m_showToggle; }
    KXSprite* getShuffleButton() const { return m_shuffleButton; }
    KXSprite* getTaskButton(int which) const; // 1 back, 2 finish, 3 explanation; null outside a task
    // The worn picture of a category (null when none is worn).
    KXSprite* getWorn(int category) const;
    KXSprite* getTiaraGlitter() const { return m_tiaraGlitter; }
    KXSprite* getHeroine() const { return m_heroine; }
    KXSprite* getHair() const { return m_hair; }
    KXSprite* getEyes() const { return m_eyes; }
    KXSprite* getClosedEye() const { return m_closedEye; }
    // Make-up sprite `index` (0 eye shadow .. 4 liner) on the face, or null.
    eng::Sprite* getMakeUpSprite(int index) const;
    eng::ParticleSystem* getParticles() const { return m_particles; }
    QZModalDialog* getTaskDialog() const { return m_taskDialog; }
    int getOpenCategory() const { return m_openCategory; }
    bool areBarsShown() const;
    bool isTaskMode() const { return m_taskMode; }
    bool isShowingPhoto() const;
    // The visible worn top, trousers, coat, dress, shoe and tiara pictures, as the task's finish reads them.
    std::vector<std::string> taskWornPictures() const;

protected:
    DressUp() = default;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override;

private:
    // ---- Building ----
    void initVariables();
    void initFrames();
    void initModel();
    void initMakeUpLayers();
    void initPopMenu();
    void initTaskControls();
    void startBlinking();
    void blink();
    // `file` on the model at `placeholder` moved by the worn offset, at its z-order + `zOffset`; null
    // (logged) when the placeholder or the picture is missing.
    KXSprite* placeOnPlaceholder(const std::string& file, const char* placeholder, int zOffset = 0);
    void wearCategory(int category, int value);
    void wearLook();
    void removeWorn(int category);

    // ---- Categories and picks ----
    void onCategoryClick(eng::Node* node, void* data);
    void openCategory(int category);
    void closeCategory();
    void onItemClick(eng::Node* node, void* data);
    void choose(int category, int value);
    void countChange(int tag);
    void celebrate(KXSprite* at);
    void onShuffleClick(eng::Node* node, void* data);
    void onShowToggle(eng::Node* node, void* data);

    // ---- Menu, photo, reset, leaving ----
    void onMenuItem(eng::Node* item);
    void onSnapshotButton(eng::Node* node, void* data);
    void onHostAnswer(int tag, const char* answer);
    void screenShot();
    void setFrameShown(bool shown);
    void reset();
    void leaveTo(int id);

    // ---- Daily task ----
    void onTaskButton(eng::Node* node, void* data);
    void onTaskDialogClose(eng::Node* node, void* data);
    void closeTaskDialog();
    void finishTask();

    // ---- Scene state ----
    KXLayerJson* m_model = nullptr;
    KXSprite* m_bottomBar = nullptr;
    KXHScrollLayer* m_categoryBar = nullptr;
    eng::Layer* m_sideLayer = nullptr;
    KXSprite* m_sideBar = nullptr;
    KXVScrollLayer* m_sideList = nullptr;
    KXSprite* m_showToggle = nullptr;
    KXSprite* m_shuffleButton = nullptr;
    eng::ParticleSystem* m_particles = nullptr;
    QZPopupMenu* m_popupMenu = nullptr;
    QZSnapshotLayer* m_snapshotLayer = nullptr;
    QZModalDialog* m_taskDialog = nullptr;
    std::array<KXSprite*, 3> m_taskButtons{};
    std::array<KXSprite*, CATEGORIES> m_worn{};
    KXSprite *m_tiaraGlitter = nullptr, *m_heroine = nullptr, *m_hair = nullptr, *m_eyes = nullptr;
    KXSprite *m_drawing = nullptr, *m_bag = nullptr, *m_closedEye = nullptr;
    std::array<eng::Sprite*, 5> m_makeUp{};
    dressup::LookRecord m_savedLook;
    int m_openCategory = -1;
    bool m_taskMode = false;
    bool m_tallScreen = false;
    bool m_barsMoving = false;
    int m_requestedScene = 0;
    float m_scale = 1;
};
