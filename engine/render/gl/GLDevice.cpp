// GL device: capability queries, texture and framebuffer objects, program building and the command
// submission loop with a small state cache. Sections: [state] [textures] [framebuffers] [programs]
// [submit].
#include "engine/render/gl/GLDevice.h"

#include "engine/base/Log.h"
#include "engine/render/gl/GLCheck.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <cstring>

namespace eng::gl {

// [state] -----------------------------------------------------------------------------------------

namespace {

constexpr unsigned UNKNOWN = ~0u;

struct State {
    bool initialised = false;
    int generation = 0;
    Caps caps;
    std::string extensions;
    GLuint vertexBuffer = 0, indexBuffer = 0;
    std::vector<uint16_t> shortIndices;
    std::vector<uint32_t> absoluteIndices;
    uintptr_t attribBase = ~uintptr_t(0); // byte offset the vertex attribute pointers were set for
    std::vector<unsigned> pendingDeletes;

    // Cached GL state; UNKNOWN forces the next use to set it.
    unsigned program = UNKNOWN;
    unsigned textures[2] = {UNKNOWN, UNKNOWN};
    unsigned activeUnit = UNKNOWN;
    unsigned blendSrc = UNKNOWN, blendDst = UNKNOWN, blendEquation = UNKNOWN;
    int scissorEnabled = -1;
    PixelRect scissor{-1, -1, -1, -1};
    unsigned framebuffer = UNKNOWN;
    PixelRect viewport{-1, -1, -1, -1};
};

State& st() {
    static State s;
    return s;
}

void bindFramebuffer(unsigned fbo) {
    if (st().framebuffer == fbo) return;
    GL_CHECK(glBindFramebuffer(GL_FRAMEBUFFER, fbo));
    st().framebuffer = fbo;
}

void bindTexture(unsigned unit, unsigned texture) {
    State& s = st();
    if (s.activeUnit != unit) {
        GL_CHECK(glActiveTexture(GL_TEXTURE0 + unit));
        s.activeUnit = unit;
    }
    if (s.textures[unit] == texture) return;
    GL_CHECK(glBindTexture(GL_TEXTURE_2D, texture));
    s.textures[unit] = texture;
}

void applyTexParams(const TexParams& p) {
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(p.minFilter)));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(p.magFilter)));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(p.wrapS)));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(p.wrapT)));
}

} // namespace

void initDevice() {
    State& s = st();
    if (s.initialised) shutdownDevice();
    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    s.extensions = ext ? std::string(" ") + ext + " " : std::string();
    s.caps.uintIndices = hasExtension("GL_OES_element_index_uint");
    s.caps.packedDepthStencil = hasExtension("GL_OES_packed_depth_stencil");
    s.caps.rgba8Renderbuffer = hasExtension("GL_OES_rgb8_rgba8");
    s.caps.npot = hasExtension("GL_OES_texture_npot");
    GLint maxSize = 0;
    GL_CHECK(glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize));
    s.caps.maxTextureSize = maxSize;
    GL_CHECK(glGenBuffers(1, &s.vertexBuffer));
    GL_CHECK(glGenBuffers(1, &s.indexBuffer));
    s.initialised = true;
    ++s.generation;
    invalidateState();
}

void shutdownDevice() {
    State& s = st();
    if (!s.initialised) return;
    for (unsigned t : s.pendingDeletes)
        GL_CHECK(glDeleteTextures(1, &t));
    s.pendingDeletes.clear();
    GL_CHECK(glDeleteBuffers(1, &s.vertexBuffer));
    GL_CHECK(glDeleteBuffers(1, &s.indexBuffer));
    s.vertexBuffer = s.indexBuffer = 0;
    s.initialised = false;
}

bool available() {
    return st().initialised;
}

int deviceGeneration() {
    return st().generation;
}

const Caps& caps() {
    return st().caps;
}

void overrideCaps(const Caps& caps) {
    st().caps = caps;
}

bool hasExtension(const char* name) {
    return st().extensions.find(std::string(" ") + name + " ") != std::string::npos;
}

std::string rendererName() {
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(r ? r : "?") + " (" + (v ? v : "?") + ")";
}

