#include "kx/widgets/KXScrollItem.h"

#include "kx/KXLayer.h"
#include "kx/KXSprite.h"
#include "kx/utils/KXUtils.h"

KXScrollItem* KXScrollItem::create(KXBase* content, float width, float height) {
    if (!content) return nullptr;
    auto* item = new KXScrollItem;
    item->m_content = content;
    item->m_node.reset(content->nodeInstance());
    item->m_width = width;
    item->m_height = height;
    return eng::finishCreate(item, true);
}

eng::Array* KXScrollItem::itemsWithKXBaseArray(const eng::Array* nodes, float width, float height) {
    eng::Array* items = eng::Array::create();
    if (!nodes) return items;
    for (std::size_t i = 0; i < nodes->count(); ++i)
        if (KXBase* kx = KXBase::convertToKXBase(nodes->at<eng::Node>(i)))
            items->addObject(create(kx, width, height));
    return items;
}

eng::Array* KXScrollItem::itemsSpriteWithFileVector(const std::vector<std::string>& files, bool lazy, float x,
                                                    float y, float scale, float width, float height) {
    eng::Array* items = eng::Array::create();
    for (std::size_t i = 0; i < files.size(); ++i) {
        KXSprite* s = lazy ? KXSprite::spriteWithoutLoad(files[i]) : KXSprite::create(files[i]);
        if (!s) continue;
        s->setTag(static_cast<int>(i));
        s->setPosition(x, y);
        s->setScale(scale);
        items->addObject(create(s, width, height));
    }
    return items;
}

eng::Array* KXScrollItem::itemsSpriteWithFileArray(const char** files, int count, bool lazy, float x, float y,
                                                   float scale, float width, float height) {
    std::vector<std::string> names;
    for (int i = 0; files && i < count; ++i)
        if (files[i]) names.emplace_back(files[i]);
    return itemsSpriteWithFileVector(names, lazy, x, y, scale, width, height);
}

eng::Array* KXScrollItem::itemsSpriteWithFolder(const std::string& folder, bool lazy, float x, float y,
                                                float scale, float width, float height) {
    std::vector<std::string> names;
    KXUtils::getFolderFiles(folder, names, ".png", 1);
    return itemsSpriteWithFileVector(names, lazy, x, y, scale, width, height);
}

void KXScrollItem::itemsSpriteToLayer(eng::Array* items) {
    if (!items) return;
    for (std::size_t i = 0; i < items->count(); ++i) {
        auto* item = items->at<KXScrollItem>(i);
        if (!item) continue;
        KXLayer* layer = KXLayer::create();
        layer->setPosition(0, 0);
        layer->setTag(item->m_node->getTag());
        layer->addChild(item->m_node.get());
        item->m_content = layer;
        item->m_node.reset(layer);
    }
}

eng::Array* KXScrollItem::itemsLayerWithFileVector(const std::vector<std::string>& files, bool lazy, float x,
                                                   float y, float scale, float width, float height) {
    eng::Array* items = itemsSpriteWithFileVector(files, lazy, x, y, scale, width, height);
    itemsSpriteToLayer(items);
    return items;
}

eng::Array* KXScrollItem::itemsLayerWithFileArray(const char** files, int count, bool lazy, float x, float y,
                                                  float scale, float width, float height) {
    eng::Array* items = itemsSpriteWithFileArray(files, count, lazy, x, y, scale, width, height);
    itemsSpriteToLayer(items);
    return items;
}

eng::Array* KXScrollItem::itemsLayerWithFolder(const std::string& folder, bool lazy, float x, float y,
                                               float scale, float width, float height) {
    eng::Array* items = itemsSpriteWithFolder(folder, lazy, x, y, scale, width, height);
    itemsSpriteToLayer(items);
    return items;
}
