#include "qz/QZStandardMenu.h"

#include "app/AppDelegate.h"
#include "engine/scene/Director.h"
#include "qz/QZGatedActions.h"

#include <vector>

void QZStandardMenu::fill(eng::Node* scene, const Options& options) {
    if (!scene || !menu) return;
    eng::Director& d = eng::Director::instance();
    const eng::Size win = d.getWinSize();
    const eng::Vec2 origin = d.getVisibleOrigin();
    const float s = TO_SCALE_WIDTH;
    const float x = origin.x + 10, y = win.height - options.top;
    auto item = [&](const char* file, int tag) {
        KXSprite* b = menu->addSpriteMenuItem(file, x, y, tag, s, "_", "selected", 0, -128);
        if (b) b->setAnchorPoint({0, 1});
        return b;
    };
    if (KXSprite* main = item("button/menu.png", qztag::kMain))
        main->setSelectedSpriteSuffix(""); // its open look is its own picture
    item("button/home.png", qztag::kHome);
    item("button/music_on.png", qztag::kMusic);
    item("button/camera.png", qztag::kCamera);
    item("button/rate.png", qztag::kRate);
    std::vector<int> column = {qztag::kMusic, qztag::kCamera, qztag::kRate};
    if (options.moreGames && item("button/moregame.png", qztag::kCrossPromotion))
        column.push_back(qztag::kCrossPromotion);
    menu->setMusicButtonFile("button/music_on.png", "button/music_off.png");
    menu->setMainItemTag(qztag::kMain);
    const int row[] = {qztag::kHome};
    menu->setHorizontalItemTags(row, 1);
    menu->setVerticalItemTags(column.data(), static_cast<int>(column.size()));
    if (options.corner)
        if (KXSprite* corner = menu->addSpriteMenuItem(options.corner, win.width - x, y, qztag::kStreet, s,
                                                       "_", "selected", 0, -128)) {
            corner->setAnchorPoint({1, 1});
            corner->saveCurrentPosition();
        }
    if (options.backItem)
        if (KXSprite* back = menu->addSpriteMenuItem("base/none.png", 0, 0, qztag::kBack, 1))
            back->setVisible(false);
    menu->musicButtonStatus();
    scene->addChild(menu, MENU_Z);

    if (!snapshot) return;
    const float b = 0.8f * s;
    snapshot->addButton("button/snapshot/close.png", qztag::kCloseSnapshot, s, 0, 0);
    snapshot->addButton("button/snapshot/email.png", qztag::kEmail, b, 0, 0, "_", "selected");
    snapshot->addButton("button/snapshot/photos.png", qztag::kAlbum, b, 0, 0, "_", "selected");
    snapshot->addButton("button/snapshot/facebook.png", qztag::kShare, b, 0, 0, "_", "selected");
    scene->addChild(snapshot, options.snapshotZ);
}

bool QZStandardMenu::handleSharedTag(int tag, eng::Node* scene) const {
    if (tag == qztag::kRate || tag == qztag::kCrossPromotion) {
        // A row button acts on a folded menu: the gate opens over the scene, not over the open rows.
        if (menu) menu->closeMenu(true, false);
        return QZGatedActions::request(scene, tag);
    }
    if (snapshot && (tag == qztag::kAlbum || tag == qztag::kEmail || tag == qztag::kShare))
        return snapshot->handleSharedButton(tag, scene);
    return false;
}
