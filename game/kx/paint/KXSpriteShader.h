// Colour-shader sprites: engine sprites drawn with a fragment program that combines the sprite's
// texture t with a second texture, the mask m (sampled at the same texture coordinates), in the manner
// of the layer blend modes of image editors, then multiplies by the vertex colour (tint and opacity):
//
//   KXSpriteShaderHue         hue of m, saturation and lightness of t
//   KXSpriteShaderSaturation  saturation of m, hue and lightness of t
//   KXSpriteShaderColor       hue and saturation of m, lightness of t
//   KXSpriteShaderLuminosity  lightness of m, hue and saturation of t
//     (these four show t unchanged where t or m is fully transparent; alpha is t's)
//   KXSpriteShaderScreen      t * m on all four channels (the plain product)
//   KXSpriteShaderMultiply    1 - (1 - t)(1 - m) per colour channel (the inverse product), alpha of t
//   KXSpriteShaderOverlay     2tm where t < 0.5, else 1 - 2(1 - t)(1 - m), alpha of t
//   KXSpriteShaderColorHSL    with the mask colour c instead of a texture: hue of c, saturation of
//                             c * saturation of t * the saturation scale, lightness of t * lightness of
//                             c * the luminosity scale, alpha of t
//
// Without a mask texture the mask reads the sprite's own texture. Each sprite also chooses the blend
// equation it is drawn with (add, subtract, reverse subtract); the next draw uses its own again.
// KXSpriteBlendEquation is a plain sprite with only that choice. Programs are GLSL ES 1.00, built once
// per GL context through the engine's shader cache and shared by the sprites of a class. Depends on
// engine/sprites and engine/render; main thread only.
#pragma once

#include "engine/base/Ref.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"

#include <string>

class KXSpriteShader : public eng::Sprite {
public:
    static constexpr int EQUATION_ADD = 0;
    static constexpr int EQUATION_SUBTRACT = 1;
    static constexpr int EQUATION_REVERSE_SUBTRACT = 2;

    ~KXSpriteShader() override;

    // Initialise as a sprite, then build the program; false when either fails.
    bool initWithTexture(eng::Texture2D* texture);
    bool initWithTexture(eng::Texture2D* texture, const eng::Rect& rect);
    bool initWithTexture(eng::Texture2D* texture, const eng::Rect& rect, bool rotated);
    bool initWithFile(const std::string& filename);

    // Retained; null: the mask reads the sprite's own texture.
    void setMaskTexture(eng::Texture2D* texture);
    eng::Texture2D* getMaskTexture() const { return m_mask.get(); }

    void setGL_FUNC_ADD() { m_equation = EQUATION_ADD; }
    void setGL_FUNC_SUBTRACT() { m_equation = EQUATION_SUBTRACT; }
    void setGL_FUNC_REVERSE_SUBTRACT() { m_equation = EQUATION_REVERSE_SUBTRACT; }
    int getBlendEquationKind() const { return m_equation; }

    void draw() override;

    // The fragment program text of the class.
    virtual const char* getShader_frag() const = 0;
    // Sets the class's extra uniforms before each draw (nothing here).
    virtual void onDrawBindParameters() {}
    // Looks up the class's extra uniforms once the program is linked (nothing here).
    virtual void onInitShaderEnded() {}

    eng::GLProgram* getProgram() const { return m_shader.get(); }

protected:
    KXSpriteShader() = default;
    bool initShader();
    template <class T>
    static T* finishWithFile(T* sprite, const std::string& filename) {
        return eng::finishCreate(sprite, sprite->initWithFile(filename));
    }
    template <class T>
    static T* finishWithTexture(T* sprite, eng::Texture2D* texture) {
        return eng::finishCreate(sprite, sprite->initWithTexture(texture));
    }

    eng::RefPtr<eng::GLProgram> m_shader;

private:
    int m_equation = EQUATION_ADD;
    eng::RefPtr<eng::Texture2D> m_mask;
    int m_textureLocation = -1, m_maskLocation = -1;
};

// Each class: create(file) and createWithTexture(texture), autoreleased, null when the picture cannot be
// loaded or the program does not build.
class KXSpriteShaderHue : public KXSpriteShader {
public:
    static KXSpriteShaderHue* create(const std::string& filename);
    static KXSpriteShaderHue* createWithTexture(eng::Texture2D* texture);
    const char* getShader_frag() const override;
};

class KXSpriteShaderSaturation : public KXSpriteShader {
public:
    static KXSpriteShaderSaturation* create(const std::string& filename);
    static KXSpriteShaderSaturation* createWithTexture(eng::Texture2D* texture);
    const char* getShader_frag() const override;
};

class KXSpriteShaderLuminosity : public KXSpriteShader {
public:
    static KXSpriteShaderLuminosity* create(const std::string& filename);
    static KXSpriteShaderLuminosity* createWithTexture(eng::Texture2D* texture);
    const char* getShader_frag() const override;
};

class KXSpriteShaderColor : public KXSpriteShader {
public:
    static KXSpriteShaderColor* create(const std::string& filename);
    static KXSpriteShaderColor* createWithTexture(eng::Texture2D* texture);
    const char* getShader_frag() const override;
};

class KXSpriteShaderScreen : public KXSpriteShader {
public:
    static KXSpriteShaderScreen* create(const std::string& filename);
    static KXSpriteShaderScreen* createWithTexture(eng::Texture2D* texture);
    const char* getShader_frag() const override;
};

class KXSpriteShaderMultiply : public KXSpriteShader {
public:
    static KXSpriteShaderMultiply* create(const std::string& filename);
    static KXSpriteShaderMultiply* createWithTexture(eng::Texture2D* texture);
    const char* getShader_frag() const override;
};

class KXSpriteShaderOverlay : public KXSpriteShader {
public:
    static KXSpriteShaderOverlay* create(const std::string& filename);
    static KXSpriteShaderOverlay* createWithTexture(eng::Texture2D* texture);
    const char* getShader_frag() const override;
};

class KXSpriteShaderColorHSL : public KXSpriteShader {
public:
    static KXSpriteShaderColorHSL* create(const std::string& filename);
    static KXSpriteShaderColorHSL* createWithTexture(eng::Texture2D* texture);
    const char* getShader_frag() const override;
    void onDrawBindParameters() override;
    void onInitShaderEnded() override;

    void setSaturationScale(float scale) { m_saturationScale = scale; }
    void setLuminosityScale(float scale) { m_luminosityScale = scale; }
    // Each component / 255; alpha 1.
    void setMaskColor(const eng::Color3B& colour);
    float getSaturationScale() const { return m_saturationScale; }
    float getLuminosityScale() const { return m_luminosityScale; }

private:
    int m_saturationLocation = -1, m_luminosityLocation = -1, m_colourLocation = -1;
    float m_saturationScale = 1, m_luminosityScale = 1;
    float m_maskColour[4] = {1, 1, 1, 1};
};

// A plain sprite drawn with the blend equation it chooses.
class KXSpriteBlendEquation : public eng::Sprite {
public:
    // Autoreleased; null when the picture cannot be loaded.
    static KXSpriteBlendEquation* create(const char* filename);
    void setGL_FUNC_ADD();
    void setGL_FUNC_SUBTRACT();
    void setGL_FUNC_REVERSE_SUBTRACT();
    int getBlendEquationKind() const { return m_equation; }

protected:
    KXSpriteBlendEquation() = default;

private:
    int m_equation = KXSpriteShader::EQUATION_ADD;
};
