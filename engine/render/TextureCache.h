// The texture cache: pictures by path (or by a caller's key), loaded once and shared.
//
// Paths are resolved through FileUtils and keyed by full path. Asynchronous loads decode on one
// worker thread; the GL upload and the callback happen on the main thread in processAsyncResults()
// (scheduled on the director's scheduler while requests are pending). Every asynchronous request gets exactly
// one callback, also when the file is missing or undecodable (with null) and when the texture was already
// cached. A missing or undecodable file gives no texture and one "content" warning naming it; the caller
// falls back. A picture that does not decode is not read again until the resources change. The cache holds
// one reference to each texture; removeUnusedTextures drops exactly those nothing else holds. Lookups by key
// are safe from other threads; everything else is main thread.
#pragma once

#include "engine/base/Ref.h"
#include "engine/image/Image.h"
#include "engine/render/Texture2D.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace eng {

class TextureCache {
public:
    static TextureCache& instance();

    // The cached texture for `path`, or the picture loaded now. Null when missing or undecodable.
    // The texture is owned by the cache (not autoreleased): retain it to keep it past a removal.
    Texture2D* addImage(const std::string& path);

    using Callback = std::function<void(Texture2D*)>;
    // Loads `path` in the background; `callback` runs once on the main thread with the texture (null
    // on failure). `target`, when given, is retained until the callback has run.
    void addImageAsync(const std::string& path, Callback callback, Ref* target = nullptr);
    // Uploads finished decodes and runs their callbacks (main thread; the director's frame step calls it).
    void processAsyncResults();
    // Requests not yet called back.
    std::size_t pendingAsyncCount() const;
    // Blocks until every pending request has been called back (tests, loading screens).
    void waitForAsyncLoads();

    // Makes a texture of `image` under `key`, replacing an older entry of that key (sprites already
    // showing the old texture keep it). Null when the image is empty.
    Texture2D* addImage(const Image* image, const std::string& key);

    // By the key given to addImage(image, key), or by path (resolved to its full path). Null if absent.
    // Safe from worker threads; do not retain or release the result off the main thread.
    Texture2D* textureForKey(const std::string& key) const;
    // The key under which `texture` is cached, or "".
    std::string keyForTexture(const Texture2D* texture) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops every texture whose only reference is the cache's own.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t count() const;
    // Lets the decoding worker finish what is queued and joins it, so no thread outlives the game's
    // shutdown; the next asynchronous load starts a new worker.
    void stopWorker();

private:
    TextureCache() = default;
    struct Request {
        std::string key; // full path, or "" for a failed resolution
        Callback callback;
        RefPtr<Ref> target;
        RefPtr<Texture2D> texture; // set when the answer is already known (cached)
        bool resolved = false;
    };
    void startWorker();
    void workerLoop();
    void insert(const std::string& key, Texture2D* texture);
    std::string resolveKey(const std::string& key) const;
    // Pictures that did not decode, by full path, for the resources of one FileUtils generation.
    bool knownUndecodable(const std::string& fullPath);
    void rememberUndecodable(const std::string& fullPath);

    mutable std::mutex m_mutex; // guards m_textures for lookups from other threads
    std::map<std::string, Texture2D*> m_textures;
    std::set<std::string> m_undecodable; // main thread
    std::uint64_t m_undecodableGeneration = 0;

    // Async state: main-thread requests, the worker's queue and its results.
    std::vector<Request> m_requests;
    std::mutex m_jobMutex;
    std::condition_variable m_jobReady, m_jobDone;
    std::deque<std::string> m_jobs; // full paths waiting for the worker
    std::vector<std::pair<std::string, std::optional<ImageData>>> m_decoded; // full path, pixels
    std::size_t m_inFlight = 0;
    std::thread m_worker;
    bool m_workerStarted = false; // main thread only
    bool m_stopping = false;      // guarded by m_jobMutex
};

} // namespace eng
