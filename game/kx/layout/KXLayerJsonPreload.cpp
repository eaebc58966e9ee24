// KXLayerJsonPreload. Sections: [requests] [worker] [parsing] [main thread].
#include "kx/layout/KXLayerJsonPreload.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "kx/skeleton/KXSkeletonDataCache.h"
#include "kx/utils/Json.h"

#include <atomic>
#include <cstring>

namespace {

constexpr const char* kCheckKey = "KXLayerJsonPreload.check";
constexpr const char* kAllLoadedKey = "KXLayerJsonPreload.allLoaded";

void logPreload(const char* function, const std::string& message) {
    eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s", function, message.c_str());
}

// The folder part of a content path, with its trailing '/' ("" for none).
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Pictures named by absolute paths are left to the synchronous load.
bool isPreloadablePath(const std::string& path) {
    return path.size() >= 2 && path[0] != '/' && path[1] != ':';
}

void addImage(PreloadJsonResourceInfo& info, const std::string& path) {
    if (isPreloadablePath(path)) info.images.insert(path);
}

// The parsed document, freed on every way out.
struct JsonDocument {
    explicit JsonDocument(qz::Json* r) : root(r) {}
    ~JsonDocument() { qz::Json_dispose(root); }
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;
    qz::Json* root;
};

const char* optionsPath(const qz::Json* options, const char* key) {
    return qz::Json_getString(qz::Json_getItem(options, key), "path", nullptr);
}

} // namespace

// ---- [requests] -----------------------------------------------------------------------------------------

namespace {
std::atomic<KXLayerJsonPreload*> s_instance{nullptr}; // what shutdown() stops, once made
} // namespace

KXLayerJsonPreload* KXLayerJsonPreload::getInstance() {
    // Never destroyed: a worker may use the instance until shutdown() has joined it.
    static KXLayerJsonPreload* instance = s_instance = new KXLayerJsonPreload;
    return instance;
}

void KXLayerJsonPreload::shutdown() {
    KXLayerJsonPreload* self = s_instance.load();
    if (!self || !self->m_worker.joinable()) return;
    {
        std::lock_guard lock(self->m_requestMutex);
        self->m_stopping = true;
    }
    self->m_requestReady.notify_all();
    self->m_worker.join();
}

KXLayerJsonPreload::KXLayerJsonPreload() : m_mainThread(std::this_thread::get_id()) {}

bool KXLayerJsonPreload::onMainThread() const {
    return std::this_thread::get_id() == m_mainThread;
}

bool KXLayerJsonPreload::asyncPreload(const char* jsonFile, void* userData, Callback callback) {
    if (!jsonFile || !*jsonFile) return false;
    auto request = std::make_unique<PreloadInfo>();
    request->mainFile = jsonFile;
    request->userData = userData;
    request->callback = std::move(callback);
    return accept(std::move(request));
}

bool KXLayerJsonPreload::asyncPreloadSpine(const char* jsonFile, const char* atlasFile, void* userData,
                                           Callback callback) {
    if (!jsonFile || !*jsonFile || !atlasFile || !*atlasFile) return false;
    auto request = std::make_unique<PreloadInfo>();
    request->mainFile = jsonFile;
    request->atlasFile = atlasFile;
    request->userData = userData;
    request->callback = std::move(callback);
    return accept(std::move(request));
}

bool KXLayerJsonPreload::accept(std::unique_ptr<PreloadInfo> request) {
    // The counters and the scheduler belong to the main thread; a request from elsewhere would race them.
    if (!onMainThread()) {
        eng::log(eng::LogLevel::Warning, "KXUtils", "%s: %s", "KXLayerJsonPreload",
                 ("request off the main thread refused: " + request->mainFile).c_str());
        return false;
    }
    if (!request->secondPass) ++m_outstanding;
    {
        std::lock_guard lock(m_requestMutex);
        m_requests.push_back(std::move(request));
        m_stopping = false;
    }
    if (!m_worker.joinable()) m_worker = std::thread([this] { workerLoop(); });
    m_requestReady.notify_one();
    ++m_pending;
    scheduleResultCheck();
    return true;
}

void KXLayerJsonPreload::scheduleResultCheck() {
    // Checked on every request rather than only when the count leaves 0: a director reset (tests, a
    // restart) drops the scheduled check while results are still due.
    eng::Scheduler* scheduler = eng::Director::instance().scheduler();
    if (!scheduler->isScheduled(nullptr, kCheckKey))
        scheduler->schedule(nullptr, kCheckKey, [this](float) { checkResults(); });
}

const std::set<std::string>& KXLayerJsonPreload::currentImages() const {
    static const std::set<std::string> none;
    return m_calling ? m_calling->images : none;
}

const std::map<std::string, std::string>& KXLayerJsonPreload::currentSkeletons() const {
    static const std::map<std::string, std::string> none;
    return m_calling ? m_calling->skeletons : none;
}