void invalidateState() {
    State& s = st();
    s.program = UNKNOWN;
    s.textures[0] = s.textures[1] = UNKNOWN;
    s.activeUnit = UNKNOWN;
    s.blendSrc = s.blendDst = s.blendEquation = UNKNOWN;
    s.scissorEnabled = -1;
    s.scissor = {-1, -1, -1, -1};
    s.framebuffer = UNKNOWN;
    s.viewport = {-1, -1, -1, -1};
}

// [textures] --------------------------------------------------------------------------------------

namespace {

struct Upload {
    GLenum format = GL_RGBA, type = GL_UNSIGNED_BYTE;
    std::vector<uint8_t> converted; // empty when the RGBA data goes up as it is
};

Upload convert(PixelFormat format, const uint8_t* rgba, size_t texels) {
    Upload u;
    if (!rgba) {
        u.format = format == PixelFormat::RGB888 || format == PixelFormat::RGB565 ? GL_RGB
                   : format == PixelFormat::A8                                    ? GL_ALPHA
                                                                                  : GL_RGBA;
        u.type = format == PixelFormat::RGB565     ? GL_UNSIGNED_SHORT_5_6_5
                 : format == PixelFormat::RGBA4444 ? GL_UNSIGNED_SHORT_4_4_4_4
                                                   : GL_UNSIGNED_BYTE;
        return u;
    }
    switch (format) {
    case PixelFormat::RGBA8888:
        break;
    case PixelFormat::RGB888:
        u.format = GL_RGB;
        u.converted.resize(texels * 3);
        for (size_t i = 0; i < texels; ++i)
            std::memcpy(&u.converted[i * 3], rgba + i * 4, 3);
        break;
    case PixelFormat::RGB565: {
        u.format = GL_RGB;
        u.type = GL_UNSIGNED_SHORT_5_6_5;
        u.converted.resize(texels * 2);
        for (size_t i = 0; i < texels; ++i) {
            const uint8_t* p = rgba + i * 4;
            uint16_t v = static_cast<uint16_t>(((p[0] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[2] >> 3));
            std::memcpy(&u.converted[i * 2], &v, 2);
        }
        break;
    }
    case PixelFormat::RGBA4444: {
        u.type = GL_UNSIGNED_SHORT_4_4_4_4;
        u.converted.resize(texels * 2);
        for (size_t i = 0; i < texels; ++i) {
            const uint8_t* p = rgba + i * 4;
            uint16_t v = static_cast<uint16_t>(((p[0] >> 4) << 12) | ((p[1] >> 4) << 8) | ((p[2] >> 4) << 4) |
                                               (p[3] >> 4));
            std::memcpy(&u.converted[i * 2], &v, 2);
        }
        break;
    }
    case PixelFormat::A8:
        u.format = GL_ALPHA;
        u.converted.resize(texels);
        for (size_t i = 0; i < texels; ++i)
            u.converted[i] = rgba[i * 4 + 3];
        break;
    }
    return u;
}

} // namespace

unsigned createTexture(int width, int height, PixelFormat format, const uint8_t* rgba,
                       const TexParams& params) {
    if (!available() || width <= 0 || height <= 0) return 0;
    GLuint name = 0;
    GL_CHECK(glGenTextures(1, &name));
    bindTexture(0, name);
    applyTexParams(params);
    Upload u = convert(format, rgba, static_cast<size_t>(width) * height);
    // Rows of 3-byte and 1-byte texels are not 4-byte aligned.
    GL_CHECK(glPixelStorei(GL_UNPACK_ALIGNMENT, 1));
    const void* data = u.converted.empty() ? static_cast<const void*>(rgba) : u.converted.data();
    GL_CHECK(glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(u.format), width, height, 0, u.format, u.type,
                          data));
    return name;
}

void updateTexture(unsigned texture, int x, int y, int width, int height, PixelFormat format,
                   const uint8_t* rgba) {
    if (!available() || !texture || !rgba || width <= 0 || height <= 0) return;
    bindTexture(0, texture);
    Upload u = convert(format, rgba, static_cast<size_t>(width) * height);
    GL_CHECK(glPixelStorei(GL_UNPACK_ALIGNMENT, 1));
    const void* data = u.converted.empty() ? static_cast<const void*>(rgba) : u.converted.data();
    GL_CHECK(glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, u.format, u.type, data));
}

