// KXLayerJsonPreload: loads ahead of use, without stalling the frame, what a layout document or a
// skeleton needs, then calls the requester back on the main thread. When the requester creates the
// layout or skeleton afterwards, its pictures are in the texture cache and its skeleton data is in the
// skeleton data cache.
//
// A request goes: queued -> parsed on the worker (the layout document for its pictures and skeleton
// widgets, or the atlas text for its page pictures) -> its pictures loaded through the texture cache's
// asynchronous loader (one request at a time, all its pictures in flight together) -> for skeletons, the
// atlas pages given their textures on the main thread, then the skeleton files read on the worker ->
// called back. The worker only reads and parses files: it makes, retains and releases no texture and
// never looks at the texture cache, so nothing is uploaded off the main thread.
//
// One worker thread, started on first use and kept for the life of the process, sleeps on the request
// queue while it is empty. Requests are accepted on the main thread only (the thread that first asked
// for the instance): one from another thread is refused with a log line. Callbacks run on the main
// thread from the engine's scheduler, in request order. An unreadable document or atlas contributes
// nothing and its request is still called back; pictures that fail to load are the texture cache's
// business (the count still advances). The loaded pictures stay retained until the callback has returned.
#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "spine/Atlas.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

struct PreloadJsonResourceInfo;

// One request.
struct PreloadInfo {
    using Callback = std::function<void(const std::string& mainFile, void* userData)>;

    std::string mainFile;  // the layout document, or the skeleton file
    std::string atlasFile; // empty for a layout request
    void* userData = nullptr;
    Callback callback;
    // Set only on the internal request that reads the skeleton files of a result.
    std::unique_ptr<PreloadJsonResourceInfo> secondPass;
};

// What one request needs, and how far it got.
struct PreloadJsonResourceInfo {
    std::unique_ptr<PreloadInfo> request;
    std::set<std::string> images;                 // content paths of the pictures, no duplicates
    std::map<std::string, std::string> skeletons; // skeleton file -> atlas file
    bool done = false;                            // the skeleton data has been read
    // Worker-made atlases without textures, by skeleton file; null when the atlas could not be read.
    std::map<std::string, std::shared_ptr<spine::Atlas>> atlases;
    // The pictures loaded for this request, retained until it is freed (on the main thread).
    std::vector<eng::RefPtr<eng::Texture2D>> textures;
};

class KXLayerJsonPreload {
public:
    using Callback = PreloadInfo::Callback;

    // The process-wide preloader; made on first use (on the main thread), never destroyed.
    static KXLayerJsonPreload* getInstance();
    // Lets the worker finish the queued requests and joins it, so no thread outlives the game; the next
    // request starts a new worker. Main thread only; does nothing when no worker runs.
    static void shutdown();

    // Preloads the pictures and skeletons of a layout document (a content path). False, and no
    // callback, when refused (off the main thread, or no file named).
    bool asyncPreload(const char* jsonFile, void* userData, Callback callback);
    // Preloads a skeleton: its atlas page pictures, then its data into the skeleton data cache.
    bool asyncPreloadSpine(const char* jsonFile, const char* atlasFile, void* userData, Callback callback);

    // Inside a callback: the pictures and skeletons of the request being called back (empty otherwise).
    const std::set<std::string>& currentImages() const;
    const std::map<std::string, std::string>& currentSkeletons() const;

    // Requests accepted and not yet called back (main thread).
    int outstandingRequests() const { return m_outstanding; }

    // The parsing steps the worker runs, for tests and tools: what a layout document or an atlas needs.
    // Safe on any thread.
    static void parseLayoutDocument(const std::string& jsonFile, PreloadJsonResourceInfo& info);
    static void parseAtlas(const std::string& jsonFile, const std::string& atlasFile,
                           PreloadJsonResourceInfo& info);

private:
    KXLayerJsonPreload();
    bool accept(std::unique_ptr<PreloadInfo> request);
    void scheduleResultCheck();
    void workerLoop();
    std::unique_ptr<PreloadJsonResourceInfo> process(std::unique_ptr<PreloadInfo> request);
    static void readSkeletons(PreloadJsonResourceInfo& target);
    void checkResults();
    void imageLoaded(eng::Texture2D* texture);
    void allImagesLoaded();
    void callBack(std::unique_ptr<PreloadJsonResourceInfo> result);
    bool onMainThread() const;

    // The request queue and the worker's wake-up share one mutex, so a request pushed just after the
    // worker found the queue empty is never missed.
    std::mutex m_requestMutex;
    std::condition_variable m_requestReady;
    std::deque<std::unique_ptr<PreloadInfo>> m_requests;

    std::mutex m_resultMutex;
    std::deque<std::unique_ptr<PreloadJsonResourceInfo>> m_results;

    // Main thread only.
    int m_pending = 0;     // accepted, result not yet taken by the result check
    int m_outstanding = 0; // accepted, not yet called back
    bool m_busy = false;   // the pictures of m_loading are loading
    std::size_t m_loadedCount = 0;
    std::unique_ptr<PreloadJsonResourceInfo> m_loading;
    const PreloadJsonResourceInfo* m_calling = nullptr;

    std::thread::id m_mainThread;
    std::thread m_worker;    // started by the first request after construction or shutdown
    bool m_stopping = false; // guarded by m_requestMutex
};
