// PickerDemo: a built-in test scene for the item pickers. A snowy backdrop, a horizontal list of
// twelve generated thumbnails (lazily loaded, paged, with a page-dot bar) and a line that reports the
// thumbnail picked last. Used by the screenshot test and by hand when working on the widgets; it needs
// no content files (its pictures are drawn into the texture cache when the scene is made).
#pragma once

#include "kx/KXLayer.h"

namespace eng {
class Label;
class Scene;
} // namespace eng

class KXHScrollLayer;

class PickerDemo : public KXLayer {
public:
    static constexpr int THUMBNAIL_COUNT = 12;
    static constexpr float CELL = 180; // design points per thumbnail cell

    // The demo wrapped in a new autoreleased scene.
    static eng::Scene* scene();
    static PickerDemo* create();
    bool init() override;

    // The tag of the thumbnail picked last, or -1.
    int getLastPicked() const { return m_lastPicked; }
    KXHScrollLayer* getList() const { return m_list; }
    // Where thumbnail `index` is drawn while its page is shown, in design points.
    eng::Vec2 thumbnailCentre(int index) const;

    void onThumbnailClick(eng::Node* node, void* touch);

protected:
    PickerDemo() = default;

private:
    KXHScrollLayer* m_list = nullptr; // a child
    eng::Label* m_report = nullptr;   // a child; null without fonts
    int m_lastPicked = -1;
};
