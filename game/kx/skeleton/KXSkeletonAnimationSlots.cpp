// KXSkeletonAnimation: showing another picture in a slot through a one-region atlas built at run time.
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "kx/skeleton/KXSkeletonAnimation.h"
#include "kx/skeleton/KXSlotTextures.h"
#include "spine/SkeletonJson.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* SLOT_TEXTURE_KEY = "_slotTextureKey_";
constexpr const char* REGION_NAME = "kxattachment";
constexpr std::size_t ATLAS_TEXT_SIZE = 512;

void logSlot(const char* message, const std::string& what) {
    eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s", "setSlotTexture", (message + what).c_str());
}

} // namespace

void KXSkeletonAnimation::setSlotTexture(const char* slotName, const char* image, const char* format) {
    if (!slotName || !image || !format) return;
    spine::Slot* slot = findSlot(slotName);
    if (!slot) return;
    const int slotIndex = skeleton().findSlotIndex(slotName);
    auto setup = std::dynamic_pointer_cast<spine::RegionAttachment>(
        skeleton().getAttachment(slotIndex, slot->data->attachmentName));
    if (!setup) {
        logSlot("no setup picture in slot ", slotName);
        return;
    }
    // Everything the replacement needs is checked before the slot changes, so a missing picture leaves
    // the current one showing.
    eng::Texture2D* texture = _getSlotAttachmentTexture(image);
    if (!texture) texture = eng::TextureCache::instance().addImage(image);
    if (!texture) {
        logSlot("cannot load ", image);
        return;
    }
    const eng::Size size = texture->getContentSize();
    // The atlas reader refuses page names that leave their folder; a full path names its page by the
    // in-memory key instead (the page gets the texture loaded above either way).
    const char* pageName = spine::isContainedRelativePath(image) ? image : SLOT_TEXTURE_KEY;
    char text[ATLAS_TEXT_SIZE];
    const int written =
        std::snprintf(text, sizeof text,
                      "\n%s\nformat: %s\nfilter: Nearest,Nearest\nrepeat: none\n%s\n"
                      "  rotate: false\n  xy: 0, 0\n  size: %f, %f\n  orig: %f, %f\n"
                      "  offset: 0, 0\n  index: -1\n",
                      pageName, format, REGION_NAME, size.width, size.height, size.width, size.height);
    if (written < 0 || static_cast<std::size_t>(written) >= sizeof text) {
        logSlot("names too long for the atlas text: ", image);
        return;
    }
    eng::RefPtr<eng::Texture2D> keep(texture);
    std::shared_ptr<spine::Atlas> atlas = spine::Atlas::createFromMemory(
        std::string_view(text, static_cast<std::size_t>(written)), "", [&keep](spine::AtlasPage& page) {
            page.texture.reset(keep.get());
            page.width = static_cast<float>(keep->pixelsWide());
            page.height = static_cast<float>(keep->pixelsHigh());
            page.premultipliedAlpha = keep->hasPremultipliedAlpha();
        });
    if (!atlas) {
        logSlot("atlas text refused for ", image);
        return;
    }
    spine::AtlasAttachmentLoader loader(atlas);
    const spine::Skin scratch("kx");
    std::shared_ptr<spine::RegionAttachment> region =
        loader.newRegionAttachment(scratch, REGION_NAME, REGION_NAME);
    if (!region) {
        logSlot("no region for ", image);
        return;
    }
    region->x = setup->x;
    region->y = setup->y;
    region->scaleX = setup->scaleX;
    region->scaleY = setup->scaleY;
    region->rotation = setup->rotation;
    region->width = setup->width;
    region->height = setup->height;
    region->updateOffset();

    const std::shared_ptr<spine::Attachment> previous = slot->attachment;
    slot->attachment = region;
    m_slotAtlases.push_back(std::move(atlas));
    m_slotAttachments.push_back(std::move(region));
    disposeSlotAttachment(previous.get());
}

void KXSkeletonAnimation::setSlotTexture(const char* slotName, eng::Texture2D* texture) {
    if (!slotName || !texture) return;
    const bool added = !_getSlotAttachmentTexture(SLOT_TEXTURE_KEY);
    _addSlotAttachmentTexture(SLOT_TEXTURE_KEY, texture);
    setSlotTexture(slotName, SLOT_TEXTURE_KEY, "RGBA8888");
    if (added) _removeSlotAttachmentTexture(SLOT_TEXTURE_KEY);
}

void KXSkeletonAnimation::clearSlotTexture(const char* slotName) {
    if (!slotName) return;
    spine::Slot* slot = findSlot(slotName);
    if (!slot) return;
    const std::shared_ptr<spine::Attachment> previous = std::move(slot->attachment);
    slot->attachment = nullptr;
    disposeSlotAttachment(previous.get());
}

void KXSkeletonAnimation::disposeSlotAttachment(const spine::Attachment* attachment) {
    if (!attachment) return;
    for (std::size_t i = 0; i < m_slotAttachments.size(); ++i) {
        if (m_slotAttachments[i].get() != attachment) continue;
        m_slotAttachments.erase(m_slotAttachments.begin() + static_cast<std::ptrdiff_t>(i));
        m_slotAtlases.erase(m_slotAtlases.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}
