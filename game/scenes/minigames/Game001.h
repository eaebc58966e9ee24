// Game001: the placing game (router id 1). A shop picture has empty places; the missing goods wait as
// icons in a scrolling strip at the bottom. The child pulls an icon up out of the strip and drops it on
// its place; five placements within 30 seconds win and fulfil variant 1 of daily task 3, otherwise the
// time-up popup offers another round.
//
// The round is built from "Json/game001.json": one of its three pictures ("goods_001" .. "goods_003")
// is kept; every child with a seven-character key is a goods and key + "_s" its empty place. Two goods
// (fewer when the picture has fewer than seven) stand in place from the start, so that five are always
// left to place; a picture with fewer than five goods to place is refused (create answers null).
//
// Once the fifth goods is placed the countdown stops and the round is over: the win follows 0.5 s
// later and nothing can lose it any more. Pausing freezes every timer and action of the game but not
// its dialogs. Main thread only.
#pragma once

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "kx/widgets/KXScrollItem.h"
#include "scenes/minigames/GameFrame.h"
#include "scenes/minigames/PBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class Scene;
}
class KXHScrollLayer;
class KXLayerJson;
class KXSprite;
class GameBeginInfo;

class Game001 : public PBase {
public:
    static constexpr int START_SECONDS = 30;
    static constexpr int WIN_PLACEMENTS = 5;
    static constexpr int PREPLACED = 2;
    static constexpr float PULL_DISTANCE = 45; // design points upward before an icon leaves the strip
    static constexpr float BUTTON_SPEED = 500; // design points per second
    static constexpr int ICON_PRIORITY = -10;
    static constexpr int PAUSE_PRIORITY = -50;
    static constexpr int BLOCK_PRIORITY = -9999;
    static constexpr int TASK = 3, TASK_KIND = 1;

    enum LINKERTYPE { LINKER_GUIDE = 0, LINKER_GOODS = 1, LINKER_ICON = 2, LINKER_ITEM = 3 };
    enum Outcome { kPlaying = 0, kWon = 1, kLost = 2 };

    // One goods of the kept picture.
    struct Linker {
        eng::Node* guide = nullptr;     // its empty place (a layout node)
        eng::Node* goods = nullptr;     // the goods in the picture, hidden while missing
        KXSprite* icon = nullptr;       // its icon in the strip (held by item)
        eng::RefPtr<KXScrollItem> item; // the strip's item holding the icon
        uint8_t missing = 1, touched = 0, pullArmed = 0;
        short id = 0;    // 1, 2, 3 ... in layout order
        std::string key; // "toy_003"
    };

    // A new scene holding a new round (autoreleased); an empty scene when the round cannot be built.
    static eng::Scene* scene();
    // Autoreleased; null when the layout gives fewer than five goods to place.
    static Game001* create();
    // The same from another layout document (tests).
    static Game001* create(const char* layoutFile);

    // ---- Building ----
    virtual bool initLayerJson();
    virtual void initBtnPause();
    virtual void initBtnLR();
    virtual void initTimer();
    virtual void initScore();
    virtual void initBeginDialog();
    virtual void buildScrollWnd();
    virtual void rebuildScrollWnd(eng::Array* items);
    virtual void attachScrollItemEvent(KXSprite* icon);
    virtual void initLocation();
    virtual void updateScore();

    // ---- The strip's icons ----
    virtual void onScrollTouchAble(eng::Node* node, void* touch);
    virtual void onScrollMoing(eng::Node* node, void* info);
    virtual void onScrollTouchEnd(eng::Node* node, void* info);
    // ---- The strip buttons ----
    virtual void onBtnLRTouchAble(eng::Node* node, void* touch);
    virtual void onBtnLRMoving(eng::Node* node, void* info);
    virtual void onBtnLRTouchEnd(eng::Node* node, void* info);
    virtual void scrollMoveByButton(float dt);
    virtual void showLRBtn(float dt);

    virtual void removeUnUsedItem();
    // Index of the link with `id`, or -1.
    virtual int getInLinkerByID(int id);
    // The floating copy flew back: the icon shows again.
    virtual void beforeIcon();
    // Closes the gap the used item `index` of the strip leaves.
    virtual void moveScrollItem(int index);
    virtual void afterTouchEnd();
    virtual void rebuiltBegin();
    virtual void rebuiltEnd();

    // ---- Flow ----
    virtual void onBeginDialogClose();
    virtual void onPausedDialogClose();
    virtual void startGame(float dt);
    virtual void stopGame();
    virtual void pauseGame(bool paused);
    virtual void loseGame();
    virtual void winGame(float dt);
    virtual void reSetTimer();
    virtual void loadTimerImage();
    virtual void Timing(float dt);
    virtual void onBtnPauseTimeClicked(eng::Node* node, void* data);

    // Index of the link whose member of `type` is `sprite`, or -1.
    int getLinker(const eng::Node* sprite, LINKERTYPE type) const;

    // ---- What the driver and tests read ----
    KXLayerJson* getLayout() const { return m_layout; }
    int getPictureNumber() const { return m_picture; }
    const std::vector<Linker>& getLinkers() const { return m_linkers; }
    KXHScrollLayer* getStrip() const { return m_scroll; }
    KXSprite* getFloatingCopy() const { return m_copy; }
    int getPlacedCount() const { return m_placed; }
    int getSecondsLeft() const { return m_countdown.secondsLeft(); }
    bool isStarted() const { return m_started; }
    bool isPaused() const { return m_paused; }
    bool isFinished() const { return m_finished; }
    Outcome getOutcome() const { return m_outcome; }
    const GameStatusBar& getStatusBar() const { return m_status; }
    bool isBlocking() const;
    // How many times each outcome ran (tests: exactly one per round).
    int getWinCount() const { return m_winCount; }
    int getLoseCount() const { return m_loseCount; }

protected:
    Game001() : m_countdown(START_SECONDS) {}
    bool init() override;
    void onExit() override;

private:
    void placeGoods(int index);
    // Returns the floating copy to its icon (0.3 s) and forgets the pull.
    void returnCopy();
    void slideStripInside();
    eng::Vec2 touchInGame(eng::Touch* touch) const;
    bool canPlay() const;

    std::string m_layoutFile;
    KXLayerJson* m_layout = nullptr; // a child
    int m_picture = 0;
    std::vector<Linker> m_linkers;
    eng::Layer* m_scrollContainer = nullptr; // a child
    KXHScrollLayer* m_scroll = nullptr;      // a child of the container
    KXLayer* m_block = nullptr;              // a child: swallows touches while the strip is rebuilt
    KXSprite* m_copy = nullptr;              // a child while an icon is pulled
    int m_copyLink = -1;
    bool m_pulling = false;
    int m_buttonDirection = 0;
    int m_placed = 0;
    GameStatusBar m_status;
    bool m_started = false;
    bool m_paused = false;
    bool m_finished = false; // the fifth goods is placed or the time ran out: no other outcome
    Outcome m_outcome = kPlaying;
    GameCountdown m_countdown;
    float m_iconWidth = 110, m_iconHeight = 110;
    int m_usedItem = -1; // the strip item removed at the next rebuild
    int m_winCount = 0, m_loseCount = 0;
};
