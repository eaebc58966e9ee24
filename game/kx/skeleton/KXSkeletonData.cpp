#include "kx/skeleton/KXSkeletonData.h"

#include "engine/base/Log.h"
#include "spine/SkeletonJson.h"

eng::RefPtr<KXSkeletonData> KXSkeletonData::make(std::shared_ptr<const spine::SkeletonData> data,
                                                 std::shared_ptr<const spine::Atlas> atlas,
                                                 const std::string& jsonFile, const std::string& atlasFile) {
    if (!data) return nullptr;
    auto holder = eng::RefPtr<KXSkeletonData>::adopt(new KXSkeletonData);
    holder->m_data = std::move(data);
    holder->m_atlas = std::move(atlas);
    holder->m_jsonFile = jsonFile;
    holder->m_atlasFile = atlasFile;
    return holder;
}

eng::RefPtr<KXSkeletonData> KXSkeletonData::load(const std::string& jsonFile, const std::string& atlasFile,
                                                 float scale) {
    std::shared_ptr<spine::Atlas> atlas = spine::Atlas::createFromFile(atlasFile);
    if (!atlas) {
        eng::warnContent("KXUtils", atlasFile, "cannot read the atlas");
        return nullptr;
    }
    return read(jsonFile, atlasFile, std::move(atlas), scale);
}

eng::RefPtr<KXSkeletonData> KXSkeletonData::read(const std::string& jsonFile, const std::string& atlasFile,
                                                 std::shared_ptr<const spine::Atlas> atlas, float scale) {
    if (!atlas) return nullptr;
    spine::SkeletonJson reader(atlas);
    reader.setScale(scale);
    std::shared_ptr<spine::SkeletonData> data = reader.readFile(jsonFile);
    if (!data) {
        eng::warnContent("KXUtils", jsonFile, "cannot read the skeleton: " + reader.error());
        return nullptr;
    }
    return make(std::move(data), std::move(atlas), jsonFile, atlasFile);
}
