// Colour and opacity of a drawable node. Neither cascades to children: a group fade is done by
// passing the value to each child. Fade and tint actions act only on nodes that implement this.
#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>

namespace eng {

class RGBAProtocol {
public:
    virtual ~RGBAProtocol() = default;
    virtual void setColor(const Color3B& color) = 0;
    virtual const Color3B& getColor() const = 0;
    // 0 (transparent) to 255 (opaque).
    virtual void setOpacity(uint8_t opacity) = 0;
    virtual uint8_t getOpacity() const = 0;
};

} // namespace eng
