// KXSkeletonDataCache: loaded skeletons kept by skeleton file name, shared by every node built from them.
//
// One instance for the whole run. Every access to the map holds the cache's mutex, so the preloader's
// worker thread may add data while the main thread looks entries up; reading and parsing happen outside
// the lock, and a name is checked again under the lock before it is stored (the first one stored wins).
// Entries stay until removeUnusedSkeletonData finds no node using them.
#pragma once

#include "kx/skeleton/KXSkeletonData.h"

#include <cstddef>
#include <functional>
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
    // holder. Null, caching nothing, when a file cannot be read. Not retained. Main thread: the atlas
    // pages get their pictures through the texture cache.
    KXSkeletonData* addSkeletonData(const char* jsonFile, const char* atlasFile);
    // Reads the skeleton file with `atlas`, whose pages have their textures already (see
    // spine::Atlas::loadPageTextures), and caches it under `jsonFile` (scale 1). Makes, retains and
    // releases no engine object that others share, so the preloader's worker calls it. True when the
    // name is cached afterwards (by this call or an earlier one); false when the file cannot be read.
    bool addSkeletonDataWithAtlas(const char* jsonFile, const char* atlasFile,
                                  std::shared_ptr<const spine::Atlas> atlas);
    using AsyncCallback =
        std::function<void(const std::string& jsonFile, const std::string& atlasFile, void* userData)>;
    // Reads the skeleton in the background (the preloader: page pictures first, then the files on its
    // worker) and calls back on the main thread once the data is cached, or could not be read (then
    // getSkeletonData answers null). Main thread. False, and no callback, when refused.
    bool addSkeletonDataAsync(const char* jsonFile, const char* atlasFile, void* userData,
                              AsyncCallback callback);
    // Drops every holder no node references any more.
    void removeUnusedSkeletonData();
    // Drops every holder (nodes keep their own references). For shutting down and tests.
    void removeAllSkeletonData();
    std::size_t size() const;

private:
    KXSkeletonDataCache() = default;
    // Stores `loaded` unless the name is cached; the cached holder either way.
    KXSkeletonData* store(const char* jsonFile, eng::RefPtr<KXSkeletonData> loaded);

    mutable std::mutex m_mutex;
    std::map<std::string, eng::RefPtr<KXSkeletonData>> m_data;
};
