// Sections: [programs] [sprite] [classes].
#include "kx/paint/KXSpriteShader.h"

#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"

#include <string>
#include <typeinfo>

// [programs] --------------------------------------------------------------------------------------------

namespace {

// RGB <-> HSL (hue, saturation, lightness in 0..1), shared by the four HSL programs and the mask-colour one.
const char* const HSL_FUNCTIONS = R"(
vec3 rgbToHsl(vec3 c) {
    float hi = max(max(c.r, c.g), c.b);
    float lo = min(min(c.r, c.g), c.b);
    float delta = hi - lo;
    float l = (hi + lo) * 0.5;
    if (delta <= 0.0) return vec3(0.0, 0.0, l);
    float s = l < 0.5 ? delta / (hi + lo) : delta / (2.0 - hi - lo);
    vec3 d = ((vec3(hi) - c) / 6.0 + delta / 2.0) / delta;
    float h;
    if (c.r == hi) h = d.b - d.g;
    else if (c.g == hi) h = 1.0 / 3.0 + d.r - d.b;
    else h = 2.0 / 3.0 + d.g - d.r;
    if (h < 0.0) h += 1.0;
    if (h > 1.0) h -= 1.0;
    return vec3(h, s, l);
}

float hueToRgb(float v1, float v2, float h) {
    if (h < 0.0) h += 1.0;
    if (h > 1.0) h -= 1.0;
    if (6.0 * h < 1.0) return v1 + (v2 - v1) * 6.0 * h;
    if (2.0 * h < 1.0) return v2;
    if (3.0 * h < 2.0) return v1 + (v2 - v1) * (2.0 / 3.0 - h) * 6.0;
    return v1;
}

vec3 hslToRgb(vec3 hsl) {
    if (hsl.y <= 0.0) return vec3(hsl.z);
    float v2 = hsl.z < 0.5 ? hsl.z * (1.0 + hsl.y) : (hsl.z + hsl.y) - hsl.y * hsl.z;
    float v1 = 2.0 * hsl.z - v2;
    return vec3(hueToRgb(v1, v2, hsl.x + 1.0 / 3.0), hueToRgb(v1, v2, hsl.x), hueToRgb(v1, v2, hsl.x - 1.0 / 3.0));
}
)";

// GLSL requires #version before anything else in the text, so the raw string starts with it
// directly and this header goes first in each program built from it. The hue arithmetic reaches
// values such as 6.0 * h, beyond the -2..2 that lowp guarantees, hence mediump.
const char* const HEADER_HSL = R"(#version 100
precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_mask;
)";

// Used by the programs that need only products and complements of channel values. Those stay
// within 0..1, which lowp can hold.
const char* const HEADER_LOW = R"(#version 100
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_mask;
)";

// The four mask-texture HSL programs differ only in which of t's and m's components they keep.
std::string hslProgram(const char* combine) {
    // combine is a GLSL expression spliced in as the argument of hslToRgb; it may use th and mh,
    // the HSL forms of the two texels. The functions come before main because GLSL needs them
    // declared before use. The transparency test returns before any conversion, so the colour
    // stored in a fully transparent texel never influences the result.
    return std::string(HEADER_HSL) + HSL_FUNCTIONS + R"(
void main() {
    vec4 t = texture2D(u_texture, v_texCoord);
    vec4 m = texture2D(u_mask, v_texCoord);
    if (t.a <= 0.0 || m.a <= 0.0) {
        gl_FragColor = v_fragmentColor * t;
        return;
    }
    vec3 th = rgbToHsl(t.rgb);
    vec3 mh = rgbToHsl(m.rgb);
    gl_FragColor = v_fragmentColor * vec4(hslToRgb()" +
           combine + R"(), t.a);
}
)";
}

// The function-local static builds the text on first use and keeps it until exit, so the c_str()
// pointer handed out by getShader_frag stays valid. A red texel (0, 1, 0.5) under a blue mask
// (2/3, 1, 0.5) turns blue. A grey mask has hue 0 in rgbToHsl, so it turns coloured texels red.
const std::string& hueSource() {
    static const std::string s = hslProgram("vec3(mh.x, th.y, th.z)");
    return s;
}
// A grey mask has saturation 0 and so reduces the sprite to grey at its own lightness. A grey
// texel has hue 0, so a saturated mask tints it red whatever the mask's own hue.
const std::string& saturationSource() {
    static const std::string s = hslProgram("vec3(th.x, mh.y, th.z)");
    return s;
}
// Since lightness stays with the sprite, black and white texels remain black and white under any
// mask colour: hslToRgb returns equal channels at lightness 0 and 1.
const std::string& colorSource() {
    static const std::string s = hslProgram("vec3(mh.x, mh.y, th.z)");
    return s;
}
// A pure red texel under a grey mask of 0.25 becomes (0.5, 0, 0): v2 = 0.25 * (1 + 1) = 0.5 and v1
// = 0.
const std::string& luminositySource() {
    static const std::string s = hslProgram("vec3(th.x, th.y, mh.z)");
    return s;
}

