// Skeletal animation: loading a skeleton file, and the per-frame cost of updating, posing and
// building draw commands for 1, 10 and 100 skeletons of 20 bones and 25 region attachments playing a
// looping animation. Figures: time per skeleton per frame ("per_skeleton", seconds with an SI prefix).
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "spine/AnimationState.h"
#include "spine/Atlas.h"
#include "spine/Skeleton.h"
#include "spine/SkeletonDrawer.h"
#include "spine/SkeletonJson.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

constexpr int BONES = 20;
constexpr int REGIONS = 25;

// Appends its arguments (strings and integers) to `s`; plain appends keep the text builders simple.
template <class... Parts>
void add(std::string& s, const Parts&... parts) {
    auto one = [&s](const auto& p) {
        if constexpr (std::is_integral_v<std::decay_t<decltype(p)>>)
            s.append(std::to_string(p));
        else
            s.append(p);
    };
    (one(parts), ...);
}

std::string atlasText() {
    std::string s = "\nparts.png\nsize: 256, 256\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (int i = 0; i < REGIONS; ++i)
        add(s, "r", i, "\n  xy: ", i % 5 * 50, ", ", i / 5 * 50,
            "\n  size: 48, 48\n  orig: 48, 48\n  offset: 0, 0\n", "  index: -1\n");
    return s;
}

// Bones in a binary tree, a slot per region spread over the bones, one looping animation that
// rotates every bone with Bezier keys, moves a few and tints a few slots.
std::string skeletonJson() {
    std::string s = R"({"skeleton": {"spine": "2.1.27"}, "bones": [{"name": "b0"})";
    for (int i = 1; i < BONES; ++i)
        add(s, R"(, {"name": "b)", i, R"(", "parent": "b)", (i - 1) / 2,
            R"(", "x": 30, "length": 30, "rotation": )", i * 7 % 40, "}");
    s.append(R"(], "slots": [)");
    for (int i = 0; i < REGIONS; ++i)
        add(s, i ? ", " : "", R"({"name": "s)", i, R"(", "bone": "b)", i % BONES, R"(", "attachment": "r)", i,
            R"("})");
    s.append(R"(], "skins": {"default": {)");
    for (int i = 0; i < REGIONS; ++i)
        add(s, i ? ", " : "", R"("s)", i, R"(": {"r)", i,
            R"(": {"x": 10, "rotation": 15, "width": 48, "height": 48}})");
    s.append(R"(}}, "animations": {"run": {"bones": {)");
    for (int i = 0; i < BONES; ++i) {
        add(s, i ? ", " : "", R"("b)", i, R"(": {"rotate": [)",
            R"({"time": 0, "angle": 0, "curve": [0.25, 0, 0.75, 1]}, {"time": 0.5, "angle": 25}, )",
            R"({"time": 1, "angle": 0}])");
        if (i % 4 == 0)
            s.append(R"(, "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 5, "y": 3}])");
        s.append("}");
    }
    s.append(R"(}, "slots": {)");
    for (int i = 0; i < 5; ++i)
        add(s, i ? ", " : "", R"("s)", i * 5,
            R"(": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "ff8080c0"}]})");
    s.append("}}}}");
    return s;
}

std::shared_ptr<spine::Atlas> makeAtlas() {
    return spine::Atlas::createFromMemory(atlasText(), "", [](spine::AtlasPage& page) {
        // Without a GL context the texture keeps its size and flags, which is all drawing needs here.
        std::vector<uint8_t> pixels(256 * 256 * 4, 255);
        page.texture.reset(eng::Texture2D::createWithData(pixels.data(), 256, 256, true));
        page.width = page.height = 256;
    });
}

void BM_SpineLoad(benchmark::State& state) {
    auto atlas = makeAtlas();
    const std::string json = skeletonJson();
    for (auto _ : state) {
        spine::SkeletonJson reader(atlas);
        auto data = reader.readData(json);
        benchmark::DoNotOptimize(data.get());
    }
    state.counters["json_bytes"] = static_cast<double>(json.size());
}
BENCHMARK(BM_SpineLoad)->Unit(benchmark::kMicrosecond);

void BM_SpineUpdateAndDraw(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto atlas = makeAtlas();
    spine::SkeletonJson reader(atlas);
    std::shared_ptr<const spine::SkeletonData> data = reader.readData(skeletonJson());
    auto stateData = std::make_shared<spine::AnimationStateData>(data);
    struct Instance {
        std::unique_ptr<spine::Skeleton> skeleton;
        std::unique_ptr<spine::AnimationState> state;
    };
    std::vector<Instance> instances;
    for (int i = 0; i < count; ++i) {
        Instance in{std::make_unique<spine::Skeleton>(data),
                    std::make_unique<spine::AnimationState>(stateData)};
        in.state->setAnimation(0, "run", true);
        in.state->update(i * 0.013f); // not all in step
        instances.push_back(std::move(in));
    }
    eng::Renderer& renderer = eng::Renderer::current();
    int quads = 0;
    for (auto _ : state) {
        renderer.beginFrame();
        for (int i = 0; i < count; ++i) {
            Instance& in = instances[i];
            in.state->update(1.0f / 60);
            in.state->apply(*in.skeleton);
            in.skeleton->updateWorldTransform();
            quads = spine::drawSkeleton(*in.skeleton, eng::AffineTransform::translation(float(i), 0),
                                        eng::Color4F(1, 1, 1, 1), renderer);
        }
        renderer.endFrame();
    }
    state.counters["quads_per_skeleton"] = quads;
    // Seconds of CPU per skeleton per frame (printed with an SI prefix: "30u" is 30 microseconds).
    state.counters["per_skeleton"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SpineUpdateAndDraw)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
