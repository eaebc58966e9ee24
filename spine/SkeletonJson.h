// Loads skeleton data from the Spine JSON format.
//
// Read: the skeleton header; bones (with the older inheritRotation/inheritScale flags and the newer
// "transform" modes); slots (colour, setup attachment, blend mode); skins as an object of skin name
// -> slot -> attachments (2.x/3.x) or as an array of {name, attachments} (3.8+); region attachments;
// events; animations with rotate, translate, scale and shear bone timelines, attachment and colour
// slot timelines, event and draw-order timelines; linear, "stepped" and Bézier curves (the
// four-number array, the "curve"/"c2"/"c3"/"c4" fields, and 4.x curve arrays).
// Skipped with a log line: mesh, bounding-box, path, point and clipping attachments, IK, transform
// and path constraints and their timelines, deform timelines.
// Errors: a file that cannot be read or parsed, or a bone whose parent is missing, makes the load
// fail (null, with the file and the reason logged); other bad elements are skipped.
#pragma once

#include "spine/Atlas.h"
#include "spine/SkeletonData.h"

#include <memory>
#include <string>
#include <string_view>

namespace spine {

// Makes the attachments a skeleton file asks for.
class AttachmentLoader {
public:
    virtual ~AttachmentLoader() = default;
    // A region attachment showing the picture `path`, or null when there is none (the attachment is
    // then skipped). The loader fills the attachment's fields and calls updateOffset() itself.
    virtual std::shared_ptr<RegionAttachment> newRegionAttachment(const Skin& skin, const std::string& name,
                                                                  const std::string& path) = 0;
};

// Finds region pictures in an atlas.
class AtlasAttachmentLoader : public AttachmentLoader {
public:
    explicit AtlasAttachmentLoader(std::shared_ptr<const Atlas> atlas) : m_atlas(std::move(atlas)) {}
    std::shared_ptr<RegionAttachment> newRegionAttachment(const Skin& skin, const std::string& name,
                                                          const std::string& path) override;

private:
    std::shared_ptr<const Atlas> m_atlas;
};

class SkeletonJson {
public:
    explicit SkeletonJson(std::shared_ptr<const Atlas> atlas);
    explicit SkeletonJson(std::shared_ptr<AttachmentLoader> loader);

    // Multiplies every length and position read (bones, translations, attachments). Default 1.
    void setScale(float scale) { m_scale = scale; }

    std::shared_ptr<SkeletonData> readFile(const std::string& path);
    // `name` appears in log lines.
    std::shared_ptr<SkeletonData> readData(std::string_view json, const std::string& name = "(memory)");
    // Why the last read failed ("" after a success).
    const std::string& error() const { return m_error; }

private:
    std::shared_ptr<AttachmentLoader> m_loader;
    float m_scale = 1;
    std::string m_error;
};

} // namespace spine
