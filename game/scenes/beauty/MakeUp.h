// MakeUp: the make-up table (scene id 6).
//
// The heroine is assembled from separate pictures on the hidden placeholders of the model layout, so
// one scene serves all four heroines. A page bar of nine tool pages runs along the bottom with its dot
// track bar: hair and eye lenses (page 0), eye liner (1), eye shadow (2), mascara (3), blusher (4, 5),
// lipstick (6, 7) and jewellery (8). Some page items open a side list of thumbnails on the right (hair,
// lenses, liner and shadow colours, earrings, face drawings, tiaras); clicking the same item again
// closes it. The make-up itself is painted with the appliers of the pages (MakeUpPaint.cpp): dragged
// out of the bar, or tapped and then painted with a copy that follows the finger; a cleansing cotton
// wipes the page's kind off again, and a round arrow takes back the last strokes.
//
// Every choice goes into the carried look at once (CarriedLook.h), and the five make-up textures stay in
// g_makeUpArray, so the dress-up and show scenes and a later visit show the same face. The corner menu
// holds home, music, reset, camera and rating, the street at the top right; the photo goes through the
// shared snapshot layer. From the street's task list (daily task 2) the menu is replaced by the task
// buttons. Depends on the node framework, the scroll layers, the paint canvas and pens, the shared menu,
// dialogs and snapshot layer, the task record and the router. Main thread only.
#pragma once

#include "content/names/MakeUpNames.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/image/Image.h"
#include "engine/input/Touch.h"
#include "engine/render/RenderTexture.h"
#include "kx/KXLayer.h"

#include <array>
#include <deque>
#include <string>

namespace eng {
class Image;
class Layer;
class RenderTexture;
class Scene;
class Sprite;
} // namespace eng
class KXCanvas;
class KXHScrollLayer;
class KXLayerJson;
class KXSprite;
class KXVScrollLayer;
class QZModalDialog;
class QZPopupMenu;
class QZSnapshotLayer;

// The rectangle of the make-up textures in the model's coordinates (484 x 653).
inline constexpr eng::Rect MAKEUP_RECT{129, 158, 484, 653};

// The player's changes counted for the heroine's voice lines.
extern int changeTimes;

class MakeUp : public KXLayer {
public:
    static constexpr int PAGES = 9;
    // Make-up kinds = index of their texture in g_makeUpArray.
    enum Kind { SHADOW = 0, LIPSTICK = 1, BLUSHER = 2, MASCARA = 3, LINER = 4, KINDS = 5, NO_KIND = -1 };
    // Side lists by number (the first-run table's byte is the number + 1).
    enum List {
        HAIR_LIST = 0,
        EYE_LIST = 1,
        EARRING_LIST = 2,
        TIARA_LIST = 3,
        DRAWING_LIST = 5,
        LINER_LIST = 6,
        SHADOW_LIST = 7
    };
    static constexpr int TAG_RESET = 106, TAG_HOME = 107, TAG_CAMERA = 109, TAG_NEXT = 122, TAG_STREET = 127;
    static constexpr int SCENE_DRESS_UP = 7, SCENE_STREET = 11, SCENE_TITLE = 12;
    // Strokes the undo button can take back; each one keeps a copy of one make-up texture (1.2 MB), so
    // the steps hold at most about 10 MB.
    static constexpr std::size_t UNDO_STEPS = 8;

    // The greeting alternates between visits.
    static bool s_isFirstTimeIntoMakeUp;
    // Byte 0: the page bar's intro slide; bytes 1..9: the first opening of side list n - 1.
    static std::array<bool, 10> s_firstRun;
    // Everything class-wide back to its start-of-process value (tests).
    static void resetForTests();

    // A new scene holding `layer`, or a new MakeUp when it is null (autoreleased).
    static eng::Scene* scene(MakeUp* layer = nullptr);
    static eng::Scene* scene() { return scene(nullptr); }
    static MakeUp* create();
    ~MakeUp() override;

    // Answers of the yes/no questions: 107 home, 106 reset; an answer starting with 'Y' acts.
    virtual void onDialogCallBack(int tag, const char* answer);

