#include "app/MiddlePreload.h"

#include "content/names/DecorNames.h"
#include "content/names/DressUpNames.h"
#include "content/names/MakeUpNames.h"
#include "content/names/StreetNames.h"
#include "engine/base/Ref.h"
#include "engine/render/TextureCache.h"
#include "kx/layout/KXLayerJsonPreload.h"
#include "kx/skeleton/KXSkeletonDataCache.h"
#include "scenes/beauty/CarriedLook.h"
#include "scenes/world/StreetScene.h"

#include <cstdint>

namespace names = content::names;

namespace {

struct Held {
    std::intptr_t generation = 0; // the start the callbacks must belong to
    int pending = 0;
    std::vector<eng::RefPtr<eng::Texture2D>> textures;
    std::vector<eng::RefPtr<KXSkeletonData>> skeletons;
    bool enabled = true;
};

Held& held() {
    static Held h;
    return h;
}

void arrived(const std::string&, void* userData) {
    Held& h = held();
    if (reinterpret_cast<std::intptr_t>(userData) != h.generation) return;
    --h.pending;
    KXLayerJsonPreload* preload = KXLayerJsonPreload::getInstance();
    for (const std::string& image : preload->currentImages())
        if (eng::Texture2D* texture = eng::TextureCache::instance().textureForKey(image))
            h.textures.emplace_back(texture);
    for (const auto& [json, atlas] : preload->currentSkeletons())
        if (KXSkeletonData* data = KXSkeletonDataCache::getInstance()->getSkeletonData(json.c_str()))
            h.skeletons.emplace_back(data);
}

} // namespace

MiddlePreload::Files MiddlePreload::filesFor(int id) {
    Files f;
    const int heroine = g_flagModel >= 1 && g_flagModel <= 4 ? g_flagModel : 1;
    switch (id) {
    case 6:
        f.layouts.push_back(names::makeUp::kModelLayout);
        for (int page = 0; page < names::makeUp::kPages; ++page)
            f.layouts.push_back(names::makeUp::pageLayout(page));
        f.pictures = {names::makeUp::kBackground, names::makeUp::modelPicture(heroine),
                      names::makeUp::eyeBasePicture(heroine), names::makeUp::eyeLidPicture(heroine)};
        break;
    case 7:
        f.layouts.push_back(names::dressUp::kModelLayout);
        break;
    case 11:
        f.layouts = {names::street::kLayout, names::house::kLayout, names::tree::kLayout};
        f.skeletons.push_back(StreetScene::heroineSkeletonFiles(heroine));
        f.pictures.push_back(names::street::kBackground);
        break;
    case 15:
        f.layouts.push_back(names::house::kLayout);
        break;
    case 16:
        f.layouts.push_back(names::tree::kLayout);
        break;
    default:
        break;
    }
    return f;
}

void MiddlePreload::start(int id) {
    release();
    Held& h = held();
    if (!h.enabled) return;
    const Files files = filesFor(id);
    KXLayerJsonPreload* preload = KXLayerJsonPreload::getInstance();
    void* token = reinterpret_cast<void*>(h.generation);
    for (const std::string& layout : files.layouts)
        if (preload->asyncPreload(layout.c_str(), token, arrived)) ++h.pending;
    for (const auto& [json, atlas] : files.skeletons)
        if (preload->asyncPreloadSpine(json.c_str(), atlas.c_str(), token, arrived)) ++h.pending;
    for (const std::string& picture : files.pictures) {
        ++h.pending;
        const std::intptr_t generation = h.generation;
        eng::TextureCache::instance().addImageAsync(picture, [generation](eng::Texture2D* texture) {
            Held& now = held();
            if (generation != now.generation) return;
            --now.pending;
            if (texture) now.textures.emplace_back(texture);
        });
    }
}

int MiddlePreload::pending() {
    return held().pending;
}

std::size_t MiddlePreload::heldTextures() {
    return held().textures.size();
}

std::size_t MiddlePreload::heldSkeletons() {
    return held().skeletons.size();
}

void MiddlePreload::release() {
    Held& h = held();
    ++h.generation;
    h.pending = 0;
    h.textures.clear();
    h.skeletons.clear();
}

void MiddlePreload::setEnabled(bool enabled) {
    held().enabled = enabled;
    if (!enabled) release();
}

bool MiddlePreload::isEnabled() {
    return held().enabled;
}
