// KXSprite: the game's basic picture, an engine sprite with the KXBase behaviour.
//
// It remembers the file (or sprite-frame name) it was made from, can drop its texture for a placeholder
// ("base/none.png") and load it again later (lazy pickers, hidden pages), swaps its picture by file-name
// suffix for the pressed, selected and disabled looks, and keeps an opacity and colour of its own
// (opacity2, colour2) that survive every texture swap. It registers with the touch dispatcher when it
// enters the stage (before its children enter) and leaves it when it exits. A file that cannot be
// loaded never makes a sprite fail: it shows the placeholder and logs.
#pragma once

#include "engine/input/TouchDelegate.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "kx/KXBase.h"

#include <string>

namespace eng {
class SpriteFrame;
class Texture2D;
} // namespace eng

class KXSprite : public eng::Sprite,
                 public KXBase,
                 public eng::TargetedTouchDelegate,
                 public eng::StandardTouchDelegate {
public:
    static constexpr const char* PLACEHOLDER_FILE = "base/none.png";

    // All autoreleased.
    static KXSprite* create();
    static KXSprite* create(const std::string& file);
    static KXSprite* spriteWithFile(const std::string& file) { return create(file); }
    // Null when `frame` is null.
    static KXSprite* createWithSpriteFrame(eng::SpriteFrame* frame);
    // From the sprite-frame cache; the placeholder (logged) when the name is unknown.
    static KXSprite* createWithSpriteFrameName(const std::string& name);
    // An empty sprite whose later name is a sprite-frame name.
    static KXSprite* createWithSpriteFrame();
    // Shows the placeholder and remembers `file` for a later loadSpriteTexture.
    static KXSprite* spriteWithoutLoad(const std::string& file);

    bool initWithFile(const std::string& file);
    // `rect` in texels of the picture, y from its top.
    bool initWithFile(const std::string& file, const eng::Rect& rect);
    bool initWithSpriteFrameName(const std::string& name);
    bool initWithSpriteFrame(eng::SpriteFrame* frame);

    // ---- Texture loading ----
    // Loads the remembered picture unless loaded; `async` decodes it in the background.
    void loadSpriteTexture(bool async) override;
    // Remembers `file` and loads it.
    void loadSpriteTexture(const std::string& file, bool async);
    // Shows the placeholder (keeping the anchor) and marks the sprite not loaded.
    void unloadSpriteTexture() override;
    void loadLazySpriteTexture();
    bool isSpriteLoaded() const { return m_loaded; }
    const std::string& getSpriteFileName() const { return m_spriteFileName; }
    void setSpriteFileName(const std::string& name) { m_spriteFileName = name; }
    bool isFromSpriteFrame() const { return m_fromSpriteFrame; }

    // ---- Suffix swapping ----
    void loadSpriteTextureAddSuffix(const std::string& suffix, const std::string& extra, bool async) override;
    void loadSpriteTextureRemoveSuffix(const std::string& suffix, bool async) override;
    // The file-name rules: removal deletes from the last character of `suffix` found in the file part of
    // the name up to the extension ("x/a_b.png" -> "x/a.png"); adding removes, then inserts suffix + extra
    // before the extension ("x/a_b.png" + "_", "selected" -> "x/a_selected.png").
    static std::string fileNameRemoveSuffix(const std::string& name, const std::string& suffix);
    static std::string fileNameAddSuffix(const std::string& name, const std::string& suffix,
                                         const std::string& extra);

    // ---- Colour and opacity kept across texture swaps (applied only while loaded) ----
    void setOpacity2(uint8_t opacity) override;
    uint8_t getOpacity2() const { return m_opacity2; }
    void setColor2(const eng::Color3B& color) override;
    eng::Color3B getColor2() override { return m_color2; }

    // ---- Fades (seconds) ----
    void runActionFadeTo(float duration, uint8_t opacity, float delay, bool stopOthers) override;
    // Ends at opacity2. Nothing when not loaded, or when hidden and `force` is off.
    void runActionFadeIn(float duration, float delay, bool force, int depth, bool stopOthers) override;
    void runActionFadeIn(float duration, float delay = 0) {
        runActionFadeIn(duration, delay, false, 0, false);
    }
    // Nothing when hidden or not loaded.
    void runActionFadeOut(float duration, float delay, bool hideAtEnd, int depth, bool stopOthers) override;
    void runActionFadeOut(float duration, float delay = 0) {
        runActionFadeOut(duration, delay, false, 0, false);
    }

    // ---- KXBase ----
    void setEnabled(bool enabled, bool recursive) override;
    using KXBase::setEnabled;
    void addTouchDelegate() override;
    void removeTouchDelegate() override;
    // A new autoreleased sprite made the same way, with the same KXBase properties (all: also callbacks).
    KXSprite* clone(bool all, bool cloneSprites) override;
    eng::Rect getContentRectNotTransform() override;
    eng::Size getContentScaleSize() override;
    eng::Rect getContentRectInWorld() override;
    eng::Node* nodeInstance() override { return this; }
    int getKXInstanceType() const override { return 1; }

    // ---- Engine hooks ----
    void onEnter() override;
    void onExit() override;
    bool touchBegan(eng::Touch* touch) override { return KXBase::touchBegan(touch); }
    void touchMoved(eng::Touch* touch) override { KXBase::touchMoved(touch); }
    void touchEnded(eng::Touch* touch) override { KXBase::touchEnded(touch); }
    void touchCancelled(eng::Touch* touch) override { KXBase::touchCancelled(touch); }
    void touchesBegan(const eng::TouchSet& touches) override { KXBase::touchesBegan(touches); }
    void touchesMoved(const eng::TouchSet& touches) override { KXBase::touchesMoved(touches); }
    void touchesEnded(const eng::TouchSet& touches) override { KXBase::touchesEnded(touches); }
    void touchesCancelled(const eng::TouchSet& touches) override { KXBase::touchesCancelled(touches); }

protected:
    KXSprite() = default;
    // Shows `texture` keeping the anchor, then applies opacity2 and colour2.
    void applyTexture(eng::Texture2D* texture);
    void showPlaceholder();
    void applyColorAndOpacity();

    std::string m_spriteFileName;
    bool m_loaded = true;
    bool m_fromSpriteFrame = false;
    uint8_t m_opacity2 = 255;
    eng::Color3B m_color2 = eng::Color3B::white();
};
