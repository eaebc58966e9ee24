// The GL device: every GL operation the engine needs, on the context that is current.
//
// Everything outside engine/render/gl talks to GL through these functions. When no context exists
// (logic-only tests, a host that failed to open a window) they do nothing and return 0 names, so
// the scene graph, textures' bookkeeping and the renderer still work without drawing anything.
#pragma once

#include "engine/render/RenderCommand.h"
#include "engine/render/RenderTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng::gl {

struct Caps {
    bool uintIndices = false;        // OES_element_index_uint
    bool packedDepthStencil = false; // OES_packed_depth_stencil
    bool rgba8Renderbuffer = false;  // OES_rgb8_rgba8
    bool npot = false;               // OES_texture_npot (full NPOT: mipmaps and REPEAT)
    int maxTextureSize = 0;
};

// Called by a context once it is current; queries capabilities and creates the stream buffers.
void initDevice();
// Releases the device's own GL objects; safe to call twice.
void shutdownDevice();
// A context is current and the device is initialised.
bool available();
// Increases with every initDevice, so caches of GL objects can tell a new context from the old one.
int deviceGeneration();
const Caps& caps();
// Replaces the detected capabilities (tests use it to run the fallback paths); only narrowing makes sense.
void overrideCaps(const Caps& caps);
bool hasExtension(const char* name);
std::string rendererName();
// Forgets the cached GL state (after anything outside the device touched GL).
void invalidateState();

// Textures. `rgba` is RGBA8888, tightly packed, `width * height` texels, first row at t = 0; it is
// converted to `format` before upload. Returns 0 without a context.
unsigned createTexture(int width, int height, PixelFormat format, const uint8_t* rgba,
                       const TexParams& params);
// Replaces a sub-rectangle (x, y in texels from the first row) of a texture made by createTexture.
void updateTexture(unsigned texture, int x, int y, int width, int height, PixelFormat format,
                   const uint8_t* rgba);
void setTexParams(unsigned texture, const TexParams& params);
// Deletion waits until the commands recorded so far have been submitted.
void deleteTexture(unsigned texture);

// Framebuffers for render textures: colour in `texture`, optional packed depth-stencil renderbuffer.
struct Framebuffer {
    unsigned framebuffer = 0;
    unsigned depthStencil = 0;
};
Framebuffer createFramebuffer(unsigned texture, int width, int height, bool depthStencil);
void deleteFramebuffer(const Framebuffer& framebuffer);
// Reads RGBA8888 pixels; the first row returned is the bottom one (GL order).
bool readPixels(unsigned framebuffer, const PixelRect& rect, uint8_t* out);

// Programs: attributes a_position 0, a_color 1, a_texCoord 2 are bound before linking.
// Returns 0 and fills `error` when compiling or linking fails.
unsigned createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                       std::string* error);
int uniformLocation(unsigned program, const char* name);
void deleteProgram(unsigned program);

// Runs the commands in order, then deletes the textures whose deletion was waiting.
void submit(const CommandList& list);
// GL state the last submit left: whether glFinish is needed is the caller's business.
void finish();

} // namespace eng::gl
