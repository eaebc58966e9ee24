#include "kx/KXSpritePList.h"

#include "engine/base/Log.h"
#include "engine/platform/Plist.h"

KXSpritePList* KXSpritePList::create(const std::string& file, bool lazy) {
    auto* s = new KXSpritePList;
    if (!s->initWithFile(KXSprite::PLACEHOLDER_FILE)) s->eng::Sprite::init();
    return eng::finishCreate(s, s->initFromPListFile(file, lazy));
}

bool KXSpritePList::initFromPListFile(const std::string& file, bool lazy) {
    clearParts();
    std::optional<eng::PlistValue> root = eng::plist::load(file);
    if (!root || !root->isDict()) {
        ENG_LOG_DEBUG("KXUtils", "%s: %s %s", "KXSpritePList", "cannot read", file.c_str());
        return false;
    }
    loadSpriteFromDict(this, *root, lazy);
    if (!loadParts(*root, lazy)) {
        clearParts();
        return false;
    }
    return true;
}

KXLayerPList* KXLayerPList::create(const std::string& file, bool lazy) {
    auto* l = new KXLayerPList;
    if (!l->KXLayer::init()) {
        l->release();
        return nullptr;
    }
    return eng::finishCreate(l, l->initFromPListFile(file, lazy));
}

bool KXLayerPList::initFromPListFile(const std::string& file, bool lazy) {
    clearParts();
    std::optional<eng::PlistValue> root = eng::plist::load(file);
    if (!root || !root->isDict()) {
        ENG_LOG_DEBUG("KXUtils", "%s: %s %s", "KXLayerPList", "cannot read", file.c_str());
        return false;
    }
    setAttributesFromDict(this, *root);
    if (!loadParts(*root, lazy)) {
        clearParts();
        return false;
    }
    return true;
}
