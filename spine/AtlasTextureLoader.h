// How atlas pages get their pictures.
//
// The default loader first looks the page name up in the page-texture registry (textures the game
// registers under a key; the registry holds no reference) and otherwise asks the engine's texture
// cache for the page path (atlas folder + page name). Either way the page retains the texture.
#pragma once

#include "spine/Atlas.h"

namespace spine {

// The loader used when an atlas is read without one of its own.
const AtlasTextureLoader& defaultAtlasTextureLoader();
// Replaces the default loader (an empty function restores the built-in one). Main thread.
void setDefaultAtlasTextureLoader(AtlasTextureLoader loader);

} // namespace spine
