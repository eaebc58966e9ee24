// The corner menu every activity scene shows, built the same way everywhere: a main button at the top
// left folding out home (107) to the side and music (3102), camera (109) and rating (111) downwards,
// the street button (127) at the top right, the invisible back item (3103) for the back key, and the
// scene's snapshot layer with close (3104), e-mail (102), album (110) and sharing (104).
//
// The scene's handler hears every button; it passes the shared ones it does not handle itself to
// handleSharedTag(), which gates rating and the snapshot's e-mail and sharing behind the parents' gate.
#pragma once

#include "qz/QZSnapshotLayer.h"
#include "qz/QZToolbar.h"

struct QZStandardMenu {
    static constexpr int MENU_Z = 999;
    static constexpr int SNAPSHOT_Z = 1000;

    QZPopupMenu* menu = nullptr;         // a child of the scene
    QZSnapshotLayer* snapshot = nullptr; // a child of the scene

    // Builds both on `scene`; `selector` hears the menu's buttons and `snapshotSelector` the snapshot's.
    template <class T>
    static QZStandardMenu build(eng::Node* scene, T* target, void (T::*selector)(eng::Node*),
                                void (T::*snapshotSelector)(eng::Node*, void*)) {
        QZStandardMenu m;
        m.menu = QZPopupMenu::create<T>(target, selector);
        m.snapshot = QZSnapshotLayer::create();
        if (m.snapshot) m.snapshot->setOnButtonClick<T>(target, snapshotSelector);
        m.fill(scene);
        return m;
    }

    // 111 and 125 through the gate, 110 / 102 / 104 through the snapshot layer; true when handled.
    bool handleSharedTag(int tag, eng::Node* scene) const;

private:
    void fill(eng::Node* scene);
};
