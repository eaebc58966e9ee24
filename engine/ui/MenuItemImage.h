// A menu item made from picture files: normal, selected and disabled images as sprites.
#pragma once

#include "engine/ui/MenuItem.h"

#include <string>

namespace eng {

class MenuItemImage : public MenuItemSprite {
public:
    // Autoreleased. Files are content names; "" means no such image (the normal one is shown instead).
    // A missing normal picture gives an empty, still clickable item of size zero (logged), not null.
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Callback callback = {});
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Callback callback = {}) {
        return create(normalFile, selectedFile, "", std::move(callback));
    }
    // Member-function target: `create(n, s, d, this, &MyLayer::onPlay)` with `void onPlay(Ref*)`.
    template <class T, class Arg>
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, T* target, void (T::*selector)(Arg*)) {
        MenuItemImage* item = create(normalFile, selectedFile, disabledFile);
        if (item) item->setTarget(target, selector);
        return item;
    }
    bool initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                       const std::string& disabledFile, Callback callback);

protected:
    MenuItemImage() = default;
};

} // namespace eng
