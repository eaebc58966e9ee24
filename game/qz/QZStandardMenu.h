// The corner menu every scene with a popup menu shows, built the same way everywhere: a main button at the
// top left folding out home (107) to the side and music (3102), camera (109), rating (111) and, where the
// scene has one, more games (125) downwards; a button at the top right (the street, 127, or the
// decorating scenes' "done" with the same tag); the invisible back item (3103) for the back key; and the
// scene's snapshot layer with close (3104), e-mail (102), album (110) and sharing (104).
//
// The scene's handler hears every button; it passes the shared ones to handleSharedTag(), the one path
// by which rating and more games fold the menu and open the parents' gate (QZGatedActions), and the
// snapshot's album, e-mail and sharing reach the snapshot layer.
#pragma once

#include "qz/QZSnapshotLayer.h"
#include "qz/QZToolbar.h"

struct QZStandardMenu {
    static constexpr int MENU_Z = 999;
    static constexpr int SNAPSHOT_Z = 1000;

    // What differs between the scenes' menus; the defaults are the activity scenes' menu.
    struct Options {
        float top = 10;                           // the main button's distance below the window top, points
        const char* corner = "button/street.png"; // the top-right button (tag 127), null for none
        bool moreGames = false;                   // "button/moregame.png" (125) at the end of the column
        bool backItem = true;                     // the invisible back-key item (3103)
        int snapshotZ = SNAPSHOT_Z;
    };

    QZPopupMenu* menu = nullptr;         // a child of the scene
    QZSnapshotLayer* snapshot = nullptr; // a child of the scene

    // Builds both on `scene`; `selector` hears the menu's buttons and `snapshotSelector` the snapshot's.
    template <class T>
    static QZStandardMenu build(eng::Node* scene, T* target, void (T::*selector)(eng::Node*),
                                void (T::*snapshotSelector)(eng::Node*, void*)) {
        return build<T>(scene, target, selector, snapshotSelector, Options());
    }
    template <class T>
    static QZStandardMenu build(eng::Node* scene, T* target, void (T::*selector)(eng::Node*),
                                void (T::*snapshotSelector)(eng::Node*, void*), const Options& options) {
        QZStandardMenu m;
        m.menu = QZPopupMenu::create<T>(target, selector);
        m.snapshot = QZSnapshotLayer::create();
        if (m.snapshot) m.snapshot->setOnButtonClick<T>(target, snapshotSelector);
        m.fill(scene, options);
        return m;
    }

    // 111 and 125: the menu folds (reporting its main button) and the parents' gate opens on `scene`;
    // 110 / 102 / 104 go to the snapshot layer. True when the tag was one of them.
    bool handleSharedTag(int tag, eng::Node* scene) const;

private:
    void fill(eng::Node* scene, const Options& options);
};
