// KXSkeletonDataCache: loaded skeletons kept by skeleton file name, shared by every node built from them.
//
// One instance for the whole run. Every access to the map holds the cache's mutex, so a loading
// thread may add data while the main thread looks entries up; reading and parsing happen outside the
// lock. Entries stay until removeUnusedSkeletonData finds no node using them.
#pragma once

#include "kx/skeleton/KXSkeletonData.h"

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class KXSkeletonDataCache {
public:
    static KXSkeletonDataCache* getInstance();

    // The holder cached under `jsonFile` (exactly as passed when added), or null. Not retained.
    KXSkeletonData* getSkeletonData(const char* jsonFile);
    // Caches the two objects under `name`; false (nothing taken over) when the name is cached already
    // or `data` is null.
    bool addSkeletonData(const char* name, std::shared_ptr<const spine::SkeletonData> data,
                         std::shared_ptr<const spine::Atlas> atlas);
    // The cached holder for `jsonFile`, else reads both files (scale 1), caches and returns the new
    // holder. Null, caching nothing, when a file cannot be read. Not retained.
    KXSkeletonData* addSkeletonData(const char* jsonFile, const char* atlasFile);
    // Drops every holder no node references any more.
    void removeUnusedSkeletonData();
    // Drops every holder (nodes keep their own references). For shutting down and tests.
    void removeAllSkeletonData();
    std::size_t size() const;

private:
    KXSkeletonDataCache() = default;

    mutable std::mutex m_mutex;
    std::map<std::string, eng::RefPtr<KXSkeletonData>> m_data;
};
