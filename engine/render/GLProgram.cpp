#include "engine/render/GLProgram.h"

#include "engine/base/Log.h"
#include "engine/render/gl/GLDevice.h"

#include <cstring>

namespace eng {

namespace {

const char* const VERTEX_PTC = R"(#version 100
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const FRAGMENT_PTC = R"(#version 100
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

const char* const FRAGMENT_PTC_ALPHA_TEST = R"(#version 100
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaValue;
void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    if (texel.a <= u_alphaValue) discard;
    gl_FragColor = v_fragmentColor * texel;
}
)";

const char* const FRAGMENT_PTC_A8 = R"(#version 100
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord).a;
}
)";

const char* const VERTEX_PC = R"(#version 100
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

const char* const FRAGMENT_PC = R"(#version 100
precision mediump float;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";

} // namespace

const char* GLProgram::standardVertexSource() {
    return VERTEX_PTC;
}

GLProgram* GLProgram::create(const std::string& vertexSource, const std::string& fragmentSource) {
    auto* p = new GLProgram;
    return finishCreate(p, p->initWithSources(vertexSource, fragmentSource));
}

GLProgram* GLProgram::createWithFragment(const std::string& fragmentSource) {
    return create(VERTEX_PTC, fragmentSource);
}

GLProgram::~GLProgram() {
    gl::deleteProgram(m_name);
}

bool GLProgram::initWithSources(const std::string& vertexSource, const std::string& fragmentSource) {
    if (!gl::available()) return true; // no context: a program that draws nothing
    std::string error;
    m_name = gl::createProgram(vertexSource, fragmentSource, &error);
    if (!m_name) {
        ENG_LOG_ERROR("render", "shader program does not build: %s", error.c_str());
        return false;
    }
    m_mvp = uniformLocation(UNIFORM_MVP);
    m_sampler0 = uniformLocation(UNIFORM_SAMPLER);
    m_sampler1 = uniformLocation(UNIFORM_SAMPLER1);
    return true;
}

int GLProgram::uniformLocation(const std::string& name) {
    auto it = m_locations.find(name);
    if (it != m_locations.end()) return it->second;
    int loc = gl::uniformLocation(m_name, name.c_str());
    m_locations.emplace(name, loc);
    return loc;
}

void GLProgram::store(const std::string& name, UniformValue value) {
    value.location = uniformLocation(name);
    if (value.location < 0) return;
    for (UniformValue& v : m_values)
        if (v.location == value.location) {
            if (v == value) return;
            v = value;
            m_snapshotStale = true;
            return;
        }
    m_values.push_back(value);
    m_snapshotStale = true;
}

void GLProgram::setUniform(const std::string& name, int value) {
    UniformValue v;
    v.type = UniformValue::Type::Int;
    v.i = value;
    store(name, v);
}

void GLProgram::setUniform(const std::string& name, float value) {
    UniformValue v;
    v.type = UniformValue::Type::Float;
    v.f[0] = value;
    store(name, v);
}

void GLProgram::setUniform(const std::string& name, float x, float y) {
    UniformValue v;
    v.type = UniformValue::Type::Vec2;
    v.f[0] = x;
    v.f[1] = y;
    store(name, v);
}

void GLProgram::setUniform(const std::string& name, float x, float y, float z) {
    UniformValue v;
    v.type = UniformValue::Type::Vec3;
    v.f[0] = x;
    v.f[1] = y;
    v.f[2] = z;
    store(name, v);
}

void GLProgram::setUniform(const std::string& name, float x, float y, float z, float w) {
    UniformValue v;
    v.type = UniformValue::Type::Vec4;
    v.f = {x, y, z, w};
    store(name, v);
}

void GLProgram::setUniformMatrix(const std::string& name, const float columnMajor4x4[16]) {
    UniformValue v;
    v.type = UniformValue::Type::Mat4;
    std::memcpy(v.f.data(), columnMajor4x4, sizeof(float) * 16);
    store(name, v);
}

const UniformSnapshot& GLProgram::uniformSnapshot() {
    if (m_snapshotStale) {
        m_snapshot = std::make_shared<const std::vector<UniformValue>>(m_values);
        m_snapshotStale = false;
    }
    return m_snapshot;
}

ShaderCache& ShaderCache::instance() {
    static ShaderCache cache;
    return cache;
}

void ShaderCache::purge() {
    for (auto& p : m_programs)
        p.reset();
    m_custom.clear();
}

void ShaderCache::checkGeneration() {
    int generation = gl::deviceGeneration();
    if (generation != m_generation) {
        purge();
        m_generation = generation;
    }
}

GLProgram* ShaderCache::program(const std::string& key, const std::string& vertexSource,
                                const std::string& fragmentSource) {
    checkGeneration();
    auto it = m_custom.find(key);
    if (it != m_custom.end() && it->second.vertexSource == vertexSource &&
        it->second.fragmentSource == fragmentSource)
        return it->second.program.get();
    // A failure is kept too, so sources that do not build are compiled (and logged) once.
    GLProgram* p = GLProgram::create(vertexSource, fragmentSource);
    Custom& entry = m_custom[key];
    entry.vertexSource = vertexSource;
    entry.fragmentSource = fragmentSource;
    entry.program.reset(p);
    return p;
}

GLProgram* ShaderCache::program(Standard which) {
    checkGeneration();
    auto index = static_cast<size_t>(which);
    if (!m_programs[index]) {
        const char* vs = VERTEX_PTC;
        const char* fs = FRAGMENT_PTC;
        switch (which) {
        case Standard::PositionTextureColor:
            break;
        case Standard::PositionColor:
            vs = VERTEX_PC;
            fs = FRAGMENT_PC;
            break;
        case Standard::PositionTextureColorAlphaTest:
            fs = FRAGMENT_PTC_ALPHA_TEST;
            break;
        case Standard::PositionTextureA8Color:
            fs = FRAGMENT_PTC_A8;
            break;
        }
        GLProgram* p = GLProgram::create(vs, fs);
        // The standard sources are ours; a failure here means a broken driver (already logged).
        if (!p) return nullptr;
        m_programs[index].reset(p);
    }
    return m_programs[index].get();
}

} // namespace eng