// ---- [worker] -------------------------------------------------------------------------------------------

void KXLayerJsonPreload::workerLoop() {
    for (;;) {
        std::unique_ptr<PreloadInfo> request;
        {
            std::unique_lock lock(m_requestMutex);
            m_requestReady.wait(lock, [this] { return !m_requests.empty() || m_stopping; });
            // Requests queued before the stop are still parsed, so each is called back.
            if (m_requests.empty()) return;
            request = std::move(m_requests.front());
            m_requests.pop_front();
        }
        std::unique_ptr<PreloadJsonResourceInfo> result = process(std::move(request));
        std::lock_guard lock(m_resultMutex);
        m_results.push_back(std::move(result));
    }
}

std::unique_ptr<PreloadJsonResourceInfo> KXLayerJsonPreload::process(std::unique_ptr<PreloadInfo> request) {
    if (request->secondPass) {
        std::unique_ptr<PreloadJsonResourceInfo> target = std::move(request->secondPass);
        readSkeletons(*target);
        target->done = true;
        return target;
    }
    auto result = std::make_unique<PreloadJsonResourceInfo>();
    if (request->atlasFile.empty())
        parseLayoutDocument(request->mainFile, *result);
    else
        parseAtlas(request->mainFile, request->atlasFile, *result);
    result->request = std::move(request);
    return result;
}

void KXLayerJsonPreload::readSkeletons(PreloadJsonResourceInfo& target) {
    KXSkeletonDataCache* cache = KXSkeletonDataCache::getInstance();
    for (const auto& [json, atlasFile] : target.skeletons) {
        auto it = target.atlases.find(json);
        // An unreadable atlas leaves the skeleton to the synchronous load, which logs it.
        if (it == target.atlases.end() || !it->second) continue;
        if (!cache->addSkeletonDataWithAtlas(json.c_str(), atlasFile.c_str(), it->second))
            logPreload("KXLayerJsonPreload", "cannot read skeleton " + json);
    }
}

// ---- [parsing] ------------------------------------------------------------------------------------------

void KXLayerJsonPreload::parseAtlas(const std::string& jsonFile, const std::string& atlasFile,
                                    PreloadJsonResourceInfo& info) {
    // A skeleton file named twice keeps its first atlas, as the layer does.
    if (!info.skeletons.emplace(jsonFile, atlasFile).second) return;
    // The real atlas reader finds every page, the first one also when the text does not start with an
    // empty line; the atlas it makes is kept, textures still missing, for the skeleton pass.
    std::shared_ptr<spine::Atlas> atlas = spine::Atlas::createFromFileWithoutTextures(atlasFile);
    info.atlases.emplace(jsonFile, atlas);
    if (!atlas) {
        logPreload("KXLayerJsonPreload", "cannot read atlas " + atlasFile);
        return;
    }
    const std::string folder = folderOf(atlasFile);
    for (const spine::AtlasPage& page : atlas->pages())
        if (spine::isContainedRelativePath(page.name)) addImage(info, folder + page.name);
}

