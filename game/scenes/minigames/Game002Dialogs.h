// The dialogs of the colour-pouring game: the begin dialog with its instructions page and the tips page
// (Game2BeginInfo, "Json/gmaeExplain.json"), the pause window (Game002PauseWnd, "Json/pause.json") and
// the yes/no questions and the time-up message (Game002Info, "Json/gamePopup.json").
//
// Each is a layer holding its layout; the game wraps it in a modal dialog at z 200 and tells it that
// dialog, which its buttons close. A layout that cannot be read makes create() return null (the game
// then shows no dialog). Buttons take touches at priority -999. Main thread only.
#pragma once

#include "kx/KXLayer.h"

class Game002;
class KXLayerJson;
class QZModalDialog;

// Wraps `content` in a modal dialog added to `parent` at z 200 and shows it (pop with a bounce); null
// when there is no content.
QZModalDialog* showGame002Dialog(eng::Node* parent, KXBase* content);

class Game2BeginInfo : public KXLayer {
public:
    static constexpr const char* LAYOUT = "Json/gmaeExplain.json";
    static constexpr int PAGE_BEGIN = 2; // "game002_001"
    static constexpr int PAGE_TIPS = 3;  // "bg_001" and "tips_001"

    static Game2BeginInfo* create();
    virtual void onBtnOkClicked(eng::Node* node, void* data);
    virtual void setParentWnd(Game002* game) { m_game = game; }
    // Shows the page's nodes and hides the others'.
    virtual void setGamePage(int page);
    void setDialog(QZModalDialog* dialog) { m_dialog = dialog; }
    int getGamePage() const { return m_page; }
    KXLayerJson* getLayout() const { return m_layout; }

protected:
    Game2BeginInfo() = default;
    bool init() override;

private:
    Game002* m_game = nullptr;
    KXLayerJson* m_layout = nullptr;
    QZModalDialog* m_dialog = nullptr;
    int m_page = PAGE_BEGIN;
};

class Game002Info : public KXLayer {
public:
    enum InfoType { kRestart = 0, kStreet = 1, kTimeUp = 3 };
    static constexpr const char* LAYOUT = "Json/gamePopup.json";

    static Game002Info* create(InfoType type);
    virtual bool init(InfoType type);
    virtual void setParentWnd(Game002* game) { m_game = game; }
    virtual void onBtnYesClicked(eng::Node* node, void* data);
    virtual void onBtnNoClicked(eng::Node* node, void* data);
    void setDialog(QZModalDialog* dialog) { m_dialog = dialog; }
    InfoType getInfoType() const { return m_type; }

protected:
    Game002Info() = default;

private:
    Game002* m_game = nullptr;
    KXLayerJson* m_layout = nullptr;
    QZModalDialog* m_dialog = nullptr;
    InfoType m_type = kRestart;
};

class Game002PauseWnd : public KXLayer {
public:
    static constexpr const char* LAYOUT = "Json/pause.json";

    static Game002PauseWnd* create();
    virtual void setParentWnd(Game002* game) { m_game = game; }
    virtual void onBtnContinueClicked(eng::Node* node, void* data);
    virtual void onBtnRestartClicked(eng::Node* node, void* data);
    virtual void onBtnStreetClicked(eng::Node* node, void* data);
    void setDialog(QZModalDialog* dialog) { m_dialog = dialog; }

protected:
    Game002PauseWnd() = default;
    bool init() override;

private:
    // The restart or street question for the same game, in a new dialog; this window closes.
    void ask(Game002Info::InfoType type);

    Game002* m_game = nullptr;
    KXLayerJson* m_layout = nullptr;
    QZModalDialog* m_dialog = nullptr;
};
