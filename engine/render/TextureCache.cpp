#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/platform/FileUtils.h"

#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

#include <algorithm>

namespace eng {

namespace {
const std::string ASYNC_KEY = "TextureCache.asyncResults";
}

TextureCache& TextureCache::instance() {
    // Never destroyed: the worker may still be blocked on its queue at exit, and destroying textures
    // after the GL device's statics are gone would touch dead state.
    static TextureCache* cache = new TextureCache;
    return *cache;
}

std::string TextureCache::resolveKey(const std::string& key) const {
    if (key.empty()) return {};
    {
        std::lock_guard lock(m_mutex);
        if (m_textures.count(key)) return key;
    }
    return FileUtils::instance().fullPathForFilename(key);
}

bool TextureCache::knownUndecodable(const std::string& fullPath) {
    // A picture that failed stays failed until the resources change (an overlay added, files replaced):
    // reading and decoding it again on every request would only repeat the warning.
    const std::uint64_t generation = FileUtils::instance().resourcesGeneration();
    if (generation != m_undecodableGeneration) {
        m_undecodable.clear();
        m_undecodableGeneration = generation;
    }
    return m_undecodable.count(fullPath) != 0;
}

void TextureCache::rememberUndecodable(const std::string& fullPath) {
    knownUndecodable(fullPath); // drops failures of older resources first
    m_undecodable.insert(fullPath);
    warnContent("content", fullPath, "cannot decode the picture");
}

void TextureCache::insert(const std::string& key, Texture2D* texture) {
    std::lock_guard lock(m_mutex);
    auto it = m_textures.find(key);
    if (it != m_textures.end()) {
        if (it->second == texture) return;
        it->second->release();
    }
    texture->retain();
    m_textures[key] = texture;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    if (Texture2D* cached = textureForKey(path)) return cached;
    std::string full = FileUtils::instance().fullPathForFilename(path);
    if (full.empty()) {
        warnContent("content", path, "missing picture");
        return nullptr;
    }
    if (knownUndecodable(full)) return nullptr;
    RefPtr<Image> image = RefPtr<Image>::adopt(new Image);
    if (!image->initWithFile(full)) {
        rememberUndecodable(full);
        return nullptr;
    }
    // Not autoreleased: the cache's reference is the only one, so removeUnusedTextures can tell.
    RefPtr<Texture2D> made = RefPtr<Texture2D>::adopt(new Texture2D);
    if (!made->initWithImage(image.get())) {
        ENG_LOG_WARN("content", "cannot make a texture of '%s'", full.c_str());
        return nullptr;
    }
    insert(full, made.get());
    return made.get();
}

Texture2D* TextureCache::addImage(const Image* image, const std::string& key) {
    if (key.empty()) return nullptr;
    RefPtr<Texture2D> made = RefPtr<Texture2D>::adopt(new Texture2D);
    if (!made->initWithImage(image)) {
        ENG_LOG_WARN("render", "empty image for texture key '%s'", key.c_str());
        return nullptr;
    }
    insert(key, made.get());
    return made.get();
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    if (key.empty()) return nullptr;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_textures.find(key);
        if (it != m_textures.end()) return it->second;
    }
    std::string full = FileUtils::instance().fullPathForFilename(key);
    if (full.empty() || full == key) return nullptr;
    std::lock_guard lock(m_mutex);
    auto it = m_textures.find(full);
    return it != m_textures.end() ? it->second : nullptr;
}

std::string TextureCache::keyForTexture(const Texture2D* texture) const {
    std::lock_guard lock(m_mutex);
    for (const auto& [key, t] : m_textures)
        if (t == texture) return key;
    return {};
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    std::lock_guard lock(m_mutex);
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second == texture) {
            it->second->release();
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    std::string resolved = resolveKey(key);
    std::lock_guard lock(m_mutex);
    auto it = m_textures.find(resolved);
    if (it == m_textures.end()) return;
    it->second->release();
    m_textures.erase(it);
}