void setTexParams(unsigned texture, const TexParams& params) {
    if (!available() || !texture) return;
    bindTexture(0, texture);
    applyTexParams(params);
}

void deleteTexture(unsigned texture) {
    if (!available() || !texture) return;
    st().pendingDeletes.push_back(texture);
}

// [framebuffers] ----------------------------------------------------------------------------------

Framebuffer createFramebuffer(unsigned texture, int width, int height, bool depthStencil) {
    Framebuffer fb;
    if (!available() || !texture) return fb;
    GL_CHECK(glGenFramebuffers(1, &fb.framebuffer));
    bindFramebuffer(fb.framebuffer);
    GL_CHECK(glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0));
    if (depthStencil) {
        if (caps().packedDepthStencil) {
            GL_CHECK(glGenRenderbuffers(1, &fb.depthStencil));
            GL_CHECK(glBindRenderbuffer(GL_RENDERBUFFER, fb.depthStencil));
            GL_CHECK(glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height));
            GL_CHECK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                               fb.depthStencil));
            GL_CHECK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                               fb.depthStencil));
        } else {
            // Nothing draws with depth; a colour-only target is a safe fallback.
            ENG_LOG_WARN("gl", "no OES_packed_depth_stencil: render texture without depth-stencil");
        }
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        ENG_LOG_ERROR("gl", "render texture framebuffer %dx%d incomplete (0x%x)", width, height, status);
        deleteFramebuffer(fb);
        return {};
    }
    return fb;
}

void deleteFramebuffer(const Framebuffer& fb) {
    if (!available()) return;
    if (fb.framebuffer) {
        if (st().framebuffer == fb.framebuffer) st().framebuffer = UNKNOWN;
        GL_CHECK(glDeleteFramebuffers(1, &fb.framebuffer));
    }
    if (fb.depthStencil) GL_CHECK(glDeleteRenderbuffers(1, &fb.depthStencil));
}

bool readPixels(unsigned framebuffer, const PixelRect& rect, uint8_t* out) {
    if (!available() || !out || rect.width <= 0 || rect.height <= 0) return false;
    bindFramebuffer(framebuffer);
    GL_CHECK(glPixelStorei(GL_PACK_ALIGNMENT, 4));
    GL_CHECK(glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, out));
    return true;
}

// [programs] --------------------------------------------------------------------------------------

namespace {

GLuint compileShader(GLenum type, const std::string& source, std::string* error) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    GL_CHECK(glShaderSource(shader, 1, &text, nullptr));
    GL_CHECK(glCompileShader(shader));
    GLint ok = 0;
    GL_CHECK(glGetShaderiv(shader, GL_COMPILE_STATUS, &ok));
    if (ok) return shader;
    char log[1024] = {};
    GL_CHECK(glGetShaderInfoLog(shader, sizeof log, nullptr, log));
    if (error) *error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
    GL_CHECK(glDeleteShader(shader));
    return 0;
}

} // namespace

