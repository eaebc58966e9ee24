// The dialogs of the placing game: the explanation before the round (GameBeginInfo, page 1), the pause
// window (Game001PauseWnd) and the yes/no popup (Game001Info: play again?, back to the street?, time is
// up). Each is a GameDialog over its game at z 200 and talks to the game only through its parent.
#pragma once

#include "scenes/minigames/GameFrame.h"

class Game001;

class GameBeginInfo : public GameDialog {
public:
    // Autoreleased; null when "Json/gmaeExplain.json" cannot be read.
    static GameBeginInfo* create();
    virtual void onBtnOkClicked(eng::Node* node, void* data);
    virtual void setParentWnd(Game001* parent) { m_parent = parent; }
    // Page 1 shows "game001_001" (the other pages belong to the other games).
    virtual void setGamePage(int page);
    int getGamePage() const { return m_page; }

private:
    GameBeginInfo() = default;
    Game001* m_parent = nullptr; // the game owns this dialog
    int m_page = 0;
};

class Game001PauseWnd : public GameDialog {
public:
    // Autoreleased; null when "Json/pause.json" cannot be read.
    static Game001PauseWnd* create();
    virtual void setParentWnd(Game001* parent) { m_parent = parent; }
    // "continue" and "close".
    virtual void onBtnContinueClicked(eng::Node* node, void* data);
    // Asks first (a popup of type 0 or 1), then closes.
    virtual void onBtnRestartClicked(eng::Node* node, void* data);
    virtual void onBtnStreetClicked(eng::Node* node, void* data);

private:
    Game001PauseWnd() = default;
    Game001* m_parent = nullptr;
};

class Game001Info : public GameDialog {
public:
    enum InfoType { kRestart = 0, kStreet = 1, kTimeUp = 3 };
    // Autoreleased; null when "Json/gamePopup.json" cannot be read or the type is not one of the three.
    static Game001Info* create(InfoType type);
    virtual bool init(InfoType type);
    virtual void setParentWnd(Game001* parent) { m_parent = parent; }
    // Restart and time-up: a new round; street: the street.
    virtual void onBtnYesClicked(eng::Node* node, void* data);
    // Restart and street: back to the game; time-up: the street.
    virtual void onBtnNoClicked(eng::Node* node, void* data);
    InfoType getInfoType() const { return m_type; }
    // Opens a popup of `type` over `game`; null when it cannot be made.
    static Game001Info* openFor(Game001* game, InfoType type);

private:
    Game001Info() = default;
    using KXLayer::init;
    Game001* m_parent = nullptr;
    InfoType m_type = kRestart;
    bool m_answered = false;
};
