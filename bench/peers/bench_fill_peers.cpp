// The bucket fill on a 1024 x 1024 colouring page against OpenCV's floodFill on the same picture packed as
// 32-bit values (one int per pixel), in one run. Exact: black outlines on white, our fill stops at black,
// OpenCV's fills what equals the seed. With tolerance: soft-edged outlines on slightly mottled paper, our
// fill stops within 384 of black, OpenCV's takes what lies within a fixed range of the seed (the paper).
// Both fill the big background region around the shapes; MP/s counts the pixels each one painted.
// OpenCV gets its mask made once and cleared outside the timing. Never linked into the game.
#include "kx/paint/KXGraphics.h"

#include <opencv2/imgproc.hpp>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int SIZE = 1024;
constexpr int SEED_X = 210, SEED_Y = 40; // in the top stretch between the diagonals, above the wave
constexpr uint32_t BLACK = 0xFF000000u, RED = 0xFF0000FFu;

// Ink coverage 0..1 of a page of rings and crossing lines, about 3 pixels wide.
float ink(int x, int y) {
    float d = 1e9f;
    for (int gy = 0; gy < 5; ++gy)
        for (int gx = 0; gx < 5; ++gx) {
            const float cx = 110.0f + gx * 200.0f, cy = 110.0f + gy * 200.0f;
            const float r = 40.0f + float((gx * 7 + gy * 3) % 5) * 12.0f;
            d = std::min(d, std::fabs(std::hypot(x - cx, y - cy) - r));
        }
    // Two diagonals and a wavy line cut the background into a maze of stretches.
    d = std::min(d, std::fabs(float(x - y)) * 0.7071f);
    d = std::min(d, std::fabs(float(x + y - SIZE)) * 0.7071f);
    d = std::min(d, std::fabs(y - 512.0f - 60.0f * std::sin(x / 40.0f)));
    return std::clamp(2.0f - d, 0.0f, 1.0f);
}

uint32_t grey(int g) {
    return uint32_t(g) | uint32_t(g) << 8 | uint32_t(g) << 16 | 0xFF000000u;
}

const std::vector<uint32_t>& page(bool soft) {
    static std::vector<uint32_t> pages[2];
    std::vector<uint32_t>& p = pages[soft];
    if (p.empty()) {
        p.resize(size_t(SIZE) * SIZE);
        std::mt19937 random(7);
        std::uniform_int_distribution<int> paper(248, 255);
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x) {
                const float k = ink(x, y);
                uint32_t& px = p[size_t(y) * SIZE + size_t(x)];
                if (!soft)
                    px = k >= 0.5f ? BLACK : grey(255);
                else
                    px = grey(int(std::lround((1 - k) * paper(random))));
            }
    }
    return p;
}

void fillOurs(benchmark::State& state, bool soft) {
    const std::vector<uint32_t>& source = page(soft);
    std::vector<uint32_t> work(source.size());
    long painted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(work.data(), source.data(), source.size() * 4);
        state.ResumeTiming();
        painted =
            KXGraphics::fillColor(work.data(), SIZE, SIZE, SEED_X, SEED_Y, RED, {BLACK}, soft ? 384 : 0);
        benchmark::DoNotOptimize(work.data());
    }
    state.counters["MP/s"] =
        benchmark::Counter(double(painted) * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
    state.counters["painted"] = double(painted);
}

void fillOpenCV(benchmark::State& state, bool soft) {
    const std::vector<uint32_t>& source = page(soft);
    cv::Mat work(SIZE, SIZE, CV_32SC1);
    cv::Mat mask(SIZE + 2, SIZE + 2, CV_8UC1);
    const int seedValue = int(source[size_t(SEED_Y) * SIZE + SEED_X]);
    // The paper's grey levels 248..255 as packed ints lie within 7 * 0x010101 of the white seed.
    const double range = soft ? 7.0 * 0x010101 : 0.0;
    int painted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(work.ptr(), source.data(), source.size() * 4);
        mask.setTo(0);
        state.ResumeTiming();
        if (soft)
            painted = cv::floodFill(work, mask, {SEED_X, SEED_Y}, cv::Scalar(int(RED)), nullptr,
                                    cv::Scalar(range), cv::Scalar(range), 4 | cv::FLOODFILL_FIXED_RANGE);
        else
            painted = cv::floodFill(work, {SEED_X, SEED_Y}, cv::Scalar(int(RED)), nullptr, cv::Scalar(0),
                                    cv::Scalar(0), 4);
        benchmark::DoNotOptimize(work.ptr());
    }
    (void)seedValue;
    state.counters["MP/s"] =
        benchmark::Counter(double(painted) * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
    state.counters["painted"] = double(painted);
}

void fill_ours_exact(benchmark::State& s) {
    fillOurs(s, false);
}
void fill_opencv_exact(benchmark::State& s) {
    fillOpenCV(s, false);
}
void fill_ours_tolerance(benchmark::State& s) {
    fillOurs(s, true);
}
void fill_opencv_tolerance(benchmark::State& s) {
    fillOpenCV(s, true);
}

} // namespace

BENCHMARK(fill_ours_exact)->Unit(benchmark::kMicrosecond);
BENCHMARK(fill_opencv_exact)->Unit(benchmark::kMicrosecond);
BENCHMARK(fill_ours_tolerance)->Unit(benchmark::kMicrosecond);
BENCHMARK(fill_opencv_tolerance)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
