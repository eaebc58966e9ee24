// QZModalDialog: shows any interactive node (usually a layout layer) as a modal dialog: a fading black
// mask over the whole window, the content animated in and out, and every touch that the content does
// not take kept from the scene behind it; a tap outside the content can be reported.
//
// The dialog layer asks for touches at priority -99999, before everything else. It lets a touch through
// only when an enabled, visible, clickable node of the content is under it (so the dialog's own buttons
// work); a touch anywhere else, also on the content's plain background, is claimed and goes no further.
// Main thread only.
#pragma once

#include "kx/KXLayer.h"

#include <functional>

namespace eng {
class LayerColor;
}

class QZModalDialog : public KXLayer {
public:
    static constexpr int DIALOG_PRIORITY = -99999;
    static constexpr int CONTENT_PRIORITY = -127;
    static constexpr uint8_t MASK_OPACITY = 150;
    enum AnimationType { kPopBounce = 1, kZoomBack = 2 };

    // Autoreleased, hidden; `content` becomes its child above the mask and stays disabled until shown.
    static QZModalDialog* create(KXBase* content);

    // 1: pop with a bounce; 2: zoom in with an overshoot. Nothing while the dialog is visible.
    void show(int type);
    // Closes with the last show's animation: hidden after 0.6 s, with `remove` removed after 0.7 s.
    // Nothing while already closing or closed.
    void close(bool remove);
    // From show until close starts.
    bool isShowing() const;
    int getAnimationType() const { return m_animationType; }
    KXBase* getContent() const { return m_content; }
    eng::LayerColor* getMask() const { return m_mask; }

    // A tap outside the content; data = the touch.
    template <class T>
    void setOnClickOutside(std::type_identity_t<T>* target, KXBase::NodeDataSelector<T> sel) {
        setOnClick<T>(target, sel);
    }

    void doShowAnimation(int type);
    void doCloseAnimation(int type);
    void stopFadeTimer();

    // Runs when the dialog leaves the stage (closed with removal, or its scene went away).
    void setOnExit(std::function<void()> hook) { m_onExit = std::move(hook); }
    void onExit() override;

    bool containsTouchLocation(eng::Touch* touch) override;
    // Reports only taps that began outside the content.
    void doEventClick(eng::Touch* touch) override;

private:
    QZModalDialog() = default;
    bool initWithContent(KXBase* content);
    void fadeMask(bool in);
    // True when an interactive node of the content would take `touch`.
    bool contentWants(eng::Touch* touch) const;

    KXBase* m_content = nullptr;       // a child
    eng::LayerColor* m_mask = nullptr; // a child
    int m_animationType = 0;
    std::function<void()> m_onExit;
    bool m_touchInContent = false; // the claimed touch began on the content's background
};
