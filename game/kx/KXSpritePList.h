// KXSpritePList and KXLayerPList: a KXSprite and a KXLayer built from a node property list (KXNodePList).
#pragma once

#include "kx/KXLayer.h"
#include "kx/KXNodePList.h"
#include "kx/KXSprite.h"

#include <string>

class KXSpritePList : public KXSprite, public KXNodePList {
public:
    // Autoreleased, or null when the file cannot be read or its indexes are broken. `lazy` leaves the
    // pictures unloaded (placeholders) until loadVisibleSpriteTexture.
    static KXSpritePList* create(const std::string& file, bool lazy);
    bool initFromPListFile(const std::string& file, bool lazy);
    eng::Node* getNodeInstance() override { return this; }

private:
    KXSpritePList() = default;
};

class KXLayerPList : public KXLayer, public KXNodePList {
public:
    static KXLayerPList* create(const std::string& file, bool lazy);
    bool initFromPListFile(const std::string& file, bool lazy);
    eng::Node* getNodeInstance() override { return this; }

private:
    KXLayerPList() = default;
};
