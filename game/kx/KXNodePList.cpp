#include "kx/KXNodePList.h"

#include "engine/base/Log.h"
#include "engine/platform/Plist.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "kx/KXSprite.h"
#include "kx/KXSpritePList.h"
#include "kx/utils/KXUtils.h"

namespace {

const std::string& emptyText() {
    static const std::string empty;
    return empty;
}

// The "index" of an entry, or `fallback` when it has none; nullopt for a text that is not a number.
std::optional<int> indexOf(const eng::PlistValue& entry, int fallback) {
    const eng::PlistValue* v = entry.find("index");
    if (!v || v->asString().empty()) return fallback;
    const int sentinel = -2147483647;
    int index = v->asInt(sentinel);
    if (index == sentinel) return std::nullopt;
    return index;
}

// Checks every index of a "subSprite" or "rects" dictionary: in 0..count-1 and used once.
bool checkIndexes(const eng::PlistValue& dict, std::vector<int>& out, const char* what) {
    const int count = static_cast<int>(dict.entries().size());
    std::vector<bool> used(static_cast<std::size_t>(count), false);
    int i = 0;
    for (const auto& [name, entry] : dict.entries()) {
        std::optional<int> index = indexOf(entry, i);
        if (!index || *index < 0 || *index >= count || used[static_cast<std::size_t>(*index)]) {
            ENG_LOG_DEBUG("KXUtils", "%s: %s %s", what, "bad or repeated index at", name.c_str());
            return false;
        }
        used[static_cast<std::size_t>(*index)] = true;
        out.push_back(*index);
        ++i;
    }
    return true;
}

} // namespace

void KXNodePList::setAttributesFromDict(eng::Node* node, const eng::PlistValue& dict) {
    if (!node || !dict.isDict()) return;
    auto text = [&](const char* key) -> std::string {
        const eng::PlistValue* v = dict.find(key);
        return v ? v->asString() : std::string();
    };
    if (auto p = eng::plist::parsePoint(text("position"))) node->setPosition(*p);
    if (std::string s = text("scale"); !s.empty()) node->setScale(dict["scale"].asFloat(1));
    if (auto a = eng::plist::parsePoint(text("anchorPoint"))) node->setAnchorPoint(*a);
    if (auto a = eng::plist::parsePoint(text("newAnchorPoint"))) {
        const eng::Size size = node->getContentSize();
        node->setAnchorPoint(*a);
        eng::Vec2 p = node->getPosition();
        node->setPosition(p.x - (0.5f - a->x) * size.width, p.y - (0.5f - a->y) * size.height);
    }
    if (std::string s = text("rotation"); !s.empty()) node->setRotation(dict["rotation"].asFloat(0));
    if (const eng::PlistValue* v = dict.find("visible"); v && !v->asString().empty() && !v->asBool(true))
        node->setVisible(false);
    if (auto s = eng::plist::parseSize(text("contentSize"))) node->setContentSize(*s);
    if (std::string s = text("opacity"); !s.empty())
        if (auto* sprite = dynamic_cast<eng::Sprite*>(node))
            sprite->setOpacity(static_cast<uint8_t>(dict["opacity"].asInt(255)));
    if (KXBase* kx = KXBase::convertToKXBase(node)) {
        kx->saveCurrentPosition();
        kx->saveCurrentRotate();
        kx->saveCurrentScale();
        kx->saveCurrentZOrder();
    }
}

void KXNodePList::loadSpriteFromDict(KXSprite* sprite, const eng::PlistValue& dict, bool lazy) {
    if (!sprite) return;
    const eng::PlistValue* file = dict.find("filename");
    if (file && !file->asString().empty()) {
        if (lazy) {
            sprite->setSpriteFileName(file->asString());
            sprite->unloadSpriteTexture();
        } else
            sprite->loadSpriteTexture(file->asString(), false);
    }
    setAttributesFromDict(sprite, dict);
}

bool KXNodePList::loadSpritesFromDict(const eng::PlistValue& root, bool lazy) {
    const eng::PlistValue* dict = root.find("subSprite");
    if (!dict || !dict->isDict() || dict->entries().empty()) return true;
    std::vector<int> indexes;
    if (!checkIndexes(*dict, indexes, "loadSpritesFromDict")) return false;
    m_subKeys.assign(dict->entries().size(), std::string());
    std::size_t i = 0;
    for (const auto& [name, entry] : dict->entries()) {
        const int index = indexes[i++];
        KXSprite* sprite = KXSprite::spriteWithoutLoad("");
        if (!sprite) return false;
        getNodeInstance()->addChild(sprite, index, index);
        m_subKeys[static_cast<std::size_t>(index)] = name;
        loadSpriteFromDict(sprite, entry, lazy);
    }
    return true;
}

bool KXNodePList::loadRectsFromDict(const eng::PlistValue& root) {
    const eng::PlistValue* dict = root.find("rects");
    if (!dict || !dict->isDict() || dict->entries().empty()) return true;
    std::vector<int> indexes;
    if (!checkIndexes(*dict, indexes, "loadRectsFromDict")) return false;
    m_rects.assign(dict->entries().size(), eng::Rect());
    m_rectKeys.assign(dict->entries().size(), std::string());
    std::size_t i = 0;
    for (const auto& [name, entry] : dict->entries()) {
        const std::size_t index = static_cast<std::size_t>(indexes[i++]);
        const eng::PlistValue* p = entry.find("position");
        const eng::PlistValue* s = entry.find("size");
        eng::Vec2 pos = p ? eng::plist::parsePoint(p->asString()).value_or(eng::Vec2{}) : eng::Vec2{};
        eng::Size size = s ? eng::plist::parseSize(s->asString()).value_or(eng::Size{}) : eng::Size{};
        m_rects[index] = eng::Rect(pos.x, pos.y, size.width, size.height);
        m_rectKeys[index] = name;
    }
    return true;
}

