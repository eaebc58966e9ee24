// QZForParent: the parents' gate. A dialog shows a number N (2-4) as a small sum ("2 + 1", so that a
// child who reads digits does not pass by tapping the digit she sees) and a bird; the bird must be tapped
// exactly N times, each tap within 2 s of the last. Then, 1.5 s after the last tap, the pass callback
// runs with the tag and text given to show(). One tap too many, a pause or the close button closes the
// gate without passing. Everything in the game that leaves it (web pages, e-mail, store, sharing) opens
// this gate first and acts only in its pass callback.
//
// Content: "forParent/dialog.plist" (sub-sprites "num", "btnClose" index 1, "bird" index 2), the sums
// "forParent/sum1_1.png".."sum3_1.png" shown on "num" (the bare numbers "forParent/002.png".."004.png"
// when a sum is missing) and the bird frames "forParent/bird1.png".."bird4.png". The driver's `state`
// names the open gate's sum as "parentGateSum".
// At most one gate is open at a time. Main thread only.
#pragma once

#include "engine/scene/Layer.h"

#include <functional>
#include <string>
#include <type_traits>

class KXSpritePList;
class KXSpriteAni;
class QZModalDialog;

class QZForParent : public eng::Layer {
public:
    using PassHandler = std::function<void(int tag, const char* text)>;
    static constexpr int CLOSE_TAG = 1, BIRD_TAG = 2;
    static constexpr int DEFAULT_PRIORITY = -200000;

    // -1 before the first gate, 1 while one is open, 0 after it closed.
    static int s_isShowing;
    // The open gate, or null.
    static QZForParent* s_open;

    // Opens a gate on `parent` at z unless one is open; `selector(tag, text)` runs on `target` when the
    // gate is passed. A priority of 0 means -200000. The gate (or null) is returned.
    template <class T>
    static QZForParent* show(eng::Node* parent, int z, std::type_identity_t<T>* target,
                             void (T::*selector)(int, const char*), int tag, const char* text,
                             int priority = 0) {
        PassHandler handler;
        if (target && selector)
            handler = [target, selector](int t, const char* s) { (target->*selector)(t, s); };
        return showWithHandler(parent, z, std::move(handler), tag, text, priority);
    }
    static QZForParent* showWithHandler(eng::Node* parent, int z, PassHandler handler, int tag,
                                        const char* text, int priority = 0);

    void closeMe();
    void passedAndCloseMe();
    // Runs once when this gate closes without being passed (its close button, a wrong count, a pause);
    // not when it is passed or merely leaves the stage with its scene.
    void setOnClosedUnpassed(std::function<void()> handler) { m_closedHandler = std::move(handler); }
    void onButtonClick(eng::Node* node, void* data);

    int requiredTaps() const { return m_required; }
    // The sum shown for requiredTaps(), "2 + 1".
    const std::string& sum() const { return m_sum; }
    int taps() const { return m_taps; }
    bool isClosed() const { return m_closed; }
    QZModalDialog* dialog() const { return m_dialog; }
    KXSpritePList* picture() const { return m_picture; }
    // Makes the next gates ask for `taps` taps (2..4), or draw again with 0 (tests).
    static void setRequiredTapsForTests(int taps);

    void onExit() override;
    ~QZForParent() override;

private:
    QZForParent() = default;
    bool initGate(PassHandler handler, int tag, const char* text, int priority);
    void cancelPending();
    // Gives up s_isShowing and s_open when this gate holds them.
    void letGo();

    QZModalDialog* m_dialog = nullptr;  // a child
    KXSpritePList* m_picture = nullptr; // inside the dialog
    KXSpriteAni* m_bird = nullptr;      // inside the picture
    PassHandler m_handler;
    std::function<void()> m_closedHandler;
    int m_tag = 0;
    std::string m_text;
    int m_required = 2;
    std::string m_sum;
    int m_taps = 0;
    unsigned m_birdSound = 0xFFFFFFFFu;
    bool m_closed = false;
    bool m_open = false; // this gate holds s_isShowing
};
