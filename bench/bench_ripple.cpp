// The ripple step at 256 x 192 (the energy map the ripple layer steps once a frame) against the
// textbook two-buffer kernel written here, in one run. Both start from the same drops; ours also writes
// the texture words (the upload itself needs GL and is left out: there is no context here).
#include "kx/paint/RippleEnergyMap.h"

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

namespace {

constexpr int W = 256, H = 192;

void ripple_ours(benchmark::State& state) {
    RippleEnergyMap map;
    map.generate(W, H);
    for (int i = 0; i < 12; ++i)
        map.dropSphere(20 + i * 19, 30 + (i * 37) % 130, 8, 40);
    for (auto _ : state) {
        map.update();
        benchmark::DoNotOptimize(map.heights().data());
    }
    state.counters["cells/s"] =
        benchmark::Counter(double(W - 2) * (H - 2) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// The classic kernel: one loop over the interior, the new height written over the older buffer.
void textbookStep(std::vector<int>& previous, std::vector<int>& current, int damping) {
    for (int y = 1; y < H - 1; ++y)
        for (int x = 1; x < W - 1; ++x) {
            const int i = y * W + x;
            current[size_t(i)] = ((previous[size_t(i - 1)] + previous[size_t(i + 1)] +
                                   previous[size_t(i - W)] + previous[size_t(i + W)]) >>
                                  1) -
                                 current[size_t(i)];
            current[size_t(i)] -= current[size_t(i)] >> damping;
        }
    std::swap(previous, current);
}

void ripple_textbook(benchmark::State& state) {
    std::vector<int> previous(size_t(W) * H), current(size_t(W) * H);
    RippleEnergyMap seeds;
    seeds.generate(W, H);
    for (int i = 0; i < 12; ++i)
        seeds.dropSphere(20 + i * 19, 30 + (i * 37) % 130, 8, 40);
    previous = seeds.heights();
    for (auto _ : state) {
        textbookStep(previous, current, 5);
        benchmark::DoNotOptimize(previous.data());
    }
    state.counters["cells/s"] =
        benchmark::Counter(double(W - 2) * (H - 2) * double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(ripple_ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(ripple_textbook)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
