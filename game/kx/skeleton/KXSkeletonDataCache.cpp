#include "kx/skeleton/KXSkeletonDataCache.h"

#include "kx/layout/KXLayerJsonPreload.h"

KXSkeletonDataCache* KXSkeletonDataCache::getInstance() {
    // Never destroyed: nodes may still release holders while static objects are torn down.
    static auto* cache = new KXSkeletonDataCache;
    return cache;
}

KXSkeletonData* KXSkeletonDataCache::getSkeletonData(const char* jsonFile) {
    if (!jsonFile) return nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_data.find(jsonFile);
    return it == m_data.end() ? nullptr : it->second.get();
}

bool KXSkeletonDataCache::addSkeletonData(const char* name, std::shared_ptr<const spine::SkeletonData> data,
                                          std::shared_ptr<const spine::Atlas> atlas) {
    if (!name || !data) return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_data.count(name)) return false;
    m_data.emplace(name, KXSkeletonData::make(std::move(data), std::move(atlas)));
    return true;
}

KXSkeletonData* KXSkeletonDataCache::addSkeletonData(const char* jsonFile, const char* atlasFile) {
    if (!jsonFile || !atlasFile) return nullptr;
    if (KXSkeletonData* cached = getSkeletonData(jsonFile)) return cached;
    eng::RefPtr<KXSkeletonData> loaded = KXSkeletonData::load(jsonFile, atlasFile, 1);
    if (!loaded) return nullptr;
    return store(jsonFile, std::move(loaded));
}

bool KXSkeletonDataCache::addSkeletonDataWithAtlas(const char* jsonFile, const char* atlasFile,
                                                   std::shared_ptr<const spine::Atlas> atlas) {
    if (!jsonFile || !atlasFile || !atlas) return false;
    if (getSkeletonData(jsonFile)) return true;
    eng::RefPtr<KXSkeletonData> loaded = KXSkeletonData::read(jsonFile, atlasFile, std::move(atlas), 1);
    if (!loaded) return false;
    store(jsonFile, std::move(loaded));
    return true;
}

KXSkeletonData* KXSkeletonDataCache::store(const char* jsonFile, eng::RefPtr<KXSkeletonData> loaded) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Another thread may have stored the same file meanwhile: the first one stored wins. The holder is
    // moved in, so once it is visible to other threads this one never touches its reference count.
    auto it = m_data.find(jsonFile);
    if (it == m_data.end()) it = m_data.emplace(jsonFile, std::move(loaded)).first;
    return it->second.get();
}

bool KXSkeletonDataCache::addSkeletonDataAsync(const char* jsonFile, const char* atlasFile, void* userData,
                                               AsyncCallback callback) {
    if (!jsonFile || !atlasFile) return false;
    const std::string atlas = atlasFile;
    return KXLayerJsonPreload::getInstance()->asyncPreloadSpine(
        jsonFile, atlasFile, userData,
        [atlas, callback = std::move(callback)](const std::string& json, void* data) {
            if (callback) callback(json, atlas, data);
        });
}

void KXSkeletonDataCache::removeUnusedSkeletonData() {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_data.begin(); it != m_data.end();) {
        if (it->second->referenceCount() == 1)
            it = m_data.erase(it);
        else
            ++it;
    }
}

void KXSkeletonDataCache::removeAllSkeletonData() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_data.clear();
}

std::size_t KXSkeletonDataCache::size() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.size();
}
