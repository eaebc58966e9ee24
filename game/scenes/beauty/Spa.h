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

#include "content/names/SpaNames.h"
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
namespace eng {
class ParticleSystem;
}
class KXCanvas;
class KXHScrollLayer;
class KXSpriteAni;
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
// The close-up's nine acne spots (big model space, read from its "rectLayer" panels and nudged for the
// heroine when the scene is built) and which of them the acne tool has cleared (1).
extern eng::Rect ACNE_RECT_ARRAY[9];
extern std::uint8_t ACNE_ARRAY[9];

// The close-up's face rectangle and the full figure's hair rectangle (model space).
inline constexpr eng::Rect FACE_RECT{
    float(content::names::spa::kFaceRect.x), float(content::names::spa::kFaceRect.y),
    float(content::names::spa::kFaceRect.w), float(content::names::spa::kFaceRect.h)};
inline constexpr eng::Rect HAIR_RECT{
    float(content::names::spa::kHairRect.x), float(content::names::spa::kHairRect.y),
    float(content::names::spa::kHairRect.w), float(content::names::spa::kHairRect.h)};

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
    KXCanvas* getAcneCanvas() const { return m_acneCanvas; }
    KXCanvas* getAcneMarkCanvas() const { return m_acneMarkCanvas; }
    KXCanvas* getHairCanvas() const { return m_hairCanvas; }
    eng::RenderTexture* getHairRender() const { return m_hairRender; }
    eng::RenderTexture* getDirtRender() const { return m_dirtRender; }
    // How much of the face picture is painted, 0..1 of its texels (the driver's state).
    float paintedShare() const;
    // The loose or placed cucumber slice of page 6's "cuke1" (1) or "cuke2" (2), or null.
    KXSprite* getCukeSlice(int which) const;
    bool isLeftCukePlaced() const { return m_leftCukePlaced; }
    bool isRightCukePlaced() const { return m_rightCukePlaced; }
    // The running effects (null when there are none).
    eng::ParticleSystem* getShowerParticles() const { return m_showerParticles; }
    eng::ParticleSystem* getSteamParticles() const { return m_steamParticles; }
    eng::ParticleSystem* getDryerParticles() const { return m_dryerParticles; }
    KXSpriteAni* getWaterAnim() const { return m_waterAnim; }
    // Water drops on the close-up and on the full figure.
    int dropCount() const;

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
    void onHandleTouch(eng::Node* node, void* data);
    bool onHandleBeforeMoving(eng::Node* node, void* data);
    void onHandleEnded(eng::Node* node, void* data);
    void liftTool(eng::Node* node);
    void toolMoved(eng::Node* node, const std::string& key, eng::Touch* touch);
    void toolReleased(eng::Node* node, const std::string& key);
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
    void initDirt();
    void initAcne();
    void initHairControls();
    void initTweezers();
    KXCanvas* makeEraserCanvas(const char* part, const eng::Rect& rect, float penSize);
    void eraseEyeBags(eng::Node* tool);
    void eraseAcne(eng::Node* tool);
    void eraseAcneMark(eng::Node* tool);
    eng::Vec2 toolPointIn(eng::Node* tool, eng::Node* space, const eng::Vec2& offset) const;
    void composeHair();
    void placeShowerParticles(eng::Node* shower);
    void removeShowerParticles();
    void startShowering(eng::Node* shower);
    void stopShowering();
    void clearBubbles();
    void addWaterDrops();
    void startSteam(eng::Node* steamer);
    void placeSteam(eng::Node* steamer);
    void stopDryerParticles();
    void startFoundation(eng::Node* tool, const std::string& key, const eng::Vec2& touchInBig);
    void placeFoundation(eng::Node* tool, const std::string& key);
    void takeCuke(eng::Node* tool, eng::Touch* touch);
    void cukeMoving(eng::Node* tool, eng::Touch* touch);
    void takeCukeOff(KXSprite* slice);
    void takeAllCukesOff();
    void onCukeClick(eng::Node* node, void* data);
    void putTowelOnForFace();
    void carryTreatmentsOver();
    void onHairApplierTouch(eng::Node* node, void* data);
    void onHairApplierEnded(eng::Node* node, void* data);
    bool onHairApplierWillMove(eng::Node* node, void* data);
    void putApplierBack();
    bool onHairLayerBeforeMoving(eng::Node* node, void* data);
    void onHairLayerTouch(eng::Node* node, void* data);
    void onHairLayerMoving(eng::Node* node, void* data);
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
    KXCanvas* m_acneCanvas = nullptr;
    KXCanvas* m_acneMarkCanvas = nullptr;
    eng::RenderTexture* m_dirtRender = nullptr;
    KXCanvas* m_dirtMaskCanvas = nullptr;
    eng::RenderTexture* m_hairRender = nullptr;
    KXCanvas* m_hairCanvas = nullptr;
    eng::Sprite* m_eraserBrush = nullptr;
    eng::Node* m_smallDrops = nullptr;
    eng::Node* m_bigDrops = nullptr;
    KXSpriteAni* m_waterAnim = nullptr;
    // Children of the models or the scene; forgotten when they are taken off.
    eng::ParticleSystem* m_showerParticles = nullptr;
    eng::ParticleSystem* m_steamParticles = nullptr;
    eng::ParticleSystem* m_dryerParticles = nullptr;
    unsigned m_dryerEffect = 0;
    bool m_leftCukePlaced = false, m_rightCukePlaced = false;
    bool m_showering = false;
    KXSprite* m_activeHairApplier = nullptr;
    KXLayer* m_hairLayer = nullptr;
    KXLayer* m_bubbleLayer = nullptr;
    std::int64_t m_lastBubbleTime = 0, m_lastPluckTime = 0;
    bool m_dryerBlowing = false;
    eng::RefPtr<eng::Touch> m_toolTouch; // the touch holding a tool
    static int s_dubToggle;
};
