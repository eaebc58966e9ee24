// Game003: the shopping-list mini-game (scene id 3).
//
// A shop holds 16 goods on its shelves; a shopping list slides up with 6 of them, drawn at random without
// repeats. Tapping a goods of the list flies it away, strikes its list line and counts it in the basket;
// a goods not on the list costs 5 seconds (once while its red mark shows). All six within 60 seconds win
// and report variant 3 of daily task 3; a countdown reaching 0 shows the time-up popup (play again or
// the street). Taps on the shop floor only take a heart away. The pause button stops the game's timers
// and actions (not its popups') and offers continue, restart and the street, the last two after a
// question. The first start in a run explains the game first; a restart goes straight to play.
//
// Once the sixth goods is found the round is over at once: the countdown stops and nothing can be
// tapped while the win waits its 0.8 s, and a found goods takes no further taps during its flight.
// Depends on the node framework, the layout loader, the modal dialog, the task operations of PBase and
// the router. Main thread only.
#pragma once

#include "engine/scene/Layer.h"

#include <array>
#include <string>

namespace eng {
class Scene;
class Sprite;
} // namespace eng
class KXLayerJson;
class KXSprite;
class QZModalDialog;

// True until the game has been started once in this run: that start shows the explanation first.
extern bool g_isFromActivityToGame;

class Game003 : public eng::Layer {
public:
    static constexpr int START_SECONDS = 60;
    static constexpr int WRONG_PENALTY = 5; // seconds
    static constexpr int LIST_LENGTH = 6;
    static constexpr int GOODS_COUNT = 16;
    static constexpr int TASK = 3, TASK_VARIANT = 3;
    static constexpr int DIALOG_Z = 50, EXPLAIN_Z = 200, COMPLETE_Z = 1000, FLY_Z = 1000;
    static constexpr int TAG_RESTART_YES = 10086, TAG_RESTART_OTHER = 10087, TAG_FAIL_AGAIN = 10088;
    static constexpr int POPUP_PRIORITY = -100000, EXPLAIN_PRIORITY = -128;
    static constexpr float WIN_DELAY = 0.8f;           // seconds from the sixth find to the win
    static constexpr float MARK_SECONDS = 1.0f;        // how long a wrong tap's mark shows
    static constexpr float COMPLETE_DELAY = 1.0f;      // from the win to the task-complete dialog
    static constexpr float START_AFTER_EXPLAIN = 1.0f; // from the explanation's "ok" to play

    enum class Outcome { Playing, Won, Lost };

    // A new scene holding one game (autoreleased).
    static eng::Scene* scene();
    static Game003* create();
    ~Game003() override;

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void keyBackClicked() override;

    // ---- Building ----
    void initWithVariable();
    bool initWithJson();
    void initRandomList();
    void updateShopList();
    void shopListIntoScreen();
    void onEnterIntoThisGame();
    // The countdown digit picture of `digit` (0..9).
    static std::string initCharSpriteName(int digit);

    // ---- The explanation ----
    void showDutyPrompt();
    void dutyPromptCloseOnClick(eng::Node* node, void* data);

    // ---- Play ----
    void initTime();
    // One second of the countdown.
    void timeUpdate(float dt);
    void spriteOnTouchEnded(eng::Node* node, void* data);
    void sceneOnTouchEnded(eng::Node* node, void* data);
    // The list position (1..6) of a goods node, 0 when it is not on the list.
    int getShopListPos(eng::Node* goods) const;
    void tureThingAni(eng::Node* goods);
    void hideTureThingShadow(eng::Node* goods);
    void showShopListLine(int n);
    bool isLineVisbleOver() const;
    void lessenHeart();

    // ---- The end ----
    void gameOver(bool won);
    void gameOverTure();
    void gameOverFalse();
    void gameFinished();

    // ---- Pause and its questions ----
    void onPauseClick(eng::Node* node, void* data);
    void onContinueOrClosedClick(eng::Node* node, void* data);
    void onRestartClick(eng::Node* node, void* data);
    void onStreetClick(eng::Node* node, void* data);
    void onRestartOrStreetYesClick(eng::Node* node, void* data);
    void onRestartOrStreetNoClick(eng::Node* node, void* data);
    void onFailBackClick(eng::Node* node, void* data);
    void OnBackClick();

    // ---- What the scene is made of (tests, the driver) ----
    KXLayerJson* getLayout() const { return m_layout; }
    // Goods numbers (1..16) of the list, in list order.
    const std::array<int, LIST_LENGTH>& getList() const { return m_list; }
    // The seconds the countdown shows next (below 0 after penalties, until the next tick).
    int getTimeLeft() const { return m_time; }
    int getFoundCount() const { return m_foundCount; }
    bool isFinished() const { return m_finished; }
    bool isPaused() const { return m_paused; }
    Outcome getOutcome() const { return m_outcome; }
    int heartsLeft() const;
    // The goods node of list entry k (1..6), or of the i-th goods not on the list (1..10); null otherwise.
    eng::Node* listGoods(int k) const;
    eng::Node* wrongGoods(int i) const;
    // The popups that are open: "pause", "restart", "street", "fail", "explain", or "" for none.
    std::string openPopupName() const;
    eng::Sprite* getTimeTens() const { return m_timeTens; }
    eng::Sprite* getTimeUnits() const { return m_timeUnits; }
    eng::Sprite* getScoreDigit() const { return m_scoreDigit; }

private:
    Game003() = default;
    // Stops and resumes the game's own timers and actions; its popups keep running.
    void pauseGame();
    void resumeGame();
    void setDigits();
    // The popup layout "Json/gamePopup.json" with `shown` visible, or null when it cannot be read.
    KXLayerJson* loadPopup(const char* shown);
    void openQuestion(const char* shown, const char* yes, const char* no);
    void leaveForStreet();
    void restartGame();
    void showWrongMarks(eng::Node* goods, eng::Vec2 at);

    // State, in the order of the design.
    KXLayerJson* m_layout = nullptr;
    std::array<int, LIST_LENGTH> m_list{};
    unsigned m_explainVoice = ~0u;
    eng::Sprite* m_timeTens = nullptr;
    eng::Sprite* m_timeUnits = nullptr;
    int m_time = START_SECONDS;
    int m_timeTensDigit = 6, m_timeUnitsDigit = 0;
    eng::Node* m_scoreFrame = nullptr;
    eng::Sprite* m_scoreDigit = nullptr;
    int m_foundCount = 0;
    std::string m_lastPicture = "0";
    bool m_finished = false;

    eng::Node* m_statusBar = nullptr;
    eng::Node* m_pauseButton = nullptr;
    Outcome m_outcome = Outcome::Playing;
    bool m_paused = false;
    bool m_started = false;
    QZModalDialog* m_explainDialog = nullptr;
    QZModalDialog* m_pauseDialog = nullptr;
    QZModalDialog* m_questionDialog = nullptr;
    std::string m_questionName;
    KXLayerJson* m_failPopup = nullptr;
};