unsigned createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                       std::string* error) {
    if (!available()) {
        if (error) *error = "no GL context";
        return 0;
    }
    GLuint vs = compileShader(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return 0;
    GLuint fs = compileShader(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        GL_CHECK(glDeleteShader(vs));
        return 0;
    }
    GLuint program = glCreateProgram();
    GL_CHECK(glAttachShader(program, vs));
    GL_CHECK(glAttachShader(program, fs));
    GL_CHECK(glBindAttribLocation(program, 0, "a_position"));
    GL_CHECK(glBindAttribLocation(program, 1, "a_color"));
    GL_CHECK(glBindAttribLocation(program, 2, "a_texCoord"));
    GL_CHECK(glLinkProgram(program));
    GL_CHECK(glDeleteShader(vs));
    GL_CHECK(glDeleteShader(fs));
    GLint ok = 0;
    GL_CHECK(glGetProgramiv(program, GL_LINK_STATUS, &ok));
    if (!ok) {
        char log[1024] = {};
        GL_CHECK(glGetProgramInfoLog(program, sizeof log, nullptr, log));
        if (error) *error = std::string("link: ") + log;
        GL_CHECK(glDeleteProgram(program));
        return 0;
    }
    return program;
}

int uniformLocation(unsigned program, const char* name) {
    if (!available() || !program) return -1;
    return glGetUniformLocation(program, name);
}

void deleteProgram(unsigned program) {
    if (!available() || !program) return;
    if (st().program == program) st().program = UNKNOWN;
    GL_CHECK(glDeleteProgram(program));
}

// [submit] ----------------------------------------------------------------------------------------

namespace {

void applyTarget(const RenderTarget& t) {
    State& s = st();
    bindFramebuffer(t.framebuffer);
    if (!(s.viewport == t.viewport)) {
        GL_CHECK(glViewport(t.viewport.x, t.viewport.y, t.viewport.width, t.viewport.height));
        s.viewport = t.viewport;
    }
}

void applyScissor(const DrawCommand& c) {
    State& s = st();
    int enabled = c.scissorEnabled ? 1 : 0;
    if (s.scissorEnabled != enabled) {
        if (enabled)
            GL_CHECK(glEnable(GL_SCISSOR_TEST));
        else
            GL_CHECK(glDisable(GL_SCISSOR_TEST));
        s.scissorEnabled = enabled;
    }
    if (enabled && !(s.scissor == c.scissor)) {
        GL_CHECK(
            glScissor(c.scissor.x, c.scissor.y, std::max(0, c.scissor.width), std::max(0, c.scissor.height)));
        s.scissor = c.scissor;
    }
}

void applyBlend(const DrawCommand& c) {
    State& s = st();
    if (s.blendSrc == UNKNOWN) GL_CHECK(glEnable(GL_BLEND));
    if (s.blendSrc != c.blend.src || s.blendDst != c.blend.dst) {
        // Straight-alpha blending would store alpha² in the target's alpha; render textures hold
        // premultiplied pictures, so alpha accumulates as a + d·(1 − a) instead. Colours are unchanged,
        // and every other pair (masks, erasers) keeps plain GL semantics on all four channels.
        if (c.blend.src == GL_SRC_ALPHA && c.blend.dst == GL_ONE_MINUS_SRC_ALPHA)
            GL_CHECK(
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA));
        else
            GL_CHECK(glBlendFunc(c.blend.src, c.blend.dst));
        s.blendSrc = c.blend.src;
        s.blendDst = c.blend.dst;
    }
    if (s.blendEquation != c.blendEquation) {
        GL_CHECK(glBlendEquation(c.blendEquation));
        s.blendEquation = c.blendEquation;
    }
}

void applyUniforms(const std::vector<UniformValue>& values) {
    for (const UniformValue& u : values) {
        if (u.location < 0) continue;
        switch (u.type) {
        case UniformValue::Type::Int:
            GL_CHECK(glUniform1i(u.location, u.i));
            break;
        case UniformValue::Type::Float:
            GL_CHECK(glUniform1f(u.location, u.f[0]));
            break;
        case UniformValue::Type::Vec2:
            GL_CHECK(glUniform2f(u.location, u.f[0], u.f[1]));
            break;
        case UniformValue::Type::Vec3:
            GL_CHECK(glUniform3f(u.location, u.f[0], u.f[1], u.f[2]));
            break;
        case UniformValue::Type::Vec4:
            GL_CHECK(glUniform4f(u.location, u.f[0], u.f[1], u.f[2], u.f[3]));
            break;
        case UniformValue::Type::Mat4:
            GL_CHECK(glUniformMatrix4fv(u.location, 1, GL_FALSE, u.f.data()));
            break;
        }
    }
}

void drawTriangles(const CommandList& list, const DrawCommand& c, const Mat4*& lastProjection) {
    State& s = st();
    if (!c.program || c.indexCount == 0) return;
    const RenderTarget& target = list.targets[c.target];
    if (s.program != c.program) {
        GL_CHECK(glUseProgram(c.program));
        s.program = c.program;
        lastProjection = nullptr;
        for (int unit = 0; unit < 2; ++unit)
            if (c.samplerLocations[unit] >= 0) GL_CHECK(glUniform1i(c.samplerLocations[unit], unit));
    }
    if (c.mvpLocation >= 0 && (!lastProjection || !(*lastProjection == target.projection))) {
        GL_CHECK(glUniformMatrix4fv(c.mvpLocation, 1, GL_FALSE, target.projection.m.data()));
        lastProjection = &target.projection;
    }
    if (c.uniforms) applyUniforms(*c.uniforms);
    for (unsigned unit = 0; unit < 2; ++unit)
        if (c.textures[unit]) bindTexture(unit, c.textures[unit]);
    applyBlend(c);

    // With 32-bit indices (made absolute at submit) the attribute pointers are set once per submit;
    // 16-bit indices stay relative to the command's first vertex, so the pointers move to it.
    const uintptr_t base = caps().uintIndices ? 0 : static_cast<uintptr_t>(c.firstVertex) * sizeof(Vertex);
    if (s.attribBase != base) {
        GL_CHECK(glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                       reinterpret_cast<const void*>(base)));
        GL_CHECK(glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                                       reinterpret_cast<const void*>(base + offsetof(Vertex, r))));
        GL_CHECK(glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                       reinterpret_cast<const void*>(base + offsetof(Vertex, u))));
        s.attribBase = base;
    }
    if (caps().uintIndices)
        GL_CHECK(glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(uintptr_t(c.firstIndex) * 4)));
    else
        GL_CHECK(glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_SHORT,
                                reinterpret_cast<const void*>(uintptr_t(c.firstIndex) * 2)));
}

