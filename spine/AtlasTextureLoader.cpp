#include "spine/AtlasTextureLoader.h"

namespace spine {

namespace {

void loadPageTexture(AtlasPage&) {}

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

} // namespace spine
