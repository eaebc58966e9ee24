// KXSkeletonData: one loaded skeleton (its data and the atlas it was read with) that any number of
// skeleton nodes can share.
//
// Reference counted like every engine object: the skeleton data cache holds one reference, each node
// built from the holder another. The runtime objects inside are themselves shared, so a node keeps
// drawing correctly even if the holder goes away first.
#pragma once

#include "engine/base/Ref.h"
#include "spine/Atlas.h"
#include "spine/SkeletonData.h"

#include <memory>
#include <string>

class KXSkeletonData : public eng::Ref {
public:
    // A new holder with one reference owned by the caller (not autoreleased, so worker threads may
    // make one); null when `data` is null.
    static eng::RefPtr<KXSkeletonData> make(std::shared_ptr<const spine::SkeletonData> data,
                                            std::shared_ptr<const spine::Atlas> atlas,
                                            const std::string& jsonFile = "",
                                            const std::string& atlasFile = "");
    // Reads the atlas, then the skeleton file with it (content paths, `scale` multiplies lengths).
    // Null, with a log line, when either cannot be read. Page pictures load through the texture cache,
    // so call it on the main thread unless every page picture is cached already.
    static eng::RefPtr<KXSkeletonData> load(const std::string& jsonFile, const std::string& atlasFile,
                                            float scale = 1);
    // Reads the skeleton file with an atlas read already (`atlasFile` is only recorded). Touches no
    // texture, so any thread may call it once the atlas pages have their textures.
    static eng::RefPtr<KXSkeletonData> read(const std::string& jsonFile, const std::string& atlasFile,
                                            std::shared_ptr<const spine::Atlas> atlas, float scale = 1);

    const std::shared_ptr<const spine::SkeletonData>& skeletonData() const { return m_data; }
    const std::shared_ptr<const spine::Atlas>& atlas() const { return m_atlas; }
    // The files it was read from ("" when made from objects in memory).
    const std::string& jsonFile() const { return m_jsonFile; }
    const std::string& atlasFile() const { return m_atlasFile; }

private:
    KXSkeletonData() = default;

    std::shared_ptr<const spine::SkeletonData> m_data;
    std::shared_ptr<const spine::Atlas> m_atlas;
    std::string m_jsonFile, m_atlasFile;
};
