// KXLayerJson: reading a layout document. Sections: [document], [widgets], [options], [skeletons].
// Lookups, registry changes and animation calls are in KXLayerJsonRegistry.cpp.
#include "kx/layout/KXLayerJson.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/text/LabelBMFont.h"
#include "kx/KXButton.h"
#include "kx/KXSprite.h"
#include "kx/skeleton/KXSkeletonAnimation.h"
#include "kx/skeleton/KXSkeletonDataCache.h"
#include "kx/utils/Json.h"
#include "kx/widgets/KXHScrollLayer.h"
#include "kx/widgets/KXVScrollLayer.h"

#include <algorithm>
#include <cstring>

namespace {

// A broken document is a warning in every build, once per file, so a blank screen says why.
void warnLayout(const std::string& file, const std::string& what) {
    eng::warnContent("KXUtils", file, what);
}

// The parsed document, freed on every way out.
struct JsonDocument {
    explicit JsonDocument(qz::Json* r) : root(r) {}
    ~JsonDocument() { qz::Json_dispose(root); }
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;
    qz::Json* root;
};

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

eng::Color3B readColor(const qz::Json* options, const char* r, const char* g, const char* b) {
    auto channel = [&](const char* key) {
        return static_cast<uint8_t>(qz::Json_getInt(options, key, 255) & 0xFF);
    };
    return {channel(r), channel(g), channel(b)};
}

uint8_t readOpacity(const qz::Json* options) {
    return static_cast<uint8_t>(qz::Json_getInt(options, "opacity", 255) & 0xFF);
}

bool isScrollType(JsonNodeType type) {
    return type == JsonNodeType_ScrollView || type == JsonNodeType_ListView || type == JsonNodeType_PageView;
}

} // namespace

// ---- [document] -----------------------------------------------------------------------------------------

KXLayerJson* KXLayerJson::create(const char* file) {
    auto* layer = new KXLayerJson;
    return eng::finishCreate(layer, layer->initFromJsonFile(file));
}

KXLayerJson* KXLayerJson::create() {
    auto* layer = new KXLayerJson;
    return eng::finishCreate(layer, layer->init());
}

KXLayerJson::~KXLayerJson() = default;

void KXLayerJson::clearDocument() {
    removeAllChildrenWithCleanup(true);
    m_subKeys.clear();
    m_subNodes.clear();
    // The animations of the old document would otherwise keep running on nodes no longer shown.
    m_animations.clear();
    m_useSpriteSheets = false;
}

