// Show: the fashion show (scene id 10). The heroine, made up and dressed as the player left her, stands on
// one of four backdrops (g_flagShow, or a random 1..3) beside an optional boyfriend; she blinks, turns and
// speaks when touched, he turns and speaks. The right-bottom popup picks or sends away the friend (the
// select-friend dialog of "Json/selectShowPeople.json") or goes to dress him; the top-left buttons take a
// photo through the shared snapshot layer, ask the host's augmented-reality camera (behind the parents'
// gate) for a picture of the couple over a camera frame, and go back to the street. Depends on the node
// framework, the layouts, the shared dialogs, gate and snapshot layer, the carried look and the router.
// Main thread only.
#pragma once

#include "kx/KXLayer.h"

#include <array>

namespace eng {
class Scene;
}
class KXHScrollLayer;
class KXLayerJson;
class KXSprite;
class QZModalDialog;
class QZPopupMenu;
class QZSnapshotLayer;
class ShowBackdrop;

// The show's hand-over state.
extern int g_boyIsHere2, g_flagFriendSkin2, g_flagFriendNum, g_flagFriendIsHere, g_flagPhoneCallFriend;
extern int g_flagWinPicShow, g_flagFirstEnter;
// The friend's greeting counter.
extern int friendClickTimes;

class Show : public KXLayer {
public:
    static constexpr int TAG_CAMERA = 109, TAG_AR_CAMERA = 128, TAG_MORE_GAMES = 125, TAG_NONE = 3103,
                         TAG_STREET = 127;
    static constexpr int TAG_BACKDROP = 111, TAG_GIRL = 222, TAG_FRIEND_EXTRA = 900;
    static constexpr int MENU_MAIN = 1001, MENU_DRESS = 1002, MENU_CHOOSE = 1003, MENU_SEND_AWAY = 1004;
    static constexpr int AR_DIALOG = 112;
    static constexpr int SCENE_BOYFRIEND = 8, SCENE_STREET = 11;

    static eng::Scene* scene();
    static Show* create();
    ~Show() override;

    // Host answers: 112 the augmented-reality camera's picture path.
    void onDialogCallBack(int id, const char* answer);

    // ---- What the scene is made of (tests, the driver) ----
    int getBackdropNumber() const { return m_backdrop; }
    ShowBackdrop* getBackdrop() const;
    KXLayer* getGirlLayer() const { return m_girlLayer; }
    KXSprite* getGirl() const { return m_girl; }
    KXLayer* getFriendLayer() const { return m_friendLayer; }
    KXSprite* getFriend() const { return m_friend; }
    KXSprite* getTopLeftButton(int tag) const;
    QZPopupMenu* getPopupMenu() const { return m_popupMenu; }
    QZSnapshotLayer* getSnapshotLayer() const { return m_snapshotLayer; }
    QZModalDialog* getSelectDialog() const { return m_selectDialog; }
    KXLayerJson* getSelectLayout() const;
    KXHScrollLayer* getFriendList() const { return m_friendList; }
    int getGirlTouches() const { return m_girlTouches; }
    bool isShowingPhoto() const;
    // Shows backdrop n (1..4) behind everything, with its music.
    void toChangeBg(int n);

protected:
    Show() = default;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override;

private:
    void initGirl();
    void initTopLeftButtons();
    void initPopupMenu();
    void initWhichFriend();
    void buildFriend();
    void removeFriend();
    void winkEye();
    void playFriendMusic(int friendNumber, bool girl);

    void newButtonOnClick(eng::Node* node, void* data);
    void onButtonClick(eng::Node* node, void* data);
    void onRightBottomPupMenuClick(eng::Node* item);
    void onModelTouch(eng::Node* node, void* data);
    void onBoyModelTouch(eng::Node* node, void* data);
    void onHostAnswer(int id, const char* answer);
    void onArGatePassed(int tag, const char* text);

    void showSelectPeopleDialog();
    void selectPeopleOnClick(eng::Node* node, void* data);
    void selectPeopleConfirmButton(eng::Node* node, void* data);
    void selectPeopleDressupButton(eng::Node* node, void* data);
    void selectPeopleCloseButton(eng::Node* node, void* data);
    void closeSelectDialog();
    int selectedFriend() const;
    void assignSlot(int i);

    void screenShot(const char* path);
    void restoreScreen();
    void setControlsShown(bool shown);
    void arCamera();
    void leaveTo(int id);

    KXLayer* m_girlLayer = nullptr;
    KXLayer* m_overlay = nullptr;
    KXLayer* m_friendLayer = nullptr;
    KXSprite* m_girl = nullptr;
    KXSprite* m_friend = nullptr;
    KXSprite* m_closedEye = nullptr;
    int m_backdrop = 1;
    int m_girlTouches = 4;
    std::array<KXSprite*, 5> m_buttons{};
    QZSnapshotLayer* m_snapshotLayer = nullptr;
    QZPopupMenu* m_popupMenu = nullptr;
    QZModalDialog* m_selectDialog = nullptr;
    KXHScrollLayer* m_friendList = nullptr;
    int m_requestedScene = 0;
    float m_scale = 1;
};
