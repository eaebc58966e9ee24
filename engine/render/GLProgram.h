// Shader programs: the engine's standard ones and programs game code builds from a fragment shader.
//
// Every program binds the attributes a_position (0, vec4 from 3 floats), a_color (1, normalised
// bytes) and a_texCoord (2). The standard vertex shader passes v_fragmentColor and v_texCoord to the
// fragment shader and transforms by the built-in uniform u_MVPMatrix (vertices arrive in render-target
// units, so it is the target's projection). Samplers: u_texture on unit 0, u_texture1 on unit 1.
// Sources are GLSL ES 1.00 (#version 100); fragment shaders declare their precision.
#pragma once

#include "engine/base/Ref.h"
#include "engine/render/RenderCommand.h"

#include <string>
#include <unordered_map>

namespace eng {

class GLProgram : public Ref {
public:
    static constexpr const char* ATTRIBUTE_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_COLOR = "a_color";
    static constexpr const char* ATTRIBUTE_TEXCOORD = "a_texCoord";
    static constexpr const char* UNIFORM_MVP = "u_MVPMatrix";
    static constexpr const char* UNIFORM_SAMPLER = "u_texture";
    static constexpr const char* UNIFORM_SAMPLER1 = "u_texture1";

    // The standard vertex shader source game fragment shaders are paired with.
    static const char* standardVertexSource();

    // Autoreleased; null (with a log line giving the compiler's message) when it does not build.
    static GLProgram* create(const std::string& vertexSource, const std::string& fragmentSource);
    // The standard vertex shader plus `fragmentSource`.
    static GLProgram* createWithFragment(const std::string& fragmentSource);

    ~GLProgram() override;

    // GL name; 0 when there is no GL context (drawing with it then does nothing).
    unsigned name() const { return m_name; }
    // -1 when the program has no such active uniform.
    int uniformLocation(const std::string& name);

    // Uniform values are captured by each draw recorded afterwards, so a value set between two draws
    // affects only the later one. Unknown names are ignored.
    void setUniform(const std::string& name, int value);
    void setUniform(const std::string& name, float value);
    void setUniform(const std::string& name, float x, float y);
    void setUniform(const std::string& name, float x, float y, float z);
    void setUniform(const std::string& name, float x, float y, float z, float w);
    void setUniformMatrix(const std::string& name, const float columnMajor4x4[16]);

    int mvpLocation() const { return m_mvp; }
    int samplerLocation(int unit) const { return unit == 0 ? m_sampler0 : m_sampler1; }
    // The values set so far (null when none); shared by the draws that recorded them.
    const UniformSnapshot& uniformSnapshot();

protected:
    GLProgram() = default;
    bool initWithSources(const std::string& vertexSource, const std::string& fragmentSource);

private:
    void store(const std::string& name, UniformValue value);

    unsigned m_name = 0;
    int m_mvp = -1, m_sampler0 = -1, m_sampler1 = -1;
    std::unordered_map<std::string, int> m_locations;
    std::vector<UniformValue> m_values;
    UniformSnapshot m_snapshot;
    bool m_snapshotStale = false;
};

// The engine's standard programs, built on first use for the current GL context.
class ShaderCache {
public:
    enum class Standard {
        PositionTextureColor,          // sprites, labels, particles, render-texture sprites
        PositionColor,                 // colour and gradient layers
        PositionTextureColorAlphaTest, // discards texels with alpha <= uniform u_alphaValue (default 0)
        PositionTextureA8Color,        // alpha-only textures (glyph atlases): colour × texture alpha
    };

    static ShaderCache& instance();
    // Without GL, a program whose name is 0; null only when the driver rejects the engine's sources.
    GLProgram* program(Standard which);
    // A program game code builds from its own sources, built once per GL context and shared under `key`
    // (sources are compared: a key reused with other sources builds and keeps the new program). Null
    // (logged once) when the sources do not build; without GL, a program whose name is 0. Uniform values
    // are captured per draw, so sprites sharing a program may set their own before each draw.
    GLProgram* program(const std::string& key, const std::string& vertexSource,
                       const std::string& fragmentSource);
    // Drops every cached program (a new GL context was created).
    void purge();

private:
    void checkGeneration();

    struct Custom {
        std::string vertexSource, fragmentSource;
        RefPtr<GLProgram> program;
    };
    RefPtr<GLProgram> m_programs[4];
    std::unordered_map<std::string, Custom> m_custom;
    int m_generation = -1;
};

} // namespace eng
