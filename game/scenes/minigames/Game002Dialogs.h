// The dialogs of the colour-pouring game: the begin dialog with its instructions page and the tips page
// (Game2BeginInfo, "Json/gmaeExplain.json"), the pause window (Game002PauseWnd, "Json/pause.json") and
// the yes/no questions and the time-up message (Game002Info, "Json/gamePopup.json").
//
// Each is a GameDialog: a layout in a modal dialog over the game at z 200, its buttons at touch
// priority -999. A layout that cannot be read makes create() return null (the game then shows no
// dialog). Main thread only.
#pragma once

#include "scenes/minigames/GameFrame.h"

class Game002;

class Game2BeginInfo : public GameDialog {
public:
    static constexpr int PAGE_BEGIN = 2; // "game002_001"
    static constexpr int PAGE_TIPS = 3;  // "bg_001" and "tips_001"

    static Game2BeginInfo* create();
    virtual void onBtnOkClicked(eng::Node* node, void* data);
    virtual void setParentWnd(Game002* game) { m_game = game; }
    // Shows the page's nodes and hides the others'.
    virtual void setGamePage(int page);
    int getGamePage() const { return m_page; }

protected:
    Game2BeginInfo() = default;
    bool init() override;

private:
    Game002* m_game = nullptr;
    int m_page = PAGE_BEGIN;
};

class Game002Info : public GameDialog {
public:
    enum InfoType { kRestart = 0, kStreet = 1, kTimeUp = 3 };

    static Game002Info* create(InfoType type);
    virtual bool init(InfoType type);
    virtual void setParentWnd(Game002* game) { m_game = game; }
    virtual void onBtnYesClicked(eng::Node* node, void* data);
    virtual void onBtnNoClicked(eng::Node* node, void* data);
    InfoType getInfoType() const { return m_type; }

protected:
    Game002Info() = default;

private:
    Game002* m_game = nullptr;
    InfoType m_type = kRestart;
};

class Game002PauseWnd : public GameDialog {
public:
    static Game002PauseWnd* create();
    virtual void setParentWnd(Game002* game) { m_game = game; }
    virtual void onBtnContinueClicked(eng::Node* node, void* data);
    virtual void onBtnRestartClicked(eng::Node* node, void* data);
    virtual void onBtnStreetClicked(eng::Node* node, void* data);

protected:
    Game002PauseWnd() = default;
    bool init() override;

private:
    // The restart or street question for the same game, in a new dialog; this window closes.
    void ask(Game002Info::InfoType type);

    Game002* m_game = nullptr;
};
