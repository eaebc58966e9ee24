#include "kx/skeleton/KXSlotTextures.h"

#include "spine/AtlasTextureLoader.h"

// The runtime's page registry is the one its default page loader consults, so registering here is
// all it takes for a page of that name to show the texture.
void _addSlotAttachmentTexture(const std::string& key, eng::Texture2D* texture) {
    auto& registry = spine::PageTextureRegistry::instance();
    if (!texture || registry.find(key)) return;
    registry.add(key, texture);
}

eng::Texture2D* _getSlotAttachmentTexture(const std::string& key) {
    return spine::PageTextureRegistry::instance().find(key);
}

void _removeSlotAttachmentTexture(const std::string& key) {
    spine::PageTextureRegistry::instance().remove(key);
}

void _clearSlotAttachmentTexture() {
    spine::PageTextureRegistry::instance().clear();
}
