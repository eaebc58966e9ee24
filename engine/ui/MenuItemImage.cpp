#include "engine/ui/MenuItemImage.h"

#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"

namespace eng {

namespace {

Node* spriteOrNull(const std::string& file) {
    return file.empty() ? nullptr : Sprite::create(file);
}

} // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback) {
    auto* item = new MenuItemImage;
    return finishCreate(item,
                        item->initWithFiles(normalFile, selectedFile, disabledFile, std::move(callback)));
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                                  const std::string& disabledFile, Callback callback) {
    Node* normal = spriteOrNull(normalFile);
    if (!normal) {
        // A button whose picture is missing must not take the screen down with it.
        log(LogLevel::Warning, "Menu", "menu item picture '%s' is missing; the item is empty",
            normalFile.c_str());
        normal = Sprite::create();
    }
    return normal &&
           initWithNodes(normal, spriteOrNull(selectedFile), spriteOrNull(disabledFile), std::move(callback));
}

} // namespace eng
