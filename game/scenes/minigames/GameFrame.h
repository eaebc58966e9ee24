// What the timed mini-games share around play: the pause that freezes a game but not its dialogs, the
// effects they register, the switch to a fresh round, the status bar's countdown and score digits, and
// GameDialog, the base of their begin, pause and yes/no dialogs (a layout in a modal dialog over the
// game, z 200, buttons at touch priority -999).
//
// Depends on the node framework, the layout layer, the modal dialog and the router. Main thread only.
#pragma once

#include "kx/KXLayer.h"
#include "qz/QZModalDialog.h"

#include <initializer_list>
#include <string>

namespace eng {
class Scene;
}
class KXLayerJson;
class KXSprite;

class GameFrame {
public:
    static constexpr int DIALOG_Z = 200;
    static constexpr int DIALOG_PRIORITY = -999;
    static constexpr int TASK_COMPLETE_Z = 1000;
    static constexpr int STREET_ID = 11;

    // Holds (true) or releases (false) the timers and actions of `layer` and of every node below it,
    // except modal dialogs and everything inside them: a paused game stands still while its dialogs
    // keep animating and answering.
    static void pauseLayer(eng::Node* layer, bool paused);
    // Registers each existing effect file under its base name ("sound/click.mp3" plays as "click"),
    // once; a missing file is skipped with a log line and its key stays silent.
    static void loadEffects(std::initializer_list<const char*> files);
    // The effects every mini-game plays: "click", "ok" and "sound_game_common_001" .. "004".
    static void loadSharedEffects();
    // A fresh round: switches straight to `scene` with the 0.5 s fade, without the loading screen.
    // Nothing for a null scene.
    static void startNewRound(eng::Scene* scene);
    // Back to the street through the loading screen.
    static void goToStreet();
};

// The countdown digits ("time001" tens, "time002" units) and the score digit of a game layout's status
// bar. The score sprite is made on attach at the place of "scoreFrame", inside its parent.
class GameStatusBar {
public:
    // Finds the digits in `layout`; with `withScore` also puts a "0" on "scoreFrame".
    void attach(KXLayerJson* layout, bool withScore);
    // 0..99 whole seconds (clamped).
    void showTime(int seconds);
    // One digit 0..9 (clamped).
    void showScore(int score);
    KXSprite* getTens() const { return m_tens; }
    KXSprite* getUnits() const { return m_units; }
    KXSprite* getScore() const { return m_score; }
    // The pictures shown: "3", "0" -> "30"; "" for a missing digit sprite.
    std::string shownTime() const;
    std::string shownScore() const;

private:
    KXSprite* m_tens = nullptr; // children of the layout
    KXSprite* m_units = nullptr;
    KXSprite* m_score = nullptr;
};

// A mini-game dialog: a layout document shown in a modal dialog over its game.
class GameDialog : public KXLayer {
public:
    // Reads `file`, anchored at its centre and placed at the window's centre, scaled by TO_SCALE_WIDTH when
    // `scaled`. False (with a log line) when the document cannot be read.
    bool initWithLayout(const char* file, bool scaled);
    // Wraps this dialog in a new modal dialog added to `game` at `z` and shows it. Null when there is no
    // game or this dialog is already open.
    QZModalDialog* openOn(eng::Node* game, int z = GameFrame::DIALOG_Z, int type = QZModalDialog::kPopBounce);
    // Closes the modal dialog around this one (`remove`: also takes it off the game afterwards).
    void closeDialog(bool remove);
    KXLayerJson* getLayout() const { return m_layout; }
    QZModalDialog* getModal() const { return m_modal; }
    // The layout name of `node`, "" when it has none.
    std::string nameOf(const eng::Node* node) const;
    // Makes the named button clickable: default press effect, touch priority -999, swallowing touches.
    template <class T>
    void makeButton(const char* name, std::type_identity_t<T>* target, NodeDataSelector<T> selector);
    // Shows or hides the named node.
    void showNode(const char* name, bool visible);

protected:
    GameDialog() = default;

private:
    KXLayerJson* m_layout = nullptr;  // a child
    QZModalDialog* m_modal = nullptr; // the parent once open
};

#include "kx/layout/KXLayerJson.h"

template <class T>
void GameDialog::makeButton(const char* name, std::type_identity_t<T>* target, NodeDataSelector<T> selector) {
    if (m_layout) m_layout->setSubNodeOnClick<T>(name, target, selector, 1, GameFrame::DIALOG_PRIORITY, true);
}