    // ---- What the scene is made of (tests, the driver) ----
    KXLayerJson* getModel() const { return m_makeUpModel; }
    KXHScrollLayer* getPageBar() const { return m_pageBar; }
    KXVScrollLayer* getSideList() const { return m_sideList; }
    eng::Layer* getSideBarHolder() const { return m_sideBarHolder; }
    eng::Layer* getPageBarHolder() const { return m_pageBarHolder; }
    // Page document n (0-based), or null.
    KXLayerJson* getPage(int page) const;
    int getCurrentPage() const { return m_currentPage; }
    int getOpenListTag() const { return m_openListTag; }
    int getOpenList() const { return m_openList; }
    int getLastItemTag() const { return m_lastItemTag; }
    int getLinerColour() const { return m_linerColour; }
    int getShadowColour() const { return m_shadowColour; }
    int getLashColour() const { return m_lashColour; }
    bool isCleaningMode() const { return m_cleaningMode; }
    bool isTaskMode() const { return m_taskMode; }
    bool isShowingPhoto() const;
    QZModalDialog* getTaskDialog() const { return m_taskDialog; }
    // The worn accessory pictures (null when nothing is worn).
    KXSprite* getHair() const { return m_hair; }
    KXSprite* getEyes() const { return m_eyes; }
    KXSprite* getEarring() const { return m_earring; }
    KXSprite* getSunglassesOrDrawing() const { return m_sunglasses; }
    KXSprite* getTiara() const { return m_tiara; }
    // Painting (MakeUpPaint.cpp).
    eng::RenderTexture* getStrokeTexture() const { return m_strokeTexture; }
    KXCanvas* getPaintCanvas() const { return m_paintCanvas; }
    KXLayer* getDrawLayer() const { return m_drawLayer; }
    // The clone of `kind` that follows the finger in tap mode, or null.
    KXSprite* getClone(int kind) const;
    int cloneCount() const;
    bool isStrokeActive() const;
    static std::size_t undoDepth();
    KXSprite* getUndoButton() const { return m_undoButton; }
    // The kind the applier pages and the cotton of `page` work on, NO_KIND for pages 0 and 8.
    static int kindOfPage(int page);

    // ---- Player actions the buttons call (tests use the buttons through the driver) ----
    void showPage(int page, bool animated);
    // Takes back the newest stroke or wipe; false when there is none.
    bool undoLastStroke();

protected:
    MakeUp() = default;
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void visit() override;
    void keyBackClicked() override;

private:
    // ---- Building (MakeUp.cpp) ----
    void initVariables();
    void initFrames();
    void initModel();
    void initPopMenu();
    void initMakeUpWithDuty();
    void setupPageNode(KXLayerJson* page, int pageIndex, const char* key, eng::Node* node);
    KXSprite* placeOnPlaceholder(const std::string& file, const char* placeholder, bool copyScale,
                                 int zOffset = 0, const char* zFrom = nullptr);
    void greet();

    // ---- Page bar and side lists ----
    void onPageChanged(eng::Node* bar, int newPage, int oldPage);
    void onPageItemClick(eng::Node* node, void* data);
    void onOilClick(eng::Node* node, void* data);
    void onNextClick(eng::Node* node, void* data);
    void openSideList(const content::names::makeUp::Family& family, int listNumber);
    void closeSideList();
    void onSideListClick(eng::Node* node, void* data);
    void chooseHair(int tag);
    void chooseEye(int tag);
    void chooseEarring(int tag);
    void chooseDrawing(int tag);
    void chooseTiara(int tag);
    void countChange();

    // ---- Menu, photo, reset, task mode ----
    void onMenuItem(eng::Node* item);
    void onSnapshotButton(eng::Node* node, void* data);
    void onHostAnswer(int tag, const char* answer);
    void screenShot();
    void reset();
    void leaveTo(int id);
    void setFrameShown(bool shown);
    void onTaskButton(eng::Node* node, void* data);
    void onTaskDialogClose(eng::Node* node, void* data);
    void closeTaskDialog();