void clearTarget(const DrawCommand& c) {
    GL_CHECK(glClearColor(c.clearColor.r, c.clearColor.g, c.clearColor.b, c.clearColor.a));
    GLbitfield mask = GL_COLOR_BUFFER_BIT;
    if (c.clearDepthStencil) {
        GL_CHECK(glClearDepthf(1.0f));
        GL_CHECK(glClearStencil(0));
        mask |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    GL_CHECK(glClear(mask));
}

} // namespace

void submit(const CommandList& list) {
    State& s = st();
    if (!s.initialised) return;
    if (!list.commands.empty()) {
        GL_CHECK(glBindBuffer(GL_ARRAY_BUFFER, s.vertexBuffer));
        GL_CHECK(glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex)),
                              list.vertices.data(), GL_STREAM_DRAW));
        GL_CHECK(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indexBuffer));
        if (s.caps.uintIndices) {
            s.absoluteIndices.assign(list.indices.begin(), list.indices.end());
            for (const DrawCommand& c : list.commands) {
                if (c.kind != DrawCommand::Kind::Triangles) continue;
                uint32_t* idx = s.absoluteIndices.data() + c.firstIndex;
                for (uint32_t i = 0; i < c.indexCount; ++i)
                    idx[i] += c.firstVertex;
            }
            GL_CHECK(glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                                  static_cast<GLsizeiptr>(s.absoluteIndices.size() * sizeof(uint32_t)),
                                  s.absoluteIndices.data(), GL_STREAM_DRAW));
        } else {
            s.shortIndices.assign(list.indices.begin(), list.indices.end());
            GL_CHECK(glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                                  static_cast<GLsizeiptr>(s.shortIndices.size() * sizeof(uint16_t)),
                                  s.shortIndices.data(), GL_STREAM_DRAW));
        }
        for (GLuint a = 0; a < 3; ++a)
            GL_CHECK(glEnableVertexAttribArray(a));
        s.attribBase = ~uintptr_t(0); // the buffer was just re-specified

        const Mat4* lastProjection = nullptr;
        for (const DrawCommand& c : list.commands) {
            applyTarget(list.targets[c.target]);
            applyScissor(c);
            switch (c.kind) {
            case DrawCommand::Kind::Triangles:
                drawTriangles(list, c, lastProjection);
                break;
            case DrawCommand::Kind::Clear:
                clearTarget(c);
                break;
            case DrawCommand::Kind::Callback:
                if (c.callback) c.callback();
                invalidateState();
                s.attribBase = ~uintptr_t(0);
                lastProjection = nullptr;
                GL_CHECK(glBindBuffer(GL_ARRAY_BUFFER, s.vertexBuffer));
                GL_CHECK(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indexBuffer));
                break;
            }
        }
    }
    for (unsigned t : s.pendingDeletes) {
        for (unsigned& bound : s.textures)
            if (bound == t) bound = UNKNOWN;
        GL_CHECK(glDeleteTextures(1, &t));
    }
    s.pendingDeletes.clear();
#ifndef FROSTELLA_DEBUG
    checkPending("submitting draw commands");
#endif
}

void finish() {
    if (available()) GL_CHECK(glFinish());
}

} // namespace eng::gl
