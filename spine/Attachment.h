// What a slot shows: region attachments (a textured quad from an atlas region).
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "spine/Atlas.h"

#include <memory>
#include <string>

namespace spine {

struct Bone;

enum class AttachmentType { Region };

class Attachment {
public:
    explicit Attachment(std::string name) : m_name(std::move(name)) {}
    virtual ~Attachment() = default;
    virtual AttachmentType type() const = 0;
    const std::string& name() const { return m_name; }

private:
    std::string m_name;
};

// A quad placed in its bone's space. Corner order everywhere: bottom-left, top-left, top-right,
// bottom-right; vertex arrays hold x, y pairs.
class RegionAttachment : public Attachment {
public:
    RegionAttachment(std::string name, std::string path)
        : Attachment(std::move(name)), path(std::move(path)) {}
    AttachmentType type() const override { return AttachmentType::Region; }

    std::string path;   // region name in the atlas
    float x = 0, y = 0; // centre in the bone's space, skeleton units
    float rotation = 0; // degrees counter-clockwise
    float scaleX = 1, scaleY = 1;
    float width = 0, height = 0; // size of the original picture, skeleton units
    eng::Color4F color;

    // Takes the texture, UVs and whitespace offsets of `region`; `atlas` is kept alive with it.
    void setRegion(std::shared_ptr<const Atlas> atlas, const AtlasRegion& region);
    // Recomputes the quad corners from the fields above; call after changing them.
    void updateOffset();
    // The four corners in skeleton space for the bone's current world transform.
    void computeWorldVertices(const Bone& bone, float out[8]) const;

    const float* uvs() const { return m_uvs; }
    const float* offsets() const { return m_offset; }
    // The page texture (an eng::Texture2D) or null when the page has none; owned by the atlas.
    eng::Ref* texture() const { return m_texture; }
    bool premultipliedAlpha() const { return m_premultiplied; }
    const AtlasRegion* region() const { return m_region ? &*m_region : nullptr; }

private:
    std::shared_ptr<const Atlas> m_atlas;
    std::shared_ptr<const AtlasRegion> m_region;
    eng::Ref* m_texture = nullptr;
    bool m_premultiplied = false;
    float m_offset[8] = {};
    float m_uvs[8] = {};
};

} // namespace spine
