// Picture decoding and encoding: the costs paid at every scene load (PNG) and every album save (JPEG).
#include "engine/base/Log.h"
#include "engine/image/Image.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// A picture with smooth areas and detail, closer to the game's art than noise or a flat colour.
std::vector<uint8_t> artLikePixels(int w, int h) {
    std::vector<uint8_t> rgba(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[4 * (std::size_t(x) + std::size_t(y) * w)];
            const double d = std::hypot(x - w / 2.0, y - h / 2.0);
            p[0] = uint8_t(x * 255 / w);
            p[1] = uint8_t(y * 255 / h);
            p[2] = uint8_t(128 + 100 * std::sin(d * 0.05));
            p[3] = uint8_t(d < w / 3.0 ? 255 : std::max(0.0, 255 - (d - w / 3.0)));
        }
    return rgba;
}

void pngDecode1024(benchmark::State& state) {
    const int w = 1024, h = 1024;
    auto source = eng::RefPtr<eng::Image>::adopt(new eng::Image);
    source->initWithRawRGBA(artLikePixels(w, h).data(), w, h, false);
    const std::vector<uint8_t> png = source->encodePng().value();
    for (auto _ : state) {
        auto image = eng::RefPtr<eng::Image>::adopt(new eng::Image);
        bool ok = image->initWithData(png.data(), png.size());
        benchmark::DoNotOptimize(ok);
    }
    state.counters["file_bytes"] = double(png.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * w * h * 4);
}
BENCHMARK(pngDecode1024)->Unit(benchmark::kMillisecond);

void jpegEncode768x1024(benchmark::State& state) {
    const int w = 768, h = 1024;
    auto image = eng::RefPtr<eng::Image>::adopt(new eng::Image);
    image->initWithRawRGBA(artLikePixels(w, h).data(), w, h, true);
    std::size_t size = 0;
    for (auto _ : state) {
        auto jpeg = image->encodeJpeg(90);
        size = jpeg ? jpeg->size() : 0;
        benchmark::DoNotOptimize(size);
    }
    state.counters["file_bytes"] = double(size);
    state.SetBytesProcessed(int64_t(state.iterations()) * w * h * 4);
}
BENCHMARK(jpegEncode768x1024)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
