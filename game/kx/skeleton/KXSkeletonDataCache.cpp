#include "kx/skeleton/KXSkeletonDataCache.h"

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
    std::lock_guard<std::mutex> lock(m_mutex);
    // Another thread may have loaded the same file meanwhile: the first one stored wins.
    auto [it, inserted] = m_data.emplace(jsonFile, loaded);
    return it->second.get();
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
