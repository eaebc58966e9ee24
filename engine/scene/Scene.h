// The root of what the director shows: a node the size of the window that ignores its anchor for
// positioning. Every game screen is one layer in a new scene.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class Scene : public Node {
public:
    // Autoreleased.
    static Scene* create();
    // Content size = the director's window size (design points).
    bool init() override;

protected:
    Scene() = default;
};

} // namespace eng
