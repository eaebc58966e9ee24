// UI layouts from JSON: KXLayerJson, the touch-aware layer built from a layout document, and its
// key-frame animations (KXJsonAnimation).
//
// A layout document is a JSON tree of widgets (panels, pictures, buttons, labels, bitmap-font labels,
// skeletons, scrolling lists) with optional sprite sheets and animations, read with the game's qz JSON
// reader: keys ignore letter case and the first of two equal keys wins, numbers read as integers are
// truncated toward zero, booleans are true only for the literal true. The layer builds the widgets as
// its descendants (editor coordinates are relative to the parent's anchor point) and registers each
// node below the root under its widget name, in reading order; scenes find nodes by exact name.
// Depends on the node framework (KXLayer, KXSprite, KXButton, the scroll layers), the skeleton node
// and the engine's labels and sprite-frame cache. Main thread only.
//
// A document that cannot be read or parsed gives an empty layer and a log line naming the file and
// the place; unknown widget classes are skipped with their subtree. The registry holds plain
// pointers: a node removed from the scene other than with removeSubNode stays registered and must not
// be used afterwards.
#pragma once

#include "kx/KXLayer.h"
#include "kx/layout/KXJsonAnimation.h"
#include "kx/skeleton/KXSkeletonData.h"

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace eng {
class Label;
class LabelBMFont;
} // namespace eng
namespace qz {
struct Json;
}
class KXSprite;
class KXButton;
class KXScrollLayer;
class KXSkeletonAnimation;

enum JsonNodeType {
    JsonNodeType_None = 0,
    JsonNodeType_Panel = 1,
    JsonNodeType_ImageView = 2,
    JsonNodeType_Button = 3,
    JsonNodeType_Label = 4,
    JsonNodeType_SpineView = 5,
    JsonNodeType_LabelBMFont = 6,
    JsonNodeType_ScrollView = 7,
    JsonNodeType_ListView = 8,
    JsonNodeType_PageView = 9,
};

class KXLayerJson : public KXLayer {
public:
    // Autoreleased; reads the document at `file` (a content path). Null only when the layer itself
    // cannot be made; a bad document gives an empty layer.
    static KXLayerJson* create(const char* file);
    // Autoreleased, with no document.
    static KXLayerJson* create();
    ~KXLayerJson() override;

    // Reads the document into this layer, replacing the children, registry and animations it had.
    // False only when the layer cannot be initialised.
    virtual bool initFromJsonFile(const char* file);
    // Builds the empty node of a widget class. `jsonFile` and `atlasFile` are the skeleton files of a
    // skeleton widget (`jsonFile` is the font file of a bitmap-font label); `horizontal` chooses the
    // scrolling classes' direction. Autoreleased or null. Subclasses may build their own classes.
    virtual eng::Node* createJsonNodeByType(JsonNodeType type, const char* jsonFile, const char* atlasFile,
                                            bool horizontal);
    // The widget's "classname" (exact letter case) as a type; None for anything else.
    static JsonNodeType getJsonNodeType(const qz::Json* widget);
    // The "path" of the file reference object under `key`, or null.
    static const char* getJsonOptionsPath(const qz::Json* options, const char* key);
    // `name` when it is a content name the file layer accepts (relative, no ".."); otherwise null with a
    // warning. Every file name read from a document goes through it.
    static const char* contentName(const char* name);

    // ---- Registry lookups (exact, case-sensitive names; the first registered wins) ----
    int getSubNodeCount() const { return static_cast<int>(m_subNodes.size()); }
    // -1 when not registered.
    int getSubNodeIndexByKey(const char* name) const;
    // Null when `index` is out of range.
    eng::Node* getSubNodeByIndex(int index) const;
    eng::Node* getSubNodeByKey(const char* name) const;
    // Null when `index` is out of range.
    const char* getSubKeyByIndex(int index) const;
    // The name registered for `node`, or null.
    const char* getSubKeyByNode(const eng::Node* node) const;
    // Typed lookups: null when the name is not registered or the node is of another class.
    KXSprite* getSubSpriteByKey(const char* name) const;
    KXLayer* getSubLayerByKey(const char* name) const;
    KXButton* getSubButtonByKey(const char* name) const;
    eng::Label* getSubLabelByKey(const char* name) const;
    KXSkeletonAnimation* getSubSkeletonByKey(const char* name) const;
    eng::LabelBMFont* getSubLabelBMFontByKey(const char* name) const;
    KXScrollLayer* getSubScrollLayerByKey(const char* name) const;
    const std::string& getJsonFileName() const { return m_jsonFileName; }

    // ---- Registry changes ----
    // Sets the click callback of the named node; clickEffect 0 switches the press effect off, 1 on,
    // other values leave it; the priority and swallowing apply at the node's next registration.
    // Nothing for an unregistered name or a node without KXBase behaviour.
    template <class T>
    void setSubNodeOnClick(const char* name, std::type_identity_t<T>* target,
                           KXBase::NodeDataSelector<T> selector, int clickEffect, int touchPriority,
                           bool swallowTouches) {
        KXBase* kx = KXBase::convertToKXBase(getSubNodeByKey(name));
        if (!kx) return;
        kx->setOnClick<T>(target, selector);
        applyClickOptions(kx, clickEffect, touchPriority, swallowTouches);
    }
    // Puts `newNode` in the named node's place (its parent, z-order and tag; with `copyTransform` also
    // its position, scale and rotation), removes the old node with clean-up and registers the new one
    // under the name. Returns the index, or -1 for an unregistered name.
    int replaceSubNode(const char* name, eng::Node* newNode, bool copyTransform);
    // Removes the named node from its parent and from the registry.
    void removeSubNode(const char* name, bool cleanup);
    // Registers a node the scene built itself; the scene graph is not touched.
    void addSubNode(const char* name, eng::Node* node);

    // ---- Animations (unknown names do nothing and answer false or 0) ----
    void playAnimation(const char* name, bool stopAll);
    void stopAnimation(const char* name);
    bool isAnimationPlaying(const char* name) const;
    bool isAnimationLoop(const char* name) const;
    // Seconds of one pass.
    float getAnimationDuration(const char* name) const;
    // Every animation, in name order.
    void playAllAnimation(bool stopAll);
    void stopAllAnimation();
    KXJsonAnimation* getJsonAnimation(const char* name) const;
    std::size_t getAnimationCount() const { return m_animations.size(); }

protected:
    KXLayerJson() = default;

    // Reads one widget into `node` (the layer itself for the root), or builds the node first for a
    // child. Null when the widget gives no node.
    eng::Node* readJsonNode(const qz::Json* widget, eng::Node* node);
    eng::Node* createJsonNode(const qz::Json* widget, const qz::Json* options);
    // Applies the options, building the node of the classes that need option values first.
    eng::Node* readJsonNodeOptions(const qz::Json* options, eng::Node* node, JsonNodeType type);
    eng::Node* createSkeletonNode(const qz::Json* options);
    void readSpriteSheets(const qz::Json* document);
    void readAllJsonAnimation(const qz::Json* document);
    static void applyClickOptions(KXBase* kx, int clickEffect, int touchPriority, bool swallowTouches);
    void clearDocument();

private:
    std::string m_jsonFileName;
    std::vector<std::string> m_subKeys;
    std::vector<eng::Node*> m_subNodes;
    bool m_useSpriteSheets = false;
    std::map<std::string, std::unique_ptr<KXJsonAnimation>> m_animations;
    // While a document is read: skeleton file -> the data the first widget of that file loaded.
    std::map<std::string, eng::RefPtr<KXSkeletonData>> m_skeletonFiles;
};
