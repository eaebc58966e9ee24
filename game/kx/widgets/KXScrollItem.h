// KXScrollItem: one entry of a scroll list, the item's node (its KXBase side) and its cell size, and
// factories that make lists of items from picture files.
#pragma once

#include "engine/base/Array.h"
#include "engine/base/Ref.h"

#include <string>
#include <vector>

class KXBase;

namespace eng {
class Node;
}

class KXScrollItem : public eng::Ref {
public:
    // Autoreleased; null when `content` is null. The content's node is retained. Sizes in design points
    // along and across the list.
    static KXScrollItem* create(KXBase* content, float width, float height);
    static KXScrollItem* itemWithKXBase(KXBase* content, float width, float height) {
        return create(content, width, height);
    }
    // Autoreleased arrays of autoreleased items.
    // One item per KXBase node in `nodes` (other entries are skipped).
    static eng::Array* itemsWithKXBaseArray(const eng::Array* nodes, float width, float height);
    // For each file a KXSprite (its picture left unloaded when `lazy`), tag = its index, at (x, y) with
    // `scale`, in a cell of width x height.
    static eng::Array* itemsSpriteWithFileArray(const char** files, int count, bool lazy, float x, float y,
                                                float scale, float width, float height);
    static eng::Array* itemsSpriteWithFileVector(const std::vector<std::string>& files, bool lazy, float x,
                                                 float y, float scale, float width, float height);
    // Every ".png" file of `folder`, sorted by name.
    static eng::Array* itemsSpriteWithFolder(const std::string& folder, bool lazy, float x, float y,
                                             float scale, float width, float height);
    // The same, each sprite inside a new KXLayer at (0, 0) that becomes the item's content.
    static eng::Array* itemsLayerWithFileArray(const char** files, int count, bool lazy, float x, float y,
                                               float scale, float width, float height);
    static eng::Array* itemsLayerWithFileVector(const std::vector<std::string>& files, bool lazy, float x,
                                                float y, float scale, float width, float height);
    static eng::Array* itemsLayerWithFolder(const std::string& folder, bool lazy, float x, float y,
                                            float scale, float width, float height);
    // Wraps each sprite item's content in a KXLayer at (0, 0), in place.
    static void itemsSpriteToLayer(eng::Array* items);

    KXBase* getContentKXBase() const { return m_content; }
    eng::Node* getContentNode() const { return m_node.get(); }
    float getWidth() const { return m_width; }
    float getHeight() const { return m_height; }
    void setWidth(float w) { m_width = w; }
    void setHeight(float h) { m_height = h; }

private:
    KXScrollItem() = default;

    KXBase* m_content = nullptr;   // the KXBase side of m_node
    eng::RefPtr<eng::Node> m_node; // retained
    float m_width = 0, m_height = 0;
};
