#include "spine/AtlasTextureLoader.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace spine {

namespace {

uint32_t glFilter(TextureFilter f) {
    // Mipmaps are not made for atlas pages, so the mipmapped filters fall back to their base filter.
    switch (f) {
    case TextureFilter::Nearest:
    case TextureFilter::MipMapNearestNearest:
    case TextureFilter::MipMapNearestLinear:
        return eng::texparam::NEAREST;
    default:
        return eng::texparam::LINEAR;
    }
}

void loadPageTexture(AtlasPage& page) {
    eng::Texture2D* texture = PageTextureRegistry::instance().find(page.name);
    if (!texture) {
        texture = eng::TextureCache::instance().addImage(page.path);
        if (texture) {
            eng::TexParams params = texture->texParameters();
            params.minFilter = glFilter(page.minFilter);
            params.magFilter = glFilter(page.magFilter);
            params.wrapS =
                page.uWrap == TextureWrap::Repeat ? eng::texparam::REPEAT : eng::texparam::CLAMP_TO_EDGE;
            params.wrapT =
                page.vWrap == TextureWrap::Repeat ? eng::texparam::REPEAT : eng::texparam::CLAMP_TO_EDGE;
            texture->setTexParameters(params);
        }
    }
    if (!texture) return;
    page.texture.reset(texture);
    page.width = static_cast<float>(texture->pixelsWide());
    page.height = static_cast<float>(texture->pixelsHigh());
    // The engine premultiplies pictures it decodes; the texture knows which it holds.
    page.premultipliedAlpha = texture->hasPremultipliedAlpha();
}

AtlasTextureLoader& installedLoader() {
    static AtlasTextureLoader loader = loadPageTexture;
    return loader;
}

} // namespace

const AtlasTextureLoader& defaultAtlasTextureLoader() {
    return installedLoader();
}

void setDefaultAtlasTextureLoader(AtlasTextureLoader loader) {
    installedLoader() = loader ? std::move(loader) : AtlasTextureLoader(loadPageTexture);
}

PageTextureRegistry& PageTextureRegistry::instance() {
    static PageTextureRegistry r;
    return r;
}

void PageTextureRegistry::add(const std::string& name, eng::Texture2D* texture) {
    std::lock_guard lock(m_mutex);
    if (texture)
        m_textures[name] = texture;
    else
        m_textures.erase(name);
}

void PageTextureRegistry::remove(const std::string& name) {
    std::lock_guard lock(m_mutex);
    m_textures.erase(name);
}

eng::Texture2D* PageTextureRegistry::find(const std::string& name) const {
    std::lock_guard lock(m_mutex);
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second;
}

void PageTextureRegistry::clear() {
    std::lock_guard lock(m_mutex);
    m_textures.clear();
}

eng::Texture2D* pageTexture(const AtlasPage& page) {
    return static_cast<eng::Texture2D*>(page.texture.get());
}

} // namespace spine
