// QZSnapshotLayer: shows a capture of the scene full-screen in a photo frame, with a white flash, a
// close button (tag 3104) and a row of action buttons (110 save to the album, 102 e-mail, 104 share).
// While shown it takes every touch on the screen. Each scene keeps one, at z-order 10000 above its menu.
//
// handleSharedButton() is the scene side of the shared buttons: 110 saves the last screenshot to the
// album as a JPEG; 102 and 104 open the parents' gate and only after it attach a JPEG written to the
// temporary folder to an e-mail or a social post, and nothing is sent when that file could not be
// written. A capture without a picture (a missing file, a failed render) shows nothing and changes
// nothing. Main thread only.
#pragma once

#include "kx/KXLayer.h"
#include "kx/KXSprite.h"

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace eng {
class Sprite;
class Texture2D;
} // namespace eng

class QZSnapshotLayer : public KXLayer {
public:
    static constexpr int TOUCH_PRIORITY = -127;
    static constexpr int Z_ORDER = 10000;
    // The album and file-name prefix every scene saves under.
    static constexpr const char* ALBUM_NAME = "Frostella2";

    static QZSnapshotLayer* create(); // autoreleased, hidden

    // A button with the tag, scale and press look, disabled until the controls show; at (x, y) unless
    // both are 0. Tag 3104 makes it the close button.
    KXSprite* addButton(const std::string& file, int tag, float scale, float x, float y,
                        const std::string& selectedSuffix = "", const std::string& selectedExtra = "",
                        int priority = -128);
    // `handler(button, data)` hears every button, the close button after the layer has hidden.
    template <class T>
    void setOnButtonClick(std::type_identity_t<T>* target, void (T::*selector)(eng::Node*, void*)) {
        m_handler = target && selector
                        ? Handler([target, selector](eng::Node* n, void* d) { (target->*selector)(n, d); })
                        : Handler();
    }

    // Captures `node` (the visible area for an empty rect) and shows it; false when nothing was captured.
    bool snapShow(eng::Node* node, bool flash, bool toScreenPixels);
    bool snapShow(eng::Node* node, const eng::Rect& rect, bool flash, bool toScreenPixels);
    // Shows a picture file; false when it cannot be read.
    bool snapShow(const std::string& file, bool flash);
    // Frames and shows the texture; false (nothing changes) for a missing or empty texture.
    bool show(eng::Texture2D* texture, bool flash);
    // With notify, reports the close button to the handler as if pressed.
    void hide(bool notify);
    void playCameraEffect();
    void setControlVisibleEnabled(bool on);
    void setScaleToWidth(float f) { m_scaleToWidth = f; }
    void setScaleToHeight(float f) { m_scaleToHeight = f; }

    // 110: album; 102/104: through the parents' gate on `gateParent`. True when the tag was one of them.
    bool handleSharedButton(int tag, eng::Node* gateParent);
    // The gate was passed for 102 or 104: writes the JPEG and hands it to the host (nothing when the
    // file could not be written). True when something was sent.
    bool sendSharedPicture(int tag);

    eng::Sprite* getPhoto() const { return m_photo; }
    eng::Sprite* getFrame() const { return m_frame; }
    KXSprite* getCloseButton() const { return m_closeButton; }
    const std::vector<KXSprite*>& getButtons() const { return m_buttons; }

    void onEnter() override;

private:
    using Handler = std::function<void(eng::Node*, void*)>;
    QZSnapshotLayer() = default;
    bool init() override;
    void onButtonClick(eng::Node* node, void* data);
    void onGatePassed(int tag, const char* text);
    void forEachControl(const std::function<void(KXSprite*)>& fn);

    eng::Sprite* m_photo = nullptr;
    eng::Sprite* m_frame = nullptr;
    eng::Sprite* m_flash = nullptr;
    KXSprite* m_closeButton = nullptr;
    std::vector<KXSprite*> m_buttons; // children
    float m_scaleToWidth = 1, m_scaleToHeight = 1;
    bool m_rememberedVisibility = false;
    Handler m_handler;
};
