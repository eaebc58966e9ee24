// The fashion show's four backdrops, ShowScene001 .. ShowScene004: each loads its own layout
// ("Json/showScene00N.json"), centred in the window and scaled to its width, and sets its decorations
// moving: lights that fade in and out, ornaments that rock, a car that drives across, and a voice line for
// two of them. Low-performance devices get fewer animations. A missing layout or node leaves that part
// out. Depends on the node framework and the layouts. Main thread only.
#pragma once

#include "engine/scene/Layer.h"

class KXLayerJson;
namespace eng {
class Node;
}

// What the four backdrops share: the layout and the animation building blocks (all repeat forever).
class ShowBackdrop : public eng::Layer {
public:
    KXLayerJson* getLayout() const { return m_layout; }
    int getNumber() const { return m_number; }
    // The layout's node of that name, or null.
    eng::Node* node(const std::string& name) const;

protected:
    ShowBackdrop() = default;
    bool initBackdrop(int number);
    void onEnterTransitionDidFinish() override;

    // Wait d, show, fade in 0.3 s, wait f, fade out 0.3 s, hide, wait p.
    void lightAni(const std::string& name, float d, float f, float p);
    // Wait d, fade out over f, fade in over f, wait p.
    void flickerAni(const std::string& name, float d, float f, float p);
    // Rotate by a in t, by -2a in 2t, by a in t.
    void rockAni(const std::string& name, float a, float t);
    // Rotate to -20 (odd i) or 20 degrees in 1.4 s, the opposite in 2.8 s, 0 in 1.4 s.
    void swingAni(const std::string& name, int i);
    // Move to `target`'s position in `seconds`, then jump back to the start.
    void driveAni(const std::string& name, const std::string& target, float seconds);

    virtual void startAnimations() = 0;

private:
    KXLayerJson* m_layout = nullptr;
    int m_number = 0;
};

class ShowScene001 : public ShowBackdrop {
public:
    static ShowScene001* create();

protected:
    void startAnimations() override;
};

class ShowScene002 : public ShowBackdrop {
public:
    static ShowScene002* create();

protected:
    void startAnimations() override;
};

class ShowScene003 : public ShowBackdrop {
public:
    static ShowScene003* create();

protected:
    void startAnimations() override;
};

class ShowScene004 : public ShowBackdrop {
public:
    static ShowScene004* create();

protected:
    void startAnimations() override;
};

namespace showscene {
// Backdrop n (1..4; others give backdrop 1), autoreleased; null when it cannot be built.
ShowBackdrop* createBackdrop(int n);
} // namespace showscene
