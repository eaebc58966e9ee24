// The slot texture registry: textures in memory that atlas pages of the same name use instead of a
// picture file (the skeleton runtime's page loader asks it first).
//
// Holds plain pointers and takes no reference: keep a texture alive while it is registered. Adding a
// key that is present already keeps the earlier texture. Main thread only.
#pragma once

#include <string>

namespace eng {
class Texture2D;
}

void _addSlotAttachmentTexture(const std::string& key, eng::Texture2D* texture);
// Null when the key is not registered.
eng::Texture2D* _getSlotAttachmentTexture(const std::string& key);
void _removeSlotAttachmentTexture(const std::string& key);
void _clearSlotAttachmentTexture();