void KXLayerJsonPreload::parseLayoutDocument(const std::string& jsonFile, PreloadJsonResourceInfo& info) {
    std::optional<std::vector<uint8_t>> bytes = eng::FileUtils::instance().getData(jsonFile);
    if (!bytes) {
        logPreload("KXLayerJsonPreload", "cannot read " + jsonFile);
        return;
    }
    JsonDocument document(qz::Json_create(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!document.root || document.root->type != qz::Json_Object) {
        logPreload("KXLayerJsonPreload", jsonFile + ": not a layout document");
        return;
    }
    const std::string folder = folderOf(jsonFile);
    const qz::Json* sheets = qz::Json_getItem(document.root, "textures");
    const qz::Json* sheetPictures = qz::Json_getItem(document.root, "texturesPng");
    const int sheetCount = qz::Json_getSize(sheets);
    const bool useSheets = sheetCount >= 1 && sheetCount == qz::Json_getSize(sheetPictures);
    if (useSheets)
        for (const qz::Json* p = sheetPictures->child; p; p = p->next)
            if (p->valueString) addImage(info, folder + p->valueString);

    // Depth first, a widget before its children, as the layer reads them.
    std::vector<const qz::Json*> stack;
    if (const qz::Json* tree = qz::Json_getItem(document.root, "widgetTree");
        tree && tree->type == qz::Json_Object)
        stack.push_back(tree);
    while (!stack.empty()) {
        const qz::Json* widget = stack.back();
        stack.pop_back();
        const qz::Json* options = qz::Json_getItem(widget, "options");
        const char* className = qz::Json_getString(widget, "classname", "");
        if (std::strcmp(className, "QZSpineView") == 0) {
            if (const char* property = qz::Json_getString(options, "customProperty", nullptr)) {
                JsonDocument custom(qz::Json_create(property));
                const char* json = qz::Json_getString(custom.root, "JsonFile", nullptr);
                const char* atlas = qz::Json_getString(custom.root, "AtlasFile", nullptr);
                // The layer refuses other names with a warning when it builds the document.
                if (json && atlas && eng::FileUtils::isSafeRelativePath(json) &&
                    eng::FileUtils::isSafeRelativePath(atlas))
                    parseAtlas(json, atlas, info);
            }
        } else if (!useSheets) {
            // With sprite sheets the pictures below are frames of the sheets loaded above.
            if (std::strcmp(className, "ImageView") == 0) {
                if (const char* path = optionsPath(options, "fileNameData")) addImage(info, path);
            } else if (std::strcmp(className, "LabelBMFont") == 0) {
                if (const char* path = optionsPath(options, "fileNameData")) {
                    std::string page = path;
                    if (page.size() > 4 && page.compare(page.size() - 4, 4, ".fnt") == 0)
                        addImage(info, page.replace(page.size() - 4, 4, ".png"));
                }
            } else if (std::strcmp(className, "Button") == 0) {
                for (const char* key : {"normalData", "pressedData", "disabledData"})
                    if (const char* path = optionsPath(options, key)) addImage(info, path);
            }
        }
        const qz::Json* children = qz::Json_getItem(widget, "children");
        std::vector<const qz::Json*> kids;
        for (const qz::Json* c = children ? children->child : nullptr; c; c = c->next)
            if (c->type == qz::Json_Object) kids.push_back(c);
        stack.insert(stack.end(), kids.rbegin(), kids.rend());
    }
}

// ---- [main thread] --------------------------------------------------------------------------------------

void KXLayerJsonPreload::checkResults() {
    if (m_pending <= 0) {
        eng::Director::instance().scheduler()->unschedule(nullptr, kCheckKey);
        return;
    }
    if (m_busy) return;
    std::unique_ptr<PreloadJsonResourceInfo> result;
    {
        std::lock_guard lock(m_resultMutex);
        if (m_results.empty()) return;
        result = std::move(m_results.front());
        m_results.pop_front();
    }
    --m_pending;
    if (result->done) {
        callBack(std::move(result));
    } else {
        m_busy = true;
        m_loadedCount = 0;
        m_loading = std::move(result);
        // Copied: a completion may run at once and must not see the set change under it.
        const std::vector<std::string> images(m_loading->images.begin(), m_loading->images.end());
        if (images.empty()) {
            // Nothing to wait for: the next frame goes on as if the last picture had arrived.
            eng::Director::instance().scheduler()->scheduleOnce(
                nullptr, kAllLoadedKey, [this](float) { allImagesLoaded(); }, 0);
        }
        for (const std::string& image : images)
            eng::TextureCache::instance().addImageAsync(image, [this](eng::Texture2D* t) { imageLoaded(t); });
    }
    if (m_pending <= 0) eng::Director::instance().scheduler()->unschedule(nullptr, kCheckKey);
}

void KXLayerJsonPreload::imageLoaded(eng::Texture2D* texture) {
    if (!m_loading) return;
    if (texture) m_loading->textures.emplace_back(texture);
    // At least, not exactly: the count never stalls below the number of pictures it waits for.
    if (++m_loadedCount >= m_loading->images.size())
        eng::Director::instance().scheduler()->scheduleOnce(
            nullptr, kAllLoadedKey, [this](float) { allImagesLoaded(); }, 0);
}

void KXLayerJsonPreload::allImagesLoaded() {
    std::unique_ptr<PreloadJsonResourceInfo> result = std::move(m_loading);
    m_busy = false;
    if (!result) return;
    if (result->skeletons.empty()) {
        callBack(std::move(result));
        return;
    }
    // The page pictures are in the texture cache now: the pages take their textures here, on the main
    // thread, so the worker only reads the skeleton files. A page whose picture is missing from the cache
    // (its load failed, or a purge took it) is loaded now, synchronously, on this thread.
    // Skeletons cached already are dropped from the pass: an atlas without textures must never be read.
    KXSkeletonDataCache* cache = KXSkeletonDataCache::getInstance();
    for (auto it = result->atlases.begin(); it != result->atlases.end();) {
        if (!it->second || cache->getSkeletonData(it->first.c_str())) {
            it = result->atlases.erase(it);
        } else {
            it->second->loadPageTextures();
            ++it;
        }
    }
    auto second = std::make_unique<PreloadInfo>();
    second->mainFile = result->request ? result->request->mainFile : std::string();
    second->secondPass = std::move(result);
    accept(std::move(second));
}

void KXLayerJsonPreload::callBack(std::unique_ptr<PreloadJsonResourceInfo> result) {
    --m_outstanding;
    PreloadInfo* request = result->request.get();
    if (request && request->callback) {
        const PreloadJsonResourceInfo* outer = m_calling;
        m_calling = result.get();
        request->callback(request->mainFile, request->userData);
        m_calling = outer;
    }
}
