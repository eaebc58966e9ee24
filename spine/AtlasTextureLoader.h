// How atlas pages get their pictures.
//
// The default loader first looks the page name up in the page-texture registry (textures the game
// registers under a key, such as its slot pictures; the registry holds no reference) and otherwise
// asks the engine's texture cache for the page path (atlas folder + page name). Either way the page
// retains the texture, and its pixel size becomes the page size; the page releases it when the atlas
// is freed, so the cache's removeUnusedTextures() can drop it afterwards.
#pragma once

#include "spine/Atlas.h"

#include <map>
#include <mutex>
#include <string>

namespace eng {
class Texture2D;
}

namespace spine {

// The loader used when an atlas is read without one of its own.
const AtlasTextureLoader& defaultAtlasTextureLoader();
// Replaces the default loader (an empty function restores the built-in one). Main thread.
void setDefaultAtlasTextureLoader(AtlasTextureLoader loader);

// Named textures that atlas pages of the same name use instead of a file. Holds no reference: the
// owner removes an entry before its texture dies. The map is locked, so a lookup made on another thread
// never sees it half-changed; the textures themselves belong to the main thread.
class PageTextureRegistry {
public:
    static PageTextureRegistry& instance();
    void add(const std::string& name, eng::Texture2D* texture);
    void remove(const std::string& name);
    eng::Texture2D* find(const std::string& name) const; // null when absent
    void clear();

private:
    mutable std::mutex m_mutex;
    std::map<std::string, eng::Texture2D*> m_textures;
};

// The page's texture as the engine's texture type (null when it has none).
eng::Texture2D* pageTexture(const AtlasPage& page);

} // namespace spine