// Two inputs of 0.5 give 0.25, so the result is never brighter than either one. Alpha takes part
// as well: a half-transparent mask halves the sprite's opacity.
const std::string& screenSource() {
    static const std::string s = std::string(HEADER_LOW) + R"(
void main() {
    vec4 t = texture2D(u_texture, v_texCoord);
    vec4 m = texture2D(u_mask, v_texCoord);
    gl_FragColor = v_fragmentColor * (t * m);
}
)";
    return s;
}

// Two inputs of 0.5 give 1 - 0.5 * 0.5 = 0.75. A black mask leaves the sprite's colour as it is
// and a white one makes it white; the mask's alpha is ignored.
const std::string& multiplySource() {
    static const std::string s = std::string(HEADER_LOW) + R"(
void main() {
    vec4 t = texture2D(u_texture, v_texCoord);
    vec4 m = texture2D(u_mask, v_texCoord);
    gl_FragColor = v_fragmentColor * vec4(vec3(1.0) - (vec3(1.0) - t.rgb) * (vec3(1.0) - m.rgb), t.a);
}
)";
    return s;
}

// Both branches yield m at t = 0.5, so there is no jump at the threshold. A mask of 0.5 leaves t
// unchanged: 0.25 gives 2 * 0.25 * 0.5 = 0.25, and 0.75 gives 1 - 2 * 0.25 * 0.5 = 0.75.
const std::string& overlaySource() {
    static const std::string s = std::string(HEADER_LOW) + R"(
float overlay(float t, float m) {
    return t < 0.5 ? 2.0 * t * m : 1.0 - 2.0 * (1.0 - t) * (1.0 - m);
}
void main() {
    vec4 t = texture2D(u_texture, v_texCoord);
    vec4 m = texture2D(u_mask, v_texCoord);
    gl_FragColor = v_fragmentColor * vec4(overlay(t.r, m.r), overlay(t.g, m.g), overlay(t.b, m.b), t.a);
}
)";
    return s;
}

// The extra uniforms follow the header so that its default float precision applies to them. A
// white mask colour has saturation 0 and lightness 1, so it draws the sprite in grey. Pure red has
// lightness 0.5 and halves the sprite's lightness, which a luminosity scale of 2 restores.
const std::string& colorHslSource() {
    static const std::string s = std::string(HEADER_HSL) + R"(uniform float s_scale;
uniform float l_scale;
uniform vec4 c_mask;
)" + HSL_FUNCTIONS + R"(
void main() {
    vec4 t = texture2D(u_texture, v_texCoord);
    vec3 th = rgbToHsl(t.rgb);
    vec3 ch = rgbToHsl(c_mask.rgb);
    gl_FragColor = v_fragmentColor * vec4(hslToRgb(vec3(ch.x, ch.y * th.y * s_scale, th.z * ch.z * l_scale)), t.a);
}
)";
    return s;
}

// Any kind other than the two subtracting ones falls back to addition.
uint32_t equationOf(int kind) {
    return kind == KXSpriteShader::EQUATION_SUBTRACT           ? eng::blend::FUNC_SUBTRACT
           : kind == KXSpriteShader::EQUATION_REVERSE_SUBTRACT ? eng::blend::FUNC_REVERSE_SUBTRACT
                                                               : eng::blend::FUNC_ADD;
}

} // namespace

// [sprite] ----------------------------------------------------------------------------------------------

KXSpriteShader::~KXSpriteShader() = default;

// The sprite is set up first; if that fails, && skips initShader and no program is requested.
bool KXSpriteShader::initWithTexture(eng::Texture2D* texture) {
    return eng::Sprite::initWithTexture(texture) && initShader();
}

// Forwards to the overload below, which does the shader setup, so initShader runs once.
bool KXSpriteShader::initWithTexture(eng::Texture2D* texture, const eng::Rect& rect) {
    return initWithTexture(texture, rect, false);
}

bool KXSpriteShader::initWithTexture(eng::Texture2D* texture, const eng::Rect& rect, bool rotated) {
    return eng::Sprite::initWithTexture(texture, rect, rotated) && initShader();
}

bool KXSpriteShader::initWithFile(const std::string& filename) {
    return eng::Sprite::initWithFile(filename) && initShader();
}

