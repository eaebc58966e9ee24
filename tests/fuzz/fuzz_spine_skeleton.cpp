// Feeds arbitrary bytes to the skeleton JSON loader and the atlas reader, then poses and plays what
// loaded. The input is split at the first NUL: atlas text before it, skeleton JSON after it.
#include "spine/AnimationState.h"
#include "spine/Atlas.h"
#include "spine/Skeleton.h"
#include "spine/SkeletonJson.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(bytes), size);
    auto split = input.find('\0');
    std::string_view atlasText = split == std::string_view::npos ? input : input.substr(0, split);
    std::string_view json = split == std::string_view::npos ? input : input.substr(split + 1);

    auto atlas = spine::Atlas::createFromMemory(atlasText, "fuzz", [](spine::AtlasPage& page) {
        page.width = 64;
        page.height = 64;
    });
    if (!atlas)
        atlas = spine::Atlas::createFromMemory("\np.png\nbody\n  xy: 0, 0\n  size: 8, 8\n", "",
                                               [](spine::AtlasPage&) {});
    spine::SkeletonJson reader(atlas);
    auto data = reader.readData(json, "fuzz");
    if (!data) return 0;
    spine::Skeleton skeleton(data);
    for (const auto& skin : data->skins)
        skeleton.setSkin(skin.get());
    skeleton.setSlotsToSetupPose();
    auto stateData = std::make_shared<spine::AnimationStateData>(data);
    stateData->defaultMix = 0.1f;
    spine::AnimationState state(stateData);
    int track = 0;
    for (const auto& animation : data->animations) {
        state.setAnimation(track % 3, animation.get(), true);
        state.addAnimation(track % 3, animation.get(), false, 0);
        ++track;
        for (float dt : {0.0f, 0.016f, 0.3f, 7.0f}) {
            state.update(dt);
            state.apply(skeleton);
            skeleton.updateWorldTransform();
        }
    }
    eng::Rect box;
    skeleton.getBounds(box);
    return 0;
}
