// QZToolbar: the buttons at a scene's screen edges, reporting every press to the scene through one
// callback; it runs the music switch (tag 3102) and the back (tag 3103) and menu keys itself.
// QZPopupMenu adds a main button (tag 3101) that folds a horizontal and a vertical row of buttons out of
// itself and back in; MyPopupMenu leaves opening and closing to its scene.
//
// Shared tags: 102 e-mail the snapshot, 104 share it, 106 reset, 107 home, 109 camera, 110 save to the
// album, 111 rating, 122 next, 125 cross-promotion, 126 information, 127 street, 128 photo over the
// camera, 3101 main button, 3102 music, 3103 back key, 3104 close the snapshot. Main thread only.
#pragma once

#include "kx/KXLayer.h"
#include "kx/KXSprite.h"

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace eng {
class Menu;
class MenuItemImage;
} // namespace eng

namespace qztag {
inline constexpr int kEmail = 102, kShare = 104, kReset = 106, kHome = 107, kCamera = 109, kAlbum = 110,
                     kRate = 111, kNext = 122, kCrossPromotion = 125, kInfo = 126, kStreet = 127,
                     kArCamera = 128, kMain = 3101, kMusic = 3102, kBack = 3103, kCloseSnapshot = 3104;
inline constexpr int kMenuHolder = 3100;
} // namespace qztag

class QZToolbar : public KXLayer {
public:
    using Handler = std::function<void(eng::Node* item)>;

    // Autoreleased; `selector` is a member function of `target` taking the pressed item (target not
    // retained: the scene owns the toolbar).
    template <class T>
    static QZToolbar* create(std::type_identity_t<T>* target, void (T::*selector)(eng::Node*)) {
        return createWithHandler(bind(target, selector));
    }
    template <class T>
    static QZToolbar* toolbar(std::type_identity_t<T>* target, void (T::*selector)(eng::Node*)) {
        return create<T>(target, selector);
    }
    static QZToolbar* createWithHandler(Handler handler);

    // An image menu item with three pictures ("" for none), scale, tag and position, in the menu at z.
    eng::MenuItemImage* addMenuItem(const std::string& normal, const std::string& selected, float x, float y,
                                    int tag, float scale = 1, const std::string& disabled = "", int z = 0);
    // A KXSprite button on the toolbar layer at z: selected suffix and extra (press feedback), swallows,
    // touchPriority = priority.
    KXSprite* addSpriteMenuItem(const std::string& file, float x, float y, int tag, float scale = 1,
                                const std::string& selectedSuffix = "", const std::string& selectedExtra = "",
                                int z = 0, int priority = -128);
    // The menu's item with `tag`, else the toolbar's own child with it, else null.
    eng::Node* getItemByTag(int tag) const;
    eng::Menu* getMenu() const { return m_menu; }

    void setMusicButtonFile(const std::string& onFile, const std::string& offFile);
    // Shows the music switch's picture for the current mute state.
    void musicButtonStatus();
    void resetMusicButtonStatus() { musicButtonStatus(); }

    // Runs the music switch, then reports the item to the scene.
    virtual void onMenuClick(eng::Node* item);
    void keyBackClicked() override;
    void keyMenuClicked() override;
    void onEnter() override;

    // Time of the last accepted menu-key press, milliseconds.
    static int64_t s_keyMenuClickedTime;

protected:
    QZToolbar() = default;
    bool initWithHandler(Handler handler);
    void report(eng::Node* item) {
        if (m_handler) m_handler(item);
    }
    void onSpriteClick(eng::Node* node, void* data);

    template <class T>
    static Handler bind(T* target, void (T::*selector)(eng::Node*)) {
        if (!target || !selector) return {};
        return [target, selector](eng::Node* item) { (target->*selector)(item); };
    }

    eng::Menu* m_menu = nullptr; // a child
    Handler m_handler;
    std::string m_musicOnFile, m_musicOffFile;
};

class QZPopupMenu : public QZToolbar {
public:
    template <class T>
    static QZPopupMenu* create(std::type_identity_t<T>* target, void (T::*selector)(eng::Node*)) {
        return createPopup(bind(target, selector));
    }
    static QZPopupMenu* createPopup(Handler handler);

    // Sets the main item and closes both rows at once.
    void setMainItemTag(int tag);
    int getMainItemTag() const { return m_mainItemTag; }
    // Replace a row and close it at once.
    void setHorizontalItemTags(const int* tags, int count);
    void setVerticalItemTags(const int* tags, int count);
    int getHorizontalItemCount() const { return static_cast<int>(m_horizontal.size()); }
    int getVerticalItemCount() const { return static_cast<int>(m_vertical.size()); }
    bool isOpened() const { return m_opened; }
    int getButtonSpace() const { return m_buttonSpace; }
    void setButtonSpace(int n) { m_buttonSpace = n; }

    void openMenu(bool notify);
    void closeMenu(bool notify, bool instant);
    void toggleMenu();
    void refreshMainItem();
    // Removes the item (0.5 s later when the menu was open and closes first).
    void removeItem(int tag);

    void onMenuClick(eng::Node* item) override;

protected:
    QZPopupMenu() = default;
    void open();
    void close(bool instant);
    void closeRow(const std::vector<int>& row, bool instant);
    bool m_toggleOnMain = true;

private:
    int m_mainItemTag = qztag::kMain;
    std::vector<int> m_horizontal, m_vertical;
    bool m_opened = false;
    int m_buttonSpace = 10;
};

class MyPopupMenu : public QZPopupMenu {
public:
    template <class T>
    static MyPopupMenu* create(std::type_identity_t<T>* target, void (T::*selector)(eng::Node*)) {
        return createMy(bind(target, selector));
    }
    static MyPopupMenu* createMy(Handler handler);

private:
    MyPopupMenu() = default;
};