bool KXNodePList::loadParts(const eng::PlistValue& root, bool lazy) {
    return loadSpritesFromDict(root, lazy) && loadRectsFromDict(root);
}

void KXNodePList::clearParts() {
    getNodeInstance()->removeAllChildren();
    m_subKeys.clear();
    m_rectKeys.clear();
    m_rects.clear();
    m_menu = nullptr;
}

eng::Node* KXNodePList::getSubNodeByIndex(int index) {
    if (index < 0 || index >= getSubNodeCount()) return nullptr;
    for (eng::Node* child : getNodeInstance()->getChildren())
        if (child->getTag() == index && child != m_menu) return child;
    if (m_menu)
        for (eng::Node* child : m_menu->getChildren())
            if (child->getTag() == index) return child;
    return nullptr;
}

KXSprite* KXNodePList::getSubSpriteByIndex(int index) {
    return dynamic_cast<KXSprite*>(getSubNodeByIndex(index));
}

const std::string& KXNodePList::getSubKeyByIndex(int index) const {
    if (index < 0 || index >= getSubNodeCount()) return emptyText();
    return m_subKeys[static_cast<std::size_t>(index)];
}

int KXNodePList::getSubNodeIndexByKey(const std::string& key) const {
    for (std::size_t i = 0; i < m_subKeys.size(); ++i)
        if (!key.empty() && m_subKeys[i] == key) return static_cast<int>(i);
    return -1;
}

eng::Node* KXNodePList::getSubNodeByKey(const std::string& key) {
    return getSubNodeByIndex(getSubNodeIndexByKey(key));
}

KXSprite* KXNodePList::getSubSpriteByKey(const std::string& key) {
    return dynamic_cast<KXSprite*>(getSubNodeByKey(key));
}

const char* KXNodePList::getSubKeyByNode(eng::Node* node) {
    if (!node) return nullptr;
    const int tag = node->getTag();
    // A node that did not come from this list may carry any tag: it must be the list's node for it.
    if (getSubNodeByIndex(tag) != node) return nullptr;
    return m_subKeys[static_cast<std::size_t>(tag)].c_str();
}

void KXNodePList::setSubNode(int index, eng::Node* node) {
    if (index < 0 || index >= getSubNodeCount() || !node) return;
    if (eng::Node* old = getSubNodeByIndex(index)) old->removeFromParentAndCleanup(true);
    getNodeInstance()->addChild(node, index, index);
}

void KXNodePList::setSubNode(const std::string& key, eng::Node* node) {
    int index = getSubNodeIndexByKey(key);
    if (index < 0)
        addSubNode(key, node);
    else
        setSubNode(index, node);
}

void KXNodePList::addSubNode(const std::string& key, eng::Node* node) {
    if (!node || key.empty()) return;
    m_subKeys.push_back(key);
    setSubNode(getSubNodeCount() - 1, node);
}

eng::MenuItem* KXNodePList::convertSpriteToMenuItem(const std::string& key, bool withSelected,
                                                    bool withDisabled,
                                                    std::function<void(eng::MenuItem*)> callback,
                                                    int menuPriority) {
    KXSprite* sprite = getSubSpriteByKey(key);
    if (!sprite) return nullptr;
    const std::string file = sprite->getSpriteFileName();
    eng::MenuItemImage* item = eng::MenuItemImage::create(
        file, withSelected ? KXUtils::replace(file.c_str(), ".png", "_selected.png") : "",
        withDisabled ? KXUtils::replace(file.c_str(), ".png", "_disabled.png") : "", std::move(callback));
    if (!item) return nullptr;
    item->setScaleX(sprite->getScaleX());
    item->setScaleY(sprite->getScaleY());
    item->setRotation(sprite->getRotation());
    item->setAnchorPoint(sprite->getAnchorPoint());
    item->setPosition(sprite->getPosition());
    const int z = sprite->getZOrder(), tag = sprite->getTag();
    sprite->removeFromParentAndCleanup(true);
    if (!m_menu) {
        m_menu = eng::Menu::create();
        if (!m_menu) return nullptr;
        m_menu->setPosition(0, 0);
        m_menu->setAnchorPoint({0, 0});
        m_menu->setTouchPriority(menuPriority);
        getNodeInstance()->addChild(m_menu);
    }
    m_menu->addChild(item, z, tag);
    return item;
}

void KXNodePList::loadVisibleSpriteTexture(bool async) {
    if (auto* self = dynamic_cast<KXSpritePList*>(this)) self->loadSpriteTexture(async);
    for (int i = 0; i < getSubNodeCount(); ++i)
        if (KXSprite* s = getSubSpriteByIndex(i))
            if (s->isVisible()) s->loadSpriteTexture(async);
}

const eng::Rect* KXNodePList::getRectByIndex(int index) const {
    if (index < 0 || index >= getRectsCount()) return nullptr;
    return &m_rects[static_cast<std::size_t>(index)];
}

int KXNodePList::getRectIndexByKey(const std::string& key) const {
    for (std::size_t i = 0; i < m_rectKeys.size(); ++i)
        if (!key.empty() && m_rectKeys[i] == key) return static_cast<int>(i);
    return -1;
}

const eng::Rect* KXNodePList::getRectByKey(const std::string& key) const {
    return getRectByIndex(getRectIndexByKey(key));
}

const std::string& KXNodePList::getRectKeyByIndex(int index) const {
    if (index < 0 || index >= getRectsCount()) return emptyText();
    return m_rectKeys[static_cast<std::size_t>(index)];
}