    // ---- Painting (MakeUpPaint.cpp) ----
    void initMakeUpLayers();
    void onApplierTouchBegan(eng::Node* node, void* touch);
    void onApplierMoving(eng::Node* node, void* info);
    bool onApplierWillMove(eng::Node* node, void* info);
    void onApplierTouchEnded(eng::Node* node, void* info);
    void onApplierClick(eng::Node* node, void* touch);
    void liftApplier(eng::Node* node);
    void onDrawLayerTouchBegan(eng::Node* node, void* touch);
    void onDrawLayerMoving(eng::Node* node, void* info);
    void onDrawLayerTouchEnded(eng::Node* node, void* info);
    void onCottonTouchBegan(eng::Node* node, void* touch);
    void onCottonMoving(eng::Node* node, void* info);
    void onCottonTouchEnded(eng::Node* node, void* info);
    void onUndoClick(eng::Node* node, void* data);
    // The kind an applier of the current page paints (NO_KIND outside pages 1..7).
    int currentKind() const { return kindOfPage(m_currentPage); }
    // Creates the colour picture of the current page's kind for `applier`; false when there is none.
    bool createColourSprite(KXSprite* applier);
    void removeColourSprite();
    void startStrokeInto(int kind);
    void commitStroke();
    void composeStroke();
    void growStrokeBox(eng::Touch* touch);
    void removeAllClones(bool showAppliers);
    void prepareTapApplier(KXSprite* applier);
    void applyLashColour(int colour);
    void chooseLinerColour(int tag);
    void chooseShadowColour(int tag);
    void pushUndo(int kind);
    void setPaintOffset(const eng::Vec2& offset, float penSize);
    eng::Vec2 canvasPoint(eng::Touch* touch) const;
    void updateUndoButton();
    static void pruneUndoSteps();

    // ---- Scene state ----
    KXLayerJson* m_makeUpModel = nullptr;
    eng::Layer* m_pageBarHolder = nullptr;
    KXHScrollLayer* m_pageBar = nullptr;
    eng::Layer* m_sideBarHolder = nullptr;
    KXSprite* m_sideBar = nullptr;
    KXVScrollLayer* m_sideList = nullptr;
    std::array<KXLayerJson*, PAGES> m_pages{};
    QZPopupMenu* m_popupMenu = nullptr;
    QZSnapshotLayer* m_snapshotLayer = nullptr;
    QZModalDialog* m_taskDialog = nullptr;
    KXSprite *m_hair = nullptr, *m_eyes = nullptr, *m_earring = nullptr, *m_necklace = nullptr;
    KXSprite *m_sunglasses = nullptr, *m_tiara = nullptr, *m_tiaraGlitter = nullptr, *m_bathTowel = nullptr;
    KXSprite* m_undoButton = nullptr;
    int m_currentPage = 0;
    int m_lastItemTag = -1;
    int m_openListTag = -2;
    int m_openList = -1;
    int m_linerColour = 0, m_shadowColour = 0, m_lashColour = 1;
    bool m_tallScreen = false;
    bool m_cleaningMode = false;
    bool m_taskMode = false;
    int m_requestedScene = 0;
    float m_scale = 1;

    // ---- Painting state ----
    eng::RenderTexture* m_strokeTexture = nullptr;
    KXCanvas* m_paintCanvas = nullptr;
    KXLayer* m_drawLayer = nullptr;
    KXSprite* m_colourSprite = nullptr;
    eng::RenderTexture* m_activeLayerTexture = nullptr;
    int m_activeKind = NO_KIND;
    std::array<KXSprite*, KINDS> m_appliers{};
    std::array<KXSprite*, KINDS> m_clones{};
    KXSprite* m_cotton = nullptr;
    bool m_lifted = false;
    bool m_strokeDrawing = false; // the canvas records the touch in progress
    eng::Rect m_strokeBox;        // what the stroke covers so far, in the stroke texture's texels
    eng::Vec2 m_liftOffset;
    eng::RefPtr<eng::Touch> m_touch; // the touch holding an applier
    // One entry per committed stroke or wipe, newest last: the texture's picture before it. Class-wide,
    // like the textures, so a later visit can still take back a stroke; a step whose texture is no
    // longer in g_makeUpArray (the title or a reset emptied it) is dropped.
    struct UndoStep {
        int kind;
        eng::RefPtr<eng::RenderTexture> texture;
        eng::RefPtr<eng::Image> before;
    };
    // Made on first use and never destroyed: its textures must not outlive the GL context at exit.
    static std::deque<UndoStep>& undoSteps();
};
