// KXVScrollLayer: a scroll list that moves vertically; page 0 is at the top.
#pragma once

#include "kx/widgets/KXScrollLayer.h"

class KXVScrollLayer : public KXScrollLayer {
public:
    // Autoreleased and empty; fill it with initWithItems or initWithSubNodes.
    static KXVScrollLayer* create();
    bool isHScrollbox() const override { return false; }
    bool getPageItems(float page, int& first, int& last, float& offset) const override;

protected:
    KXVScrollLayer() = default;
};