void TextureCache::removeUnusedTextures() {
    std::vector<Texture2D*> unused;
    {
        std::lock_guard lock(m_mutex);
        for (auto it = m_textures.begin(); it != m_textures.end();) {
            if (it->second->referenceCount() == 1) {
                ENG_LOG_DEBUG("render", "removing unused texture '%s'", it->first.c_str());
                unused.push_back(it->second);
                it = m_textures.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Released outside the lock: a texture's destruction must not run under it.
    for (Texture2D* t : unused)
        t->release();
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Texture2D*> all;
    {
        std::lock_guard lock(m_mutex);
        all.swap(m_textures);
    }
    for (auto& [key, t] : all)
        t->release();
}

std::size_t TextureCache::count() const {
    std::lock_guard lock(m_mutex);
    return m_textures.size();
}

// Asynchronous loading -----------------------------------------------------------------------------

void TextureCache::addImageAsync(const std::string& path, Callback callback, Ref* target) {
    // Answers are delivered from the director's frame step while requests are pending.
    Scheduler* scheduler = Director::instance().scheduler();
    if (!scheduler->isScheduled(nullptr, ASYNC_KEY))
        scheduler->schedule(nullptr, ASYNC_KEY, [this](float) {
            processAsyncResults();
            if (m_requests.empty()) Director::instance().scheduler()->unschedule(nullptr, ASYNC_KEY);
        });
    Request r;
    r.callback = std::move(callback);
    r.target.reset(target);
    if (Texture2D* cached = path.empty() ? nullptr : textureForKey(path)) {
        r.texture.reset(cached);
        r.resolved = true;
        m_requests.push_back(std::move(r));
        return;
    }
    r.key = path.empty() ? std::string() : FileUtils::instance().fullPathForFilename(path);
    if (r.key.empty() || knownUndecodable(r.key)) {
        if (r.key.empty()) warnContent("content", path, "missing picture");
        r.resolved = true; // answered with null on the next processAsyncResults
        m_requests.push_back(std::move(r));
        return;
    }
    bool alreadyQueued = std::any_of(m_requests.begin(), m_requests.end(),
                                     [&](const Request& o) { return !o.resolved && o.key == r.key; });
    m_requests.push_back(std::move(r));
    if (alreadyQueued) return;
    startWorker();
    {
        std::lock_guard lock(m_jobMutex);
        m_jobs.push_back(m_requests.back().key);
        ++m_inFlight;
    }
    m_jobReady.notify_one();
}

void TextureCache::startWorker() {
    if (m_workerStarted) return;
    m_workerStarted = true;
    {
        std::lock_guard lock(m_jobMutex);
        m_stopping = false;
    }
    // The worker sleeps on its queue when idle; stopWorker() ends it.
    m_worker = std::thread([this] { workerLoop(); });
}

void TextureCache::stopWorker() {
    if (!m_workerStarted) return;
    {
        std::lock_guard lock(m_jobMutex);
        m_stopping = true;
    }
    m_jobReady.notify_all();
    if (m_worker.joinable()) m_worker.join();
    m_workerStarted = false;
}

void TextureCache::workerLoop() {
    for (;;) {
        std::string path;
        {
            std::unique_lock lock(m_jobMutex);
            m_jobReady.wait(lock, [this] { return !m_jobs.empty() || m_stopping; });
            // What was queued before the stop is still decoded, so no request is left unanswered.
            if (m_jobs.empty()) return;
            path = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Plain pixels, no Image: reference counts are not atomic, so no Ref is made off the main thread.
        std::optional<ImageData> pixels = Image::decodeFile(path);
        {
            std::lock_guard lock(m_jobMutex);
            m_decoded.emplace_back(path, std::move(pixels));
            --m_inFlight;
        }
        m_jobDone.notify_all();
    }
}

void TextureCache::processAsyncResults() {
    std::vector<std::pair<std::string, std::optional<ImageData>>> decoded;
    {
        std::lock_guard lock(m_jobMutex);
        decoded.swap(m_decoded);
    }
    for (auto& [path, pixels] : decoded) {
        Texture2D* texture = textureForKey(path); // a synchronous load may have won the race
        if (!texture && pixels) {
            RefPtr<Image> image = RefPtr<Image>::adopt(new Image);
            RefPtr<Texture2D> made = RefPtr<Texture2D>::adopt(new Texture2D);
            if (image->initWithImageData(std::move(*pixels)) && made->initWithImage(image.get())) {
                insert(path, made.get());
                texture = made.get();
            }
        }
        if (!texture) rememberUndecodable(path);
        for (Request& r : m_requests)
            if (!r.resolved && r.key == path) {
                r.texture.reset(texture);
                r.resolved = true;
            }
    }
    // Callbacks may start new requests: take the answered ones out first, in request order.
    std::vector<Request> ready;
    auto firstPending = std::stable_partition(m_requests.begin(), m_requests.end(),
                                              [](const Request& r) { return r.resolved; });
    std::move(m_requests.begin(), firstPending, std::back_inserter(ready));
    m_requests.erase(m_requests.begin(), firstPending);
    for (Request& r : ready)
        if (r.callback) r.callback(r.texture.get());
}

std::size_t TextureCache::pendingAsyncCount() const {
    return m_requests.size();
}

void TextureCache::waitForAsyncLoads() {
    while (!m_requests.empty()) {
        {
            std::unique_lock lock(m_jobMutex);
            m_jobDone.wait(lock, [this] { return m_inFlight == 0; });
        }
        processAsyncResults();
    }
}

} // namespace eng
