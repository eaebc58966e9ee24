// Feeds arbitrary bytes to the layout loader as a document file: it must build some layer without
// reading out of bounds or leaking, and every lookup and animation call on the result must be safe.
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "kx/layout/KXLayerJson.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const std::string& documentPath() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("fuzz_game_layout_" + std::to_string(getpid()) + ".json"))
            .string();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool quiet = (eng::setLogLevel(eng::LogLevel::None), true);
    (void)quiet;
    {
        std::ofstream out(documentPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        eng::AutoreleasePool pool;
        KXLayerJson* layer = KXLayerJson::create(documentPath().c_str());
        if (!layer) return 0;
        for (int i = -1; i <= layer->getSubNodeCount(); ++i) {
            const char* key = layer->getSubKeyByIndex(i);
            eng::Node* node = layer->getSubNodeByIndex(i);
            if (key && node) {
                layer->getSubSkeletonByKey(key);
                layer->getSubScrollLayerByKey(key);
                layer->getSubKeyByNode(node);
            }
        }
        layer->playAllAnimation(false);
        layer->playAllAnimation(true);
        layer->isAnimationPlaying("go");
        layer->getAnimationDuration("go");
        if (layer->getSubNodeCount() > 0) {
            const std::string first = layer->getSubKeyByIndex(0);
            layer->replaceSubNode(first.c_str(), eng::Node::create(), true);
            layer->playAllAnimation(true);
            layer->removeSubNode(first.c_str(), true);
            layer->playAllAnimation(true);
        }
        layer->stopAllAnimation();
        // Off stage, scheduled callbacks and actions keep their nodes alive until cleaned up.
        layer->cleanup();
    }
    return 0;
}
