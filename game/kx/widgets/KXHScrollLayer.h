// KXHScrollLayer: a scroll list that moves horizontally; page 0 is at the left.
#pragma once

#include "kx/widgets/KXScrollLayer.h"

class KXHScrollLayer : public KXScrollLayer {
public:
    // Autoreleased and empty; fill it with initWithItems or initWithSubNodes.
    static KXHScrollLayer* create();
    bool isHScrollbox() const override { return true; }

protected:
    KXHScrollLayer() = default;
};
