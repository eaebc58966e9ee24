// The draw commands a frame's visit produces and the GL backend consumes.
//
// A command list holds one vertex array and one index array for everything recorded since the last
// submit; each command draws a range of them with one texture set, program, blend state, scissor and
// render target. Commands run strictly in recording order (painter's order is never changed).
#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/RenderTypes.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

// A uniform value captured when a command was recorded (the program may be changed afterwards).
struct UniformValue {
    enum class Type : uint8_t { Int, Float, Vec2, Vec3, Vec4, Mat4 };
    int location = -1;
    Type type = Type::Float;
    int i = 0;
    std::array<float, 16> f{};
    bool operator==(const UniformValue&) const = default;
};
using UniformSnapshot = std::shared_ptr<const std::vector<UniformValue>>;

struct DrawCommand {
    enum class Kind : uint8_t {
        Triangles, // indexed triangles from the list's arrays
        Clear,     // clears the target's colour (and depth/stencil) inside the scissor, if any
        Callback,  // runs `callback` with GL state flushed (engine-internal extensions)
    };
    Kind kind = Kind::Triangles;

    // Program state (GL names and locations; see GLProgram).
    unsigned program = 0;
    int mvpLocation = -1;
    std::array<int, 2> samplerLocations{-1, -1};
    UniformSnapshot uniforms;

    std::array<unsigned, 2> textures{0, 0}; // units 0 and 1; 0 = none
    BlendFunc blend = BlendFunc::premultiplied();
    uint32_t blendEquation = blend::FUNC_ADD;
    bool scissorEnabled = false;
    PixelRect scissor;   // framebuffer pixels
    uint32_t target = 0; // index into CommandList::targets

    uint32_t firstVertex = 0, vertexCount = 0; // indices are relative to firstVertex
    uint32_t firstIndex = 0, indexCount = 0;

    Color4F clearColor{0, 0, 0, 0};
    bool clearDepthStencil = false;
    std::function<void()> callback;
};

struct CommandList {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand> commands;
    std::vector<RenderTarget> targets;

    void clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
        targets.clear();
    }
};

} // namespace eng
