#include "qz/QZStandardMenu.h"

#include "app/AppDelegate.h"
#include "engine/scene/Director.h"
#include "qz/QZGatedActions.h"

void QZStandardMenu::fill(eng::Node* scene) {
    if (!scene || !menu) return;
    eng::Director& d = eng::Director::instance();
    const eng::Size win = d.getWinSize();
    const eng::Vec2 origin = d.getVisibleOrigin();
    const float s = TO_SCALE_WIDTH;
    const float x = origin.x + 10, y = win.height - 10;
    auto item = [&](const char* file, int tag) {
        KXSprite* b = menu->addSpriteMenuItem(file, x, y, tag, s, "_", "selected", 0, -128);
        if (b) b->setAnchorPoint({0, 1});
        return b;
    };
    item("button/menu.png", qztag::kMain);
    if (KXSprite* main = dynamic_cast<KXSprite*>(menu->getItemByTag(qztag::kMain)))
        main->setSelectedSpriteSuffix(""); // its open look is its own picture
    item("button/home.png", qztag::kHome);
    item("button/music_on.png", qztag::kMusic);
    item("button/camera.png", qztag::kCamera);
    item("button/rate.png", qztag::kRate);
    menu->setMusicButtonFile("button/music_on.png", "button/music_off.png");
    menu->setMainItemTag(qztag::kMain);
    const int row[] = {qztag::kHome};
    const int column[] = {qztag::kMusic, qztag::kCamera, qztag::kRate};
    menu->setHorizontalItemTags(row, 1);
    menu->setVerticalItemTags(column, 3);
    if (KXSprite* street = menu->addSpriteMenuItem("button/street.png", win.width - x, y, qztag::kStreet, s,
                                                   "_", "selected", 0, -128)) {
        street->setAnchorPoint({1, 1});
        street->saveCurrentPosition();
    }
    if (KXSprite* back = menu->addSpriteMenuItem("base/none.png", 0, 0, qztag::kBack, 1))
        back->setVisible(false);
    scene->addChild(menu, MENU_Z);

    if (!snapshot) return;
    const float b = 0.8f * s;
    snapshot->addButton("button/snapshot/close.png", qztag::kCloseSnapshot, b, 0, 0);
    snapshot->addButton("button/snapshot/email.png", qztag::kEmail, b, 0, 0, "_", "selected");
    snapshot->addButton("button/snapshot/photos.png", qztag::kAlbum, b, 0, 0, "_", "selected");
    snapshot->addButton("button/snapshot/facebook.png", qztag::kShare, b, 0, 0, "_", "selected");
    scene->addChild(snapshot, SNAPSHOT_Z);
}

bool QZStandardMenu::handleSharedTag(int tag, eng::Node* scene) const {
    if (tag == qztag::kRate || tag == qztag::kCrossPromotion) {
        if (menu) menu->closeMenu(true, false);
        return QZGatedActions::request(scene, tag);
    }
    if (snapshot && (tag == qztag::kAlbum || tag == qztag::kEmail || tag == qztag::kShare))
        return snapshot->handleSharedButton(tag, scene);
    return false;
}