// Has to run from an init method, not the constructor: getShader_frag is pure virtual here, and
// typeid(*this) names the concrete class only once the object is fully constructed.
bool KXSpriteShader::initShader() {
    // The class name keys the shared program: every sprite of a class draws with the same text.
    const char* fragment = getShader_frag();
    // Because the key holds nothing but the class, getShader_frag must not return text that
    // depends on the state of one sprite.
    m_shader.reset(eng::ShaderCache::instance().program(std::string("KXSpriteShader.") + typeid(*this).name(),
                                                        eng::GLProgram::standardVertexSource(), fragment));
    // Returning here keeps the hook below from running without a program, so overrides of
    // onInitShaderEnded may use m_shader unchecked.
    if (!m_shader) return false;
    m_textureLocation = m_shader->uniformLocation("u_texture");
    m_maskLocation = m_shader->uniformLocation("u_mask");
    onInitShaderEnded();
    return true;
}

// Only the reference changes. draw chooses the sampler unit from it each time, so a mask can be
// swapped or removed between draws without touching the program.
void KXSpriteShader::setMaskTexture(eng::Texture2D* texture) {
    m_mask.reset(texture);
}

// Sets the uniforms, describes the draw in a DrawState, then writes one transformed quad into the
// renderer's storage. The uniforms are set on every draw because the program is shared and may
// still hold the values of another sprite of the class.
void KXSpriteShader::draw() {
    eng::Texture2D* texture = getTexture();
    const eng::Rect& rect = getTextureRect();
    // Also covers a sprite whose initialisation failed and left m_shader null.
    if (!texture || !m_shader || rect.size.width <= 0 || rect.size.height <= 0) return;
    // Samplers take texture unit numbers: 0 matches state.texture and 1 matches state.texture1
    // below.
    m_shader->setUniform("u_texture", 0);
    // Without a mask the sampler stays on unit 0 and reads the sprite's own texture.
    m_shader->setUniform("u_mask", m_mask ? 1 : 0);
    // Class uniforms go in before the quad is requested from the renderer.
    onDrawBindParameters();
    eng::DrawState state;
    state.texture = texture;
    state.texture1 = m_mask.get();
    state.program = m_shader.get();
    state.blend = getBlendFunc();
    state.blendEquation = equationOf(m_equation);
    const eng::AffineTransform& m = eng::MatrixStack::modelView().top();
    const eng::Vertex* quad = localQuad();
    eng::Vertex* out = eng::Renderer::current().allocateQuads(state, 1);
    for (int i = 0; i < 4; ++i) {
        // Copying the whole vertex carries its remaining fields over; only the position is then
        // replaced. With a = d = 2, b = c = 0 and a translation of (10, 5), the point (3, 4)
        // becomes (16, 13).
        out[i] = quad[i];
        out[i].x = m.a * quad[i].x + m.c * quad[i].y + m.tx;
        out[i].y = m.b * quad[i].x + m.d * quad[i].y + m.ty;
    }
}

// [classes] ---------------------------------------------------------------------------------------------

KXSpriteShaderHue* KXSpriteShaderHue::create(const std::string& f) {
    // finishWithFile runs initWithFile and passes the sprite and the outcome to eng::finishCreate.
    // The factories of the other shader classes follow the same pattern.
    return finishWithFile(new KXSpriteShaderHue, f);
}
KXSpriteShaderHue* KXSpriteShaderHue::createWithTexture(eng::Texture2D* t) {
    return finishWithTexture(new KXSpriteShaderHue, t);
}
const char* KXSpriteShaderHue::getShader_frag() const {
    return hueSource().c_str();
}

KXSpriteShaderSaturation* KXSpriteShaderSaturation::create(const std::string& f) {
    return finishWithFile(new KXSpriteShaderSaturation, f);
}
KXSpriteShaderSaturation* KXSpriteShaderSaturation::createWithTexture(eng::Texture2D* t) {
    return finishWithTexture(new KXSpriteShaderSaturation, t);
}
const char* KXSpriteShaderSaturation::getShader_frag() const {
    return saturationSource().c_str();
}

KXSpriteShaderLuminosity* KXSpriteShaderLuminosity::create(const std::string& f) {
    return finishWithFile(new KXSpriteShaderLuminosity, f);
}
KXSpriteShaderLuminosity* KXSpriteShaderLuminosity::createWithTexture(eng::Texture2D* t) {
    return finishWithTexture(new KXSpriteShaderLuminosity, t);
}
const char* KXSpriteShaderLuminosity::getShader_frag() const {
    return luminositySource().c_str();
}

