// Collects the draw commands of a frame and hands them to the GL backend.
#pragma once

namespace eng {

class Renderer {
public:
    // The renderer node visits draw into (main thread).
    static Renderer& current();

    // Called by the director around the visit of the running scene.
    void beginFrame();
    void endFrame();
};

} // namespace eng
