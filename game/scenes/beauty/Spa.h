// Spa: the face spa (scene id 5).
//
// The heroine is shown twice: a full-figure small model while her hair is washed (pages 0 and 1) and a
// face close-up big model for the towel, the dryer and the face treatments (pages 2..8). A page bar of
// nine tool pages runs along the bottom with its dot track bar; the tools are dragged out of the bar
// onto her (SpaTools.cpp). There is no score: the blinking "next" leads to the make-up table. The
// corner menu holds home, music, camera and rating, the street at the top right; from the street's
// task list the menu is replaced by the task buttons. The treatment flags live for the whole process.
// Depends on the node framework, the scroll layers, the shared menu, dialogs and snapshot layer, the
// task record and the router. Main thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/Touch.h"
#include "kx/KXLayer.h"

#include <array>
#include <cstdint>

namespace eng {
class Layer;
class RenderTexture;
class Sprite;
class Touch;
class Scene;
} // namespace eng
class KXCanvas;
class KXHScrollLayer;
class KXLayerJson;
class KXSprite;
class QZModalDialog;
class QZPopupMenu;
class QZSnapshotLayer;

namespace spa {
// Opacity of a layout node (0 for nodes without one) and its change; null nodes are ignored.
int opacityOf(eng::Node* node);
void setOpacityOf(eng::Node* node, int opacity);
} // namespace spa

// Treatment flags: 1 while untouched, cleared by the tools, never set again.
extern std::uint8_t brow, acne, acne_shadow, pouch, freckle, DIRTYFACE_TAG;

inline constexpr eng::Rect FACE_RECT{195, 270, 370, 440};
inline constexpr eng::Rect HAIR_RECT{222, 322, 307, 413};

class Spa : public KXLayer {
public:
    static constexpr int PAGES = 9;
    static constexpr int TAG_HOME = 107, TAG_CAMERA = 109, TAG_NEXT = 122, TAG_STREET = 127;
    static constexpr int TAG_HIDDEN_STREET = 3103;
    static constexpr int SCENE_MAKE_UP = 6, SCENE_STREET = 11, SCENE_TITLE = 12;

    static bool s_isFirstRun;
    static void resetForTests();

    static eng::Scene* scene();
    static Spa* create();
    ~Spa() override;

    virtual void onDialogCallBack(int tag, const char* answer);

    // ---- What the scene is made of (tests, the driver) ----
    KXLayerJson* getSmallModel() const { return m_smallModel; }
    KXLayerJson* getBigModel() const { return m_bigModel; }
    KXHScrollLayer* getPageBar() const { return m_pageBar; }
    eng::Layer* getPageBarHolder() const { return m_pageBarHolder; }
    KXLayerJson* getPage(int page) const;
    int getCurrentPage() const { return m_currentPage; }
    int getBubbleStyle() const { return m_bubbleStyle; }
    int bubbleCount() const;
    bool isTowelOn() const;
    bool isTaskMode() const { return m_taskMode; }
    bool isShowingPhoto() const;
    QZPopupMenu* getPopupMenu() const { return m_popupMenu; }
    QZModalDialog* getTaskDialog() const { return m_taskDialog; }

    void showPage(int page, bool animated);

    // ---- Painting (SpaTools.cpp) ----
    eng::RenderTexture* getFaceRender() const { return m_faceRender; }
    KXCanvas* getFaceCanvas() const { return m_faceCanvas; }
    KXCanvas* getPouchCanvas() const { return m_pouchCanvas; }
    // How much of the face picture is painted, 0..1 of its texels (the driver's state).
    float paintedShare() const;

protected:
    Spa() = default;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

private:
    void initModels();
    void initPageBar();
    void setupPage(KXLayerJson* page, int pageIndex);
    void setupPageNode(int pageIndex, const char* key, eng::Node* node);
    void initPopMenu();
    void initTaskMode();
    void onPageChanged(eng::Node* bar, int newPage, int oldPage);
    void zoomIn();
    void zoomOut();
    void onNextClick(eng::Node* node, void* data);
    void onMenuItem(eng::Node* item);
    void onSnapshotButton(eng::Node* node, void* data);
    void onHostAnswer(int tag, const char* answer);
    void onTaskButton(eng::Node* node, void* data);
    void onTaskDialogClose(eng::Node* node, void* data);
    void setFrameShown(bool shown);
    void screenShot();
    void leaveTo(int id);
    void setClosedEyes(bool shown);

    // ---- Tools (SpaTools.cpp) ----
    void onFlowerTouch(eng::Node* node, void* data);
    void onToolTouchBegan(eng::Node* node, void* data);
    bool onToolBeforeMoving(eng::Node* node, void* data);
    void onToolMoving(eng::Node* node, void* data);
    void onToolTouchEnded(eng::Node* node, void* data);
    void liftTool(eng::Node* node);
    void countTouch();
    void initFaceControls();
    void startFacePainting(eng::Touch* touch, const char* layer, const eng::Vec2& offset, float penSize);
    void stopFacePainting();
    void composeFace();
    void washTick(eng::Node* shower);
    void towelMoving(eng::Node* towel);
    void onTowelClick(eng::Node* node, void* data);
    void takeTowelOff(bool wait);
    void dryerMoving(eng::Node* dryer);
    void pluck(eng::Node* tweezers);
    void fadeFreckles();
    KXCanvas* makeEraserCanvas(const char* part, float penSize);
    void eraseEyeBags(eng::Node* tool);
    void onHairApplierTouch(eng::Node* node, void* data);
    void onHairApplierEnded(eng::Node* node, void* data);
    bool onHairApplierWillMove(eng::Node* node, void* data);
    void putApplierBack();
    bool onHairLayerBeforeMoving(eng::Node* node, void* data);
    void onHairLayerTouch(eng::Node* node, void* data);
    void onHairLayerEnded(eng::Node* node, void* data);
    void addBubble(eng::Touch* touch);
    void showerTick();

    KXLayerJson* m_smallModel = nullptr;
    KXLayerJson* m_bigModel = nullptr;
    eng::Layer* m_pageBarHolder = nullptr;
    KXHScrollLayer* m_pageBar = nullptr;
    std::array<KXLayerJson*, PAGES> m_pages{};
    QZPopupMenu* m_popupMenu = nullptr;
    QZSnapshotLayer* m_snapshotLayer = nullptr;
    QZModalDialog* m_taskDialog = nullptr;
    KXSprite* m_decorBack = nullptr;
    KXSprite* m_decorFront = nullptr;
    KXSprite* m_hand = nullptr;
    int m_bubbleStyle = 0;
    int m_currentPage = 0;
    int m_touchCount = 0;
    int m_requestedScene = 0;
    bool m_taskMode = false;
    float m_scale = 1;
    eng::Vec2 m_smallBody, m_bigBody;
    eng::RenderTexture* m_faceRender = nullptr;
    KXCanvas* m_faceCanvas = nullptr;
    KXCanvas* m_pouchCanvas = nullptr;
    eng::Sprite* m_eraserBrush = nullptr;
    bool m_showering = false;
    KXSprite* m_activeHairApplier = nullptr;
    KXLayer* m_hairLayer = nullptr;
    KXLayer* m_bubbleLayer = nullptr;
    std::int64_t m_lastBubbleTime = 0, m_lastPluckTime = 0;
    bool m_dryerBlowing = false;
    eng::RefPtr<eng::Touch> m_toolTouch; // the touch holding a tool
    static int s_dubToggle;
};
