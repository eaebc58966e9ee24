// KXTrackBar: the row of page dots under a picker; the current page's dot is replaced by a highlighted
// one. Positioned by its centre (anchor (0.5, 0.5)). Dots are KXSprites tagged with their index; the
// highlighted dot is tagged -1 and drawn above them.
#pragma once

#include "kx/KXLayer.h"

#include <string>

class KXSprite;

class KXTrackBar : public KXLayer {
public:
    // Autoreleased; no dots until a picture and a count are given.
    static KXTrackBar* create();
    bool init() override;

    // Rebuilds the dots. `spacing` in design points between dots.
    void setSpriteFile(const std::string& normal, const std::string& selected, float scale, float spacing);
    // n > 0: rebuilds with n dots and selects dot 1.
    void setCount(int n);
    int getCount() const { return m_count; }
    // Ignored outside 0 .. count - 1.
    void setSelectIndex(int index);
    int getSelectedIndex() const { return m_selectedIndex; }
    KXTrackBar* clone(bool all, bool cloneSprites) override;

protected:
    KXTrackBar() = default;

private:
    void recreateSprites();

    int m_selectedIndex = -1;
    int m_count = 0;
    std::string m_normalFile, m_selectedFile;
    float m_scale = 1;
    float m_spacing = 0;
    KXSprite* m_selectedSprite = nullptr; // a child
};