KXSpriteShaderColor* KXSpriteShaderColor::create(const std::string& f) {
    return finishWithFile(new KXSpriteShaderColor, f);
}
KXSpriteShaderColor* KXSpriteShaderColor::createWithTexture(eng::Texture2D* t) {
    return finishWithTexture(new KXSpriteShaderColor, t);
}
const char* KXSpriteShaderColor::getShader_frag() const {
    return colorSource().c_str();
}

KXSpriteShaderScreen* KXSpriteShaderScreen::create(const std::string& f) {
    return finishWithFile(new KXSpriteShaderScreen, f);
}
KXSpriteShaderScreen* KXSpriteShaderScreen::createWithTexture(eng::Texture2D* t) {
    return finishWithTexture(new KXSpriteShaderScreen, t);
}
const char* KXSpriteShaderScreen::getShader_frag() const {
    return screenSource().c_str();
}

KXSpriteShaderMultiply* KXSpriteShaderMultiply::create(const std::string& f) {
    return finishWithFile(new KXSpriteShaderMultiply, f);
}
KXSpriteShaderMultiply* KXSpriteShaderMultiply::createWithTexture(eng::Texture2D* t) {
    return finishWithTexture(new KXSpriteShaderMultiply, t);
}
const char* KXSpriteShaderMultiply::getShader_frag() const {
    return multiplySource().c_str();
}

KXSpriteShaderOverlay* KXSpriteShaderOverlay::create(const std::string& f) {
    return finishWithFile(new KXSpriteShaderOverlay, f);
}
KXSpriteShaderOverlay* KXSpriteShaderOverlay::createWithTexture(eng::Texture2D* t) {
    return finishWithTexture(new KXSpriteShaderOverlay, t);
}
const char* KXSpriteShaderOverlay::getShader_frag() const {
    return overlaySource().c_str();
}

KXSpriteShaderColorHSL* KXSpriteShaderColorHSL::create(const std::string& f) {
    return finishWithFile(new KXSpriteShaderColorHSL, f);
}
KXSpriteShaderColorHSL* KXSpriteShaderColorHSL::createWithTexture(eng::Texture2D* t) {
    return finishWithTexture(new KXSpriteShaderColorHSL, t);
}
const char* KXSpriteShaderColorHSL::getShader_frag() const {
    return colorHslSource().c_str();
}

// Called at the end of initShader, when m_shader is known to be set.
void KXSpriteShaderColorHSL::onInitShaderEnded() {
    m_saturationLocation = m_shader->uniformLocation("s_scale");
    m_luminosityLocation = m_shader->uniformLocation("l_scale");
    m_colourLocation = m_shader->uniformLocation("c_mask");
}

// Two sprites of this class may have different scales and colours but share one program, so each
// draw must supply its own.
void KXSpriteShaderColorHSL::onDrawBindParameters() {
    m_shader->setUniform("s_scale", m_saturationScale);
    m_shader->setUniform("l_scale", m_luminosityScale);
    m_shader->setUniform("c_mask", m_maskColour[0], m_maskColour[1], m_maskColour[2], m_maskColour[3]);
}

// For example (255, 128, 0) becomes about (1, 0.502, 0). The program reads only c_mask.rgb, so the
// alpha has no effect on the picture.
void KXSpriteShaderColorHSL::setMaskColor(const eng::Color3B& colour) {
    m_maskColour[0] = colour.r / 255.0f;
    m_maskColour[1] = colour.g / 255.0f;
    m_maskColour[2] = colour.b / 255.0f;
    m_maskColour[3] = 1;
}

KXSpriteBlendEquation* KXSpriteBlendEquation::create(const char* filename) {
    auto* s = new KXSpriteBlendEquation;
    // The null test comes first because building a std::string from a null pointer is undefined.
    return eng::finishCreate(s, filename && s->initWithFile(filename));
}

// Unlike KXSpriteShader, which translates the kind in its own draw, this class relies on the
// inherited drawing. The kind kept for the getter and the equation given to the sprite must
// therefore change together.
void KXSpriteBlendEquation::setGL_FUNC_ADD() {
    m_equation = KXSpriteShader::EQUATION_ADD;
    setBlendEquation(eng::blend::FUNC_ADD);
}

// In GL terms this is source minus destination: with both factors one, 0.75 over 0.25 leaves 0.5.
void KXSpriteBlendEquation::setGL_FUNC_SUBTRACT() {
    m_equation = KXSpriteShader::EQUATION_SUBTRACT;
    setBlendEquation(eng::blend::FUNC_SUBTRACT);
}

// Destination minus source, the opposite order.
void KXSpriteBlendEquation::setGL_FUNC_REVERSE_SUBTRACT() {
    m_equation = KXSpriteShader::EQUATION_REVERSE_SUBTRACT;
    setBlendEquation(eng::blend::FUNC_REVERSE_SUBTRACT);
}
