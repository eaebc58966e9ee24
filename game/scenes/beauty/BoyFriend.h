// BoyFriend: the boyfriend's dress-up (router id 8), reached from the street's fourth star and the show.
//
// It loads "Json/boyFriend.json", moves its "bg", bottom bar and side bar into the scene and dresses the
// friend's body ("people") with worn pictures put on the layout's hidden placeholders. The friend is one
// of four bodies, picked in the select-friend dialog ("Json/selectShowPeople.json", from the menu), and
// wears a top and trousers or a one-piece outfit, a coat, and the other ten categories of the category
// bar. Every pick is written at once to the friend numbers of the carried look (CarriedLook.h) of the
// slot g_leftOrRight names: 1 the second slot, any other value the shown friend (the street and the show
// leave it at -1 or 0). The bar's last item and the menu's "next" go to the show, the street button and
// the back key to the street, "home" to the title after a question. A die button, when its picture is
// there, dresses the friend in a random complete outfit as one pick.
//
// Depends on the node framework (KXLayerJson, KXSprite, the scroll layers), KXUtils, the audio
// controller, the router, the popup menu, the modal dialog, the snapshot layer and the parents' gate.
// Main thread only; rebuilt from the carried look on every entry.
#pragma once

#include "kx/KXLayer.h"

#include <string>

namespace eng {
class Layer;
class ParticleSystem;
class Scene;
} // namespace eng
class KXLayerJson;
class KXSprite;
class KXHScrollLayer;
class KXVScrollLayer;
class QZPopupMenu;
class QZModalDialog;
class QZSnapshotLayer;

// Item changes over all entries; every third stops the sound effects.
extern int changeBoyTimedress;
// Intro slides still to play in this run: the category bar, and each category's first list.
extern bool friendScrollMenuIsFirstRun;
extern bool friendSideScrollIsFirstRun[12];

class BoyFriend : public KXLayer {
public:
    static constexpr int TAG_HOME = 107, TAG_CAMERA = 109, TAG_PHOTOS = 110, TAG_RATE = 111, TAG_EMAIL = 102,
                         TAG_SHARE = 104, TAG_MORE_GAMES = 125, TAG_STREET = 127, TAG_NEXT = 130,
                         TAG_SELECT_FRIEND = 131, TAG_SNAPSHOT_CLOSE = 3104;
    static constexpr int TAG_SHUFFLE = 4201;
    static constexpr int SCENE_SHOW = 10, SCENE_STREET = 11, SCENE_TITLE = 12;
    static constexpr int CATEGORIES = 12;
    // Worn parts: the twelve categories in bar order, then the second slot's three.
    enum Part {
        TOP,
        TROUSERS,
        DRESS,
        COAT,
        NECKLACE,
        EARRING,
        TIARA,
        STOCKINGS,
        SHOE,
        GLOVE,
        SCARF,
        PROP,
        SUNGLASSES,
        BRACELET,
        BAG,
        PART_COUNT
    };

    static eng::Scene* scene();
    static BoyFriend* create();
    ~BoyFriend() override;

    // ---- What the scene is made of (tests, the driver) ----
    KXLayerJson* getLayout() const { return m_layout; }
    KXSprite* getPeople() const { return m_people; }
    KXSprite* getWorn(Part part) const { return part >= 0 && part < PART_COUNT ? m_worn[part] : nullptr; }
    KXHScrollLayer* getCategoryBar() const { return m_categoryBar; }
    KXVScrollLayer* getSideList() const { return m_sideList; }
    KXHScrollLayer* getFriendList() const { return m_friendList; }
    int getOpenCategory() const { return m_openCategory; }
    QZModalDialog* getSelectPeopleDialog() const { return m_selectPeopleDialog; }
    KXLayerJson* getSelectPeopleLayout() const;
    bool isShowingPhoto() const;
    eng::ParticleSystem* getParticles() const { return m_particles; }
    // The slot this entry edits: true for the second slot (g_leftOrRight 1).
    bool editsSecondSlot() const { return m_second; }

    // ---- Player actions (the touch callbacks call these) ----
    void chooseCategory(int index); // 0..11, 12 = "next"
    void chooseItem(int index);     // thumbnail index (0-based) of the open category
    void shuffle();
    void onButtonTag(int tag);
    void toggleBars();
    void showSelectPeopleDialog();
    void keyBackClicked() override;
    void onDialogCallBack(int tag, const char* answer);

    // ---- Putting part n on the friend (the slot's rules) ----
    void createFriendSkin(int n);
    void createFriendWaist(int n);
    void createFriendPants(int n);
    void createFriendDress(int n);
    void createFriendCoat(int n);
    // The parts without special rules (necklace .. bag): store n, put part n on.
    void createFriendPart(Part part, int n);

protected:
    BoyFriend() = default;
    bool init() override;
    void onEnterTransitionDidFinish() override;

private:
    void initLayout();
    void initFrames();
    void initPopMenu();
    void initModel();
    int* number(Part part) const; // the slot's number of a part
    KXSprite* place(Part part, int n, float dx, float dy);
    void removeWorn(Part part);
    void afterPick(KXSprite* placed);
    void openSideList(int category);
    void closeSideList();
    void setFrameVisible(bool visible);
    void screenShot();
    void leaveTo(int id);
    void goToShow();
    void closeSelectPeopleDialog();
    void onCategoryClick(eng::Node* node, void* data);
    void onSideClick(eng::Node* node, void* data);
    void onToggleClick(eng::Node* node, void* data);
    void onShuffleClick(eng::Node* node, void* data);
    void onSnapshotButton(eng::Node* node, void* data);
    void onMenuItem(eng::Node* item);
    void onHostAnswer(int tag, const char* value);
    void onGatePassed(int tag, const char* text);
    void selectPeopleOnClick(eng::Node* node, void* data);
    void selectPeopleOkButtonOnClick(eng::Node* node, void* data);
    void selectPeopleCloseButtonOnClick(eng::Node* node, void* data);
    int getSelectPeopleInt() const;

    float m_scale = 1;
    bool m_second = false;
    KXLayerJson* m_layout = nullptr;
    KXSprite* m_people = nullptr;
    KXSprite* m_worn[PART_COUNT] = {};
    KXSprite* m_bottomBar = nullptr;
    KXSprite* m_toggle = nullptr;
    KXSprite* m_sideBar = nullptr;
    eng::Layer* m_sideLayer = nullptr;
    KXHScrollLayer* m_categoryBar = nullptr;
    KXVScrollLayer* m_sideList = nullptr;
    eng::ParticleSystem* m_particles = nullptr;
    QZPopupMenu* m_menu = nullptr;
    QZSnapshotLayer* m_snapshot = nullptr;
    QZModalDialog* m_selectPeopleDialog = nullptr;
    KXHScrollLayer* m_friendList = nullptr;
    KXSprite* m_shuffle = nullptr;
    int m_openCategory = -1;
    bool m_barsShown = true;
    int m_requestedScene = 0;
};

namespace boyfriend {
// The driver's view: the lists "categoryBar", "sideList" and "friendList", and the scene's state
// (boyFriendOpenCategory, boyFriendPhoto, boyFriendDialog, changeBoyTimedress). Safe to call again.
void registerAutomation();
} // namespace boyfriend