bool KXLayerJson::initFromJsonFile(const char* file) {
    if (!KXLayer::init()) return false;
    m_jsonFileName = file ? file : "";
    clearDocument();

    // The bytes are parsed where they are: a copy into a string would cost as much as the parse.
    std::optional<std::vector<uint8_t>> bytes = eng::FileUtils::instance().getData(m_jsonFileName);
    if (!bytes) {
        warnLayout(m_jsonFileName, "missing or unreadable layout document");
        return true;
    }
    JsonDocument document(qz::Json_create(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!document.root) {
        warnLayout(m_jsonFileName, qz::Json_getError());
        return true;
    }
    if (document.root->type != qz::Json_Object) {
        warnLayout(m_jsonFileName, "the document is not an object");
        return true;
    }
    readSpriteSheets(document.root);
    m_skeletonFiles.clear();
    const qz::Json* tree = qz::Json_getItem(document.root, "widgetTree");
    if (tree && tree->type == qz::Json_Object)
        readJsonNode(tree, this);
    else
        warnLayout(m_jsonFileName, "no widgetTree object");
    readAllJsonAnimation(document.root);
    m_skeletonFiles.clear();
    return true;
}

void KXLayerJson::readSpriteSheets(const qz::Json* document) {
    const qz::Json* sheets = qz::Json_getItem(document, "textures");
    const qz::Json* pictures = qz::Json_getItem(document, "texturesPng");
    const int count = qz::Json_getSize(sheets);
    if (count < 1 || count != qz::Json_getSize(pictures)) return;
    const std::string folder = folderOf(m_jsonFileName);
    const qz::Json* picture = pictures->child;
    for (const qz::Json* sheet = sheets->child; sheet && picture;
         sheet = sheet->next, picture = picture->next) {
        if (!contentName(sheet->valueString) || !contentName(picture->valueString)) continue;
        if (!eng::SpriteFrameCache::instance().addSpriteFramesWithFile(folder + sheet->valueString,
                                                                       folder + picture->valueString))
            warnLayout(m_jsonFileName, "cannot read sprite sheet " + folder + sheet->valueString);
    }
    m_useSpriteSheets = true;
}

void KXLayerJson::readAllJsonAnimation(const qz::Json* document) {
    const qz::Json* list = qz::Json_getItem(qz::Json_getItem(document, "animation"), "actionlist");
    const KXJsonAnimation::NodeLookup lookup = [this](const char* name) { return getSubNodeByKey(name); };
    for (const qz::Json* entry = list ? list->child : nullptr; entry; entry = entry->next) {
        std::unique_ptr<KXJsonAnimation> animation = KXJsonAnimation::read(entry, lookup);
        if (!animation) continue;
        const std::string name = animation->getName();
        m_animations[name] = std::move(animation);
    }
}

// ---- [widgets] ------------------------------------------------------------------------------------------

JsonNodeType KXLayerJson::getJsonNodeType(const qz::Json* widget) {
    static constexpr std::pair<const char*, JsonNodeType> CLASSES[] = {
        {"Panel", JsonNodeType_Panel},           {"ImageView", JsonNodeType_ImageView},
        {"Button", JsonNodeType_Button},         {"Label", JsonNodeType_Label},
        {"QZSpineView", JsonNodeType_SpineView}, {"LabelBMFont", JsonNodeType_LabelBMFont},
        {"ScrollView", JsonNodeType_ScrollView}, {"ListView", JsonNodeType_ListView},
        {"PageView", JsonNodeType_PageView},
    };
    const char* name = qz::Json_getString(widget, "classname", nullptr);
    if (!name) return JsonNodeType_None;
    for (const auto& [className, type] : CLASSES)
        if (std::strcmp(name, className) == 0) return type;
    return JsonNodeType_None;
}

const char* KXLayerJson::getJsonOptionsPath(const qz::Json* options, const char* key) {
    return contentName(qz::Json_getString(qz::Json_getItem(options, key), "path", nullptr));
}

const char* KXLayerJson::contentName(const char* name) {
    // Every file a document names passes the file layer's content rule here, so a layout in an overlay
    // folder cannot make the game read a file outside the content by an absolute name or "..".
    if (!name || eng::FileUtils::isSafeRelativePath(name)) return name;
    eng::warnContent("KXUtils", name, "refused: a layout names files relative to the content, without '..'");
    return nullptr;
}

eng::Node* KXLayerJson::createJsonNodeByType(JsonNodeType type, const char* jsonFile, const char* atlasFile,
                                             bool horizontal) {
    switch (type) {
    case JsonNodeType_Panel:
        return KXLayer::create();
    case JsonNodeType_ImageView:
        return KXSprite::create();
    case JsonNodeType_Button:
        return KXButton::create();
    case JsonNodeType_Label:
        return eng::Label::create("", "Arial", 20);
    case JsonNodeType_SpineView:
        return jsonFile && atlasFile ? KXSkeletonAnimation::createWithFile(jsonFile, atlasFile, 1) : nullptr;
    case JsonNodeType_LabelBMFont:
        return eng::LabelBMFont::create("", jsonFile ? jsonFile : "");
    case JsonNodeType_ScrollView:
    case JsonNodeType_ListView:
    case JsonNodeType_PageView:
        if (horizontal) return KXHScrollLayer::create();
        return KXVScrollLayer::create();
    case JsonNodeType_None:
        break;
    }
    return nullptr;
}

eng::Node* KXLayerJson::createJsonNode(const qz::Json* widget, const qz::Json* options) {
    const JsonNodeType type = getJsonNodeType(widget);
    switch (type) {
    case JsonNodeType_None:
    case JsonNodeType_SpineView:
    case JsonNodeType_ScrollView:
    case JsonNodeType_ListView:
    case JsonNodeType_PageView:
        // Built while the options are read (they need option values), or skipped.
        return nullptr;
    case JsonNodeType_LabelBMFont: {
        const char* font = getJsonOptionsPath(options, "fileNameData");
        return font ? createJsonNodeByType(type, font, nullptr, false) : eng::LabelBMFont::create("", "");
    }
    default:
        return createJsonNodeByType(type, nullptr, nullptr, false);
    }
}

eng::Node* KXLayerJson::readJsonNode(const qz::Json* widget, eng::Node* node) {
    const qz::Json* options = qz::Json_getItem(widget, "options");
    if (!options || options->type != qz::Json_Object) options = nullptr;
    const bool root = node == this;
    if (!root) {
        const JsonNodeType widgetType = getJsonNodeType(widget);
        if (widgetType == JsonNodeType_None) return nullptr;
        node = createJsonNode(widget, options);
        // Classes built from their options need the options to agree with the widget.
        if (!node && !(widgetType == JsonNodeType_SpineView || isScrollType(widgetType))) return nullptr;
    }
    // The copy inside the options decides which options are read and how a list is finished.
    const JsonNodeType type = getJsonNodeType(options);
    if (!node && type != getJsonNodeType(widget)) return nullptr;
    node = readJsonNodeOptions(options, node, type);
    if (!node) return nullptr;
    // Keeps the node alive while its subtree is read (it is still only autoreleased).
    eng::RefPtr<eng::Node> hold(node);
    if (!root) {
        const char* name = qz::Json_getString(options, "name", "");
        m_subKeys.emplace_back(name);
        m_subNodes.push_back(node);
    }

    std::vector<eng::Node*> added;
    const qz::Json* children = qz::Json_getItem(widget, "children");
    const eng::Size size = node->getContentSize();
    const eng::Vec2 anchor = node->getAnchorPoint();
    for (const qz::Json* c = children ? children->child : nullptr; c; c = c->next) {
        if (c->type != qz::Json_Object) continue;
        eng::Node* child = readJsonNode(c, nullptr);
        if (!child) continue;
        node->addChild(child, child->getZOrder(), child->getTag());
        child->setPosition(child->getPositionX() + size.width * anchor.x,
                           child->getPositionY() + size.height * anchor.y);
        if (KXBase* kx = KXBase::convertToKXBase(child)) kx->saveCurrentPosition();
        added.push_back(child);
    }

    const bool vertical = qz::Json_getInt(options, "direction", 2) == 1;
    if (type == JsonNodeType_ListView && vertical && !added.empty()) {
        // The first item's top edge meets the list's top edge.
        const eng::Node* first = added.front();
        const float top = first->getPositionY() +
                          first->getContentSize().height * (1 - first->getAnchorPoint().y) - size.height;
        if (top > 0) {
            for (eng::Node* child : added) {
                child->setPositionY(child->getPositionY() - top);
                if (KXBase* kx = KXBase::convertToKXBase(child)) kx->saveCurrentPosition();
            }
        }
    }
    if (isScrollType(type))
        if (auto* list = dynamic_cast<KXScrollLayer*>(node))
            list->initWithSubNodes(list->isClipAreaEnabled());
    return node;
}

// ---- [options] ------------------------------------------------------------------------------------------

eng::Node* KXLayerJson::readJsonNodeOptions(const qz::Json* options, eng::Node* node, JsonNodeType type) {
    const float width = qz::Json_getFloat(options, "width", 0);
    const float height = qz::Json_getFloat(options, "height", 0);
    const bool ignoreSize = qz::Json_getBool(options, "ignoreSize", true);

    if (!node) {
        if (type == JsonNodeType_SpineView) {
            node = createSkeletonNode(options);
        } else if (isScrollType(type)) {
            node =
                createJsonNodeByType(type, nullptr, nullptr, qz::Json_getInt(options, "direction", 2) != 1);
        }
        if (!node) return nullptr;
    }

    auto loadPicture = [&](KXSprite* sprite, const char* path) {
        if (m_useSpriteSheets)
            sprite->initWithSpriteFrameName(path);
        else
            sprite->initWithFile(path);
    };

    switch (type) {
    case JsonNodeType_Panel:
        if (auto* layer = dynamic_cast<KXLayer*>(node)) {
            layer->setContentSize({width, height});
            if (qz::Json_getBool(options, "clipAble", false))
                layer->setClipArea(eng::Rect(0, 0, width, height), false);
            layer->noClickMoveEffect();
            layer->setSwallowsTouches(true);
        }
        break;
    case JsonNodeType_ImageView:
        if (auto* sprite = dynamic_cast<KXSprite*>(node)) {
            if (const char* path = getJsonOptionsPath(options, "fileNameData")) loadPicture(sprite, path);
            sprite->setColor2(readColor(options, "colorR", "colorG", "colorB"));
            sprite->setOpacity2(readOpacity(options));
            sprite->noClickMoveEffect();
            sprite->setSwallowsTouches(true);
        }
        break;
    case JsonNodeType_Button:
        if (auto* button = dynamic_cast<KXButton*>(node)) {
            if (const char* path = getJsonOptionsPath(options, "normalData")) {
                button->setNormalFileName(path);
                loadPicture(button, path);
            }
            if (const char* path = getJsonOptionsPath(options, "pressedData")) {
                button->setSelectedFileName(path);
                button->noClickMoveEffect();
            }
            if (const char* path = getJsonOptionsPath(options, "disabledData"))
                button->setDisabledFileName(path);
            if (const char* text = qz::Json_getString(options, "text", nullptr)) {
                button->setTitle(text);
                button->setTitleColor(readColor(options, "textColorR", "textColorG", "textColorB"));
                button->setTitleFontSize(qz::Json_getFloat(options, "fontSize", 20));
                if (const char* font = contentName(qz::Json_getString(options, "fontName", nullptr)))
                    button->setTitleFont(font);
            }
            button->setColor2(readColor(options, "colorR", "colorG", "colorB"));
            button->setOpacity2(readOpacity(options));
            button->setClickAble(true);
            button->setSwallowsTouches(true);
        }
        break;
    case JsonNodeType_Label:
        if (auto* label = dynamic_cast<eng::Label*>(node)) {
            const float areaWidth = qz::Json_getFloat(options, "areaWidth", 0);
            const float areaHeight = qz::Json_getFloat(options, "areaHeight", 0);
            if (areaWidth != 0 && areaHeight != 0) label->setDimensions({areaWidth, areaHeight});
            label->setColor(readColor(options, "colorR", "colorG", "colorB"));
            label->setOpacity(readOpacity(options));
            label->setFontSize(qz::Json_getFloat(options, "fontSize", 20));
            if (const char* font = contentName(qz::Json_getString(options, "fontName", nullptr)))
                label->setFontName(font);
            const int h = std::clamp(qz::Json_getInt(options, "hAlignment", 1), 0, 2);
            const int v = std::clamp(qz::Json_getInt(options, "vAlignment", 1), 0, 2);
            label->setHorizontalAlignment(static_cast<eng::TextHAlignment>(h));
            label->setVerticalAlignment(static_cast<eng::TextVAlignment>(v));
            if (const char* text = qz::Json_getString(options, "text", nullptr)) label->setString(text);
        }
        break;
    case JsonNodeType_LabelBMFont:
        if (auto* label = dynamic_cast<eng::LabelBMFont*>(node)) {
            label->setColor(readColor(options, "colorR", "colorG", "colorB"));
            label->setOpacity(readOpacity(options));
            if (const char* text = qz::Json_getString(options, "text", nullptr)) label->setString(text);
        }
        break;
    case JsonNodeType_ScrollView:
    case JsonNodeType_ListView:
    case JsonNodeType_PageView:
        if (auto* list = dynamic_cast<KXScrollLayer*>(node)) {
            list->setContentSize({width, height});
            if (qz::Json_getBool(options, "editorClipAble", false)) list->setClipArea(eng::Rect(), false);
            list->setPageMode(type == JsonNodeType_PageView);
        }
        break;
    case JsonNodeType_SpineView:
    case JsonNodeType_None:
        break;
    }

    // Common options, in the order the editor writes them.
    node->setZOrder(qz::Json_getInt(options, "ZOrder", 0));
    node->setPosition(qz::Json_getFloat(options, "x", 0), qz::Json_getFloat(options, "y", 0));
    node->setScaleX(qz::Json_getFloat(options, "scaleX", 1));
    node->setScaleY(qz::Json_getFloat(options, "scaleY", 1));
    node->setAnchorPoint(
        {qz::Json_getFloat(options, "anchorPointX", 0.5f), qz::Json_getFloat(options, "anchorPointY", 0.5f)});
    node->setRotation(qz::Json_getFloat(options, "rotation", 0));
    node->setTag(qz::Json_getInt(options, "tag", 0));
    node->setVisible(qz::Json_getBool(options, "visible", true));
    const bool flipX = qz::Json_getBool(options, "flipX", false);
    const bool flipY = qz::Json_getBool(options, "flipY", false);
    if (auto* sprite = dynamic_cast<eng::Sprite*>(node)) {
        sprite->setFlipX(flipX);
        sprite->setFlipY(flipY);
    } else if (auto* label = dynamic_cast<eng::Label*>(node)) {
        label->setFlipX(flipX);
        label->setFlipY(flipY);
    }
    auto* skeleton = dynamic_cast<KXSkeletonAnimation*>(node);
    if (!ignoreSize) {
        if (skeleton)
            skeleton->setTouchAbleSize({width, height});
        else if (dynamic_cast<eng::Sprite*>(node) || dynamic_cast<eng::LabelBMFont*>(node))
            node->setContentSize({width, height});
    }
    if (KXBase* kx = KXBase::convertToKXBase(node)) {
        kx->saveCurrentPosition();
        kx->saveCurrentRotate();
        kx->saveCurrentScale();
        kx->saveCurrentZOrder();
    }
    return node;
}

// ---- [skeletons] ----------------------------------------------------------------------------------------

eng::Node* KXLayerJson::createSkeletonNode(const qz::Json* options) {
    const char* property = qz::Json_getString(options, "customProperty", nullptr);
    if (!property) {
        warnLayout(m_jsonFileName, "skeleton widget without customProperty");
        return nullptr;
    }
    JsonDocument custom(qz::Json_create(property));
    if (!custom.root) {
        warnLayout(m_jsonFileName, std::string("customProperty: ") + qz::Json_getError());
        return nullptr;
    }
    const char* jsonFile = contentName(qz::Json_getString(custom.root, "JsonFile", nullptr));
    const char* atlasFile = contentName(qz::Json_getString(custom.root, "AtlasFile", nullptr));
    if (!jsonFile || !atlasFile) {
        warnLayout(m_jsonFileName, "customProperty names no JsonFile and AtlasFile");
        return nullptr;
    }

    KXSkeletonAnimation* node = nullptr;
    if (KXSkeletonData* cached = KXSkeletonDataCache::getInstance()->getSkeletonData(jsonFile)) {
        node = KXSkeletonAnimation::createWithData(cached);
    } else {
        // Widgets of one file share one retained holder, so removing the first widget frees nothing
        // the others draw.
        eng::RefPtr<KXSkeletonData>& shared = m_skeletonFiles[jsonFile];
        if (!shared) shared = KXSkeletonData::load(jsonFile, atlasFile, 1);
        if (shared)
            node = KXSkeletonAnimation::createWithData(shared.get());
        else
            m_skeletonFiles.erase(jsonFile);
    }
    if (!node) {
        warnLayout(m_jsonFileName, std::string("cannot build skeleton ") + jsonFile);
        return nullptr;
    }
    node->noClickMoveEffect();
    if (const char* skin = qz::Json_getString(custom.root, "Skin", nullptr)) node->setSkin(skin);
    if (const char* animation = qz::Json_getString(custom.root, "Animation", nullptr))
        node->playAnimation(animation, qz::Json_getBool(custom.root, "AniLoop", false), 0);
    return node;
}
