#include "content/sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content::sound {

// [SECTION] basics  [SECTION] instruments  [SECTION] effect building blocks  [SECTION] processing

namespace {

constexpr double kPi = std::numbers::pi;

// Recursive sine oscillator: one multiply-add per sample instead of a call to sin().
struct Osc {
    double k, y1, y2;
    explicit Osc(double hz, double phase = 0.0) {
        double w = 2.0 * kPi * hz / kRate;
        k = 2.0 * std::cos(w);
        y1 = std::sin(phase - w);
        y2 = std::sin(phase - 2.0 * w);
    }
    double next() {
        double y = k * y1 - y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

void panGains(float pan, float& gl, float& gr) {
    double a = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kPi / 4.0;
    gl = float(std::cos(a) * std::numbers::sqrt2);
    gr = float(std::sin(a) * std::numbers::sqrt2);
}

// Zero-delay-feedback state-variable filter (stable at any centre frequency below Nyquist).
struct Svf {
    double ic1 = 0, ic2 = 0;
    double bandpass(double x, double hz, double q) {
        double g = std::tan(kPi * std::clamp(hz, 20.0, 0.45 * kRate) / kRate);
        double k = 1.0 / q;
        double a1 = 1.0 / (1.0 + g * (g + k));
        double a2 = g * a1;
        double a3 = g * a2;
        double v3 = x - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        return k * v1; // unity gain at the centre
    }
};

} // namespace

// ---- [SECTION] basics ------------------------------------------------------------------------------

void Buffer::ensure(size_t frames) {
    if (left.size() < frames) {
        left.resize(frames, 0.0f);
        right.resize(frames, 0.0f);
    }
}

void Buffer::mix(const Buffer& other, size_t offset, float gain) {
    ensure(offset + other.frames());
    for (size_t i = 0; i < other.frames(); ++i) {
        left[offset + i] += other.left[i] * gain;
        right[offset + i] += other.right[i] * gain;
    }
}

uint64_t Rng::next() {
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    return m_state * 0x2545F4914F6CDD1Dull;
}

double Rng::uniform() {
    return double(next() >> 11) * (1.0 / 9007199254740992.0);
}

uint64_t hashText(std::string_view text, uint64_t seed) {
    uint64_t h = seed;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

double midiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

size_t toFrames(double seconds) {
    return seconds <= 0 ? 0 : size_t(std::llround(seconds * kRate));
}

// ---- [SECTION] effect building blocks ----------------------------------------------------------------

double envAD(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

namespace {

// Adds the partials of one tone into `mono` from frame 0. Partials are rendered one after another,
// each only for as long as it is audible, with the shared attack/hold/release envelope.
void renderPartials(std::vector<float>& mono, double hz, std::span<const Partial> partials, double amp,
                    double attack, double hold, double release) {
    constexpr double kAudible = 6.9; // time constants to fall by 60 dB
    release = std::max(release, 0.005);
    size_t attackN = std::max<size_t>(1, toFrames(attack));
    size_t holdN = attackN + toFrames(hold);
    size_t n = holdN + toFrames(release * kAudible);
    double longest = 0;
    for (const Partial& p : partials)
        longest = p.decay > 0 ? std::max(longest, p.decay * kAudible) : 1e9;
    n = std::min(n, attackN + toFrames(std::min(longest, 1e4)));
    if (mono.size() < n) mono.resize(n, 0.0f);

    std::vector<float> env(n);
    float* e = env.data();
    double relMul = std::exp(-1.0 / (release * kRate)), rel = 1.0;
    for (size_t i = 0; i < n; ++i) {
        if (i >= holdN) rel *= relMul;
        e[i] = float((i < attackN ? double(i) / double(attackN) : 1.0) * rel * amp);
    }
    float* m = mono.data();
    for (const Partial& p : partials) {
        double f = hz * p.ratio;
        if (f <= 0 || f >= 12000.0) continue; // higher partials only make bells shrill
        size_t np = p.decay > 0 ? std::min(n, attackN + toFrames(p.decay * kAudible)) : n;
        double mul = p.decay > 0 ? std::exp(-1.0 / (p.decay * kRate)) : 1.0;
        double gain = p.amp;
        Osc osc(f);
        double k = osc.k, y1 = osc.y1, y2 = osc.y2; // the oscillator in locals: this is the hot loop
        for (size_t i = 0; i < np; ++i) {
            double y = k * y1 - y2;
            y2 = y1;
            y1 = y;
            m[i] += float(gain * y) * e[i];
            gain *= mul;
        }
    }
}

} // namespace

void mixMono(Buffer& out, const std::vector<float>& mono, size_t start, float gain, float pan) {
    float gl, gr;
    panGains(pan, gl, gr);
    gl *= gain;
    gr *= gain;
    out.ensure(start + mono.size());
    float* l = out.left.data() + start;
    float* r = out.right.data() + start;
    const float* m = mono.data();
    const size_t n = mono.size();
    for (size_t i = 0; i < n; ++i) {
        l[i] += m[i] * gl;
        r[i] += m[i] * gr;
    }
}

void addPartials(Buffer& out, double start, double hz, std::span<const Partial> partials, double amp,
                 double attack, double hold, double release, float pan) {
    std::vector<float> mono;
    renderPartials(mono, hz, partials, amp, attack, hold, release);
    mixMono(out, mono, toFrames(start), 1.0f, pan);
}

void addSweep(Buffer& out, double start, double duration, const std::function<double(double)>& hz,
              const std::function<double(double)>& amp, std::span<const double> harmonics, float pan) {
    size_t s0 = toFrames(start), n = toFrames(duration);
    out.ensure(s0 + n);
    float gl, gr;
    panGains(pan, gl, gr);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double f = hz(t);
        double sum = 0;
        for (size_t h = 0; h < harmonics.size(); ++h)
            if (f * double(h + 1) < 12000.0) sum += harmonics[h] * std::sin(phase * double(h + 1));
        phase += 2.0 * kPi * f / kRate;
        if (phase > 2.0 * kPi * 64) phase -= 2.0 * kPi * 64;
        float s = float(sum * amp(t));
        out.left[s0 + i] += s * gl;
        out.right[s0 + i] += s * gr;
    }
}

void addNoise(Buffer& out, double start, double duration, Rng& rng,
              const std::function<double(double)>& centre, const std::function<double(double)>& amp, double q,
              float pan) {
    size_t s0 = toFrames(start), n = toFrames(duration);
    out.ensure(s0 + n);
    float gl, gr;
    panGains(pan, gl, gr);
    Svf filter;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        float s = float(filter.bandpass(rng.noise(), centre(t), q) * amp(t));
        out.left[s0 + i] += s * gl;
        out.right[s0 + i] += s * gr;
    }
}

// ---- [SECTION] instruments ---------------------------------------------------------------------------

std::vector<float> renderNote(Instrument instrument, double midi, double length, int variant) {
    const double hz = midiToHz(midi);
    std::vector<float> m;
    switch (instrument) {
    case Instrument::MusicBox: {
        double tau = 0.9 * std::pow(523.0 / hz, 0.4);
        const Partial p[] = {{1.0, 1.0, tau}, {2.0, 0.16, tau * 0.45}, {5.4, 0.10, 0.05}, {8.9, 0.04, 0.02}};
        renderPartials(m, hz, p, 0.30, 0.001, length + 0.3, 0.45);
        break;
    }
    case Instrument::Celesta: {
        double tau = 0.9 * std::pow(523.0 / hz, 0.3);
        const Partial p[] = {
            {1.0, 1.0, tau}, {2.0, 0.28, tau * 0.3}, {3.0, 0.07, tau * 0.2}, {4.0, 0.09, 0.07}};
        renderPartials(m, hz, p, 0.30, 0.002, length, 0.35);
        break;
    }
    case Instrument::Bells: {
        const Partial p[] = {{1.0, 1.0, 1.0}, {2.76, 0.40, 0.35}, {5.40, 0.20, 0.15}, {8.93, 0.08, 0.08}};
        renderPartials(m, hz, p, 0.22, 0.001, length + 0.5, 0.45);
        break;
    }
    case Instrument::Pad: {
        // Two slightly detuned voices beat slowly against each other, which gives the pad its motion.
        Partial p[8];
        for (int n = 1; n <= 4; ++n) {
            double a = 0.5 / std::pow(double(n), 1.4);
            p[2 * (n - 1)] = {n * 1.0035, a, 0.0};
            p[2 * (n - 1) + 1] = {n / 1.0035, a, 0.0};
        }
        renderPartials(m, hz, p, 0.075, 0.35, length, 0.45);
        break;
    }
    case Instrument::Pluck: {
        Partial p[6];
        for (int n = 1; n <= 6; ++n)
            p[n - 1] = {double(n), 1.0 / n, 0.3 / (1.0 + 0.6 * (n - 1))};
        renderPartials(m, hz, p, 0.17, 0.003, std::min(length, 0.3), 0.1);
        break;
    }
    case Instrument::Bass: {
        const Partial p[] = {{1.0, 1.0, 0.8}, {2.0, 0.35, 0.35}, {3.0, 0.12, 0.2}, {4.0, 0.05, 0.12}};
        renderPartials(m, hz, p, 0.28, 0.006, length * 0.9, 0.12);
        break;
    }
    case Instrument::Harp: {
        Partial p[6];
        for (int n = 1; n <= 6; ++n)
            p[n - 1] = {double(n), 1.0 / std::pow(double(n), 1.2), 1.0 / (1.0 + 0.45 * (n - 1))};
        renderPartials(m, hz, p, 0.14, 0.002, length + 0.4, 0.45);
        break;
    }
    case Instrument::SleighBells: {
        // A shake is a handful of tiny jingles struck a few milliseconds apart, over a breath of noise.
        Rng rng(0x51E16B ^ uint64_t(variant));
        Buffer b;
        for (int j = 0; j < 7; ++j) {
            double t = rng.range(0.0, 0.014);
            double f = rng.range(2600.0, 7600.0);
            const Partial p[] = {{1.0, 1.0, rng.range(0.03, 0.06)}, {1.51, 0.5, 0.025}};
            addPartials(b, t, f, p, 0.035, 0.0005, 0.0, 0.08, 0);
        }
        addNoise(
            b, 0, 0.1, rng, [](double) { return 7200.0; },
            [](double t) { return 0.05 * envAD(t, 0.002, 0.03); }, 1.4, 0);
        m = b.left;
        break;
    }
    case Instrument::Kick: {
        const double harmonics[] = {1.0, 0.08};
        Buffer b;
        addSweep(
            b, 0, 0.3, [](double t) { return 48.0 + 70.0 * std::exp(-t / 0.035); },
            [](double t) { return 0.55 * envAD(t, 0.002, 0.09); }, harmonics, 0);
        m = b.left;
        break;
    }
    }
    return m;
}

void playNote(Buffer& out, Instrument instrument, const NoteEvent& note, Rng& rng) {
    int variant = instrument == Instrument::SleighBells ? int(rng.next() % 8) : 0;
    mixMono(out, renderNote(instrument, note.midi, note.length, variant), toFrames(note.start), note.velocity,
            note.pan);
}

// ---- [SECTION] processing ----------------------------------------------------------------------------

namespace {

// Parallel damped combs into series all-passes (the classic Schroeder-Moorer plate), one bank per side
// with slightly longer delays on the right for width. Each delay line runs over the whole block in
// one loop with its state in locals, which keeps even a debug build quick.
void reverbBlock(const float* in, size_t n, float* wetL, float* wetR, const ReverbSettings& s) {
    static const size_t combs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const size_t allpasses[] = {556, 441, 341, 225};
    const float feedback = s.room * 0.28f + 0.7f, damp = s.damp * 0.4f;
    for (int side = 0; side < 2; ++side) {
        float* wet = side == 0 ? wetL : wetR;
        std::fill(wet, wet + n, 0.0f);
        for (size_t size : combs) {
            size += 23 * size_t(side);
            std::vector<float> line(size, 0.0f);
            float* d = line.data();
            size_t idx = 0;
            float store = 0;
            for (size_t i = 0; i < n; ++i) {
                float y = d[idx];
                store = y * (1.0f - damp) + store * damp;
                d[idx] = in[i] + store * feedback;
                if (++idx == size) idx = 0;
                wet[i] += y;
            }
        }
        for (size_t size : allpasses) {
            size += 23 * size_t(side);
            std::vector<float> line(size, 0.0f);
            float* d = line.data();
            size_t idx = 0;
            for (size_t i = 0; i < n; ++i) {
                float b = d[idx];
                d[idx] = wet[i] + b * 0.5f;
                if (++idx == size) idx = 0;
                wet[i] = b - wet[i];
            }
        }
    }
}

} // namespace

void applyReverb(Buffer& buffer, const ReverbSettings& settings, double tailSeconds) {
    buffer.ensure(buffer.frames() + toFrames(tailSeconds));
    size_t n = buffer.frames();
    float* l = buffer.left.data();
    float* r = buffer.right.data();
    std::vector<float> in(n), wl(n), wr(n);
    for (size_t i = 0; i < n; ++i)
        in[i] = (l[i] + r[i]) * 0.015f;
    reverbBlock(in.data(), n, wl.data(), wr.data(), settings);
    const float wet = settings.wet * 3.0f;
    for (size_t i = 0; i < n; ++i) {
        l[i] += wet * wl[i];
        r[i] += wet * wr[i];
    }
}

void applyLoopReverb(Buffer& buffer, const ReverbSettings& settings) {
    // The reverb first hears the end of the loop (what is still ringing when the loop comes round;
    // even the longest setting has died away after six seconds), then the loop itself.
    size_t n = buffer.frames();
    size_t warm = std::min(n, toFrames(6.0));
    float* l = buffer.left.data();
    float* r = buffer.right.data();
    std::vector<float> in(warm + n), wl(warm + n), wr(warm + n);
    for (size_t i = 0; i < warm; ++i)
        in[i] = (l[n - warm + i] + r[n - warm + i]) * 0.015f;
    for (size_t i = 0; i < n; ++i)
        in[warm + i] = (l[i] + r[i]) * 0.015f;
    reverbBlock(in.data(), warm + n, wl.data(), wr.data(), settings);
    const float wet = settings.wet * 3.0f;
    for (size_t i = 0; i < n; ++i) {
        l[i] += wet * wl[warm + i];
        r[i] += wet * wr[warm + i];
    }
}

void foldTail(Buffer& buffer, size_t loopFrames) {
    if (loopFrames == 0) return;
    buffer.ensure(loopFrames);
    for (size_t i = loopFrames; i < buffer.frames(); ++i) {
        buffer.left[i % loopFrames] += buffer.left[i];
        buffer.right[i % loopFrames] += buffer.right[i];
    }
    buffer.left.resize(loopFrames);
    buffer.right.resize(loopFrames);
}

void crossfadeLoop(Buffer& buffer, size_t loopFrames) {
    if (loopFrames == 0 || buffer.frames() <= loopFrames) return;
    size_t x = std::min(buffer.frames() - loopFrames, loopFrames);
    for (size_t i = 0; i < x; ++i) {
        double a = std::sin(0.5 * kPi * double(i) / double(x));
        double c = std::cos(0.5 * kPi * double(i) / double(x));
        buffer.left[i] = float(buffer.left[i] * a + buffer.left[loopFrames + i] * c);
        buffer.right[i] = float(buffer.right[i] * a + buffer.right[loopFrames + i] * c);
    }
    buffer.left.resize(loopFrames);
    buffer.right.resize(loopFrames);
}

void lowpass(Buffer& buffer, double hz, bool loop) {
    double a = std::exp(-2.0 * kPi * hz / kRate);
    double yl = 0, yr = 0;
    for (size_t i = loop ? buffer.frames() - std::min<size_t>(buffer.frames(), 4096) : buffer.frames();
         i < buffer.frames(); ++i) {
        yl = (1.0 - a) * buffer.left[i] + a * yl;
        yr = (1.0 - a) * buffer.right[i] + a * yr;
    }
    for (size_t i = 0; i < buffer.frames(); ++i) {
        yl = (1.0 - a) * buffer.left[i] + a * yl;
        yr = (1.0 - a) * buffer.right[i] + a * yr;
        buffer.left[i] = float(yl);
        buffer.right[i] = float(yr);
    }
}

void highpass(Buffer& buffer, double hz) {
    double a = std::exp(-2.0 * kPi * hz / kRate);
    double yl = 0, yr = 0;
    for (size_t i = 0; i < buffer.frames(); ++i) {
        yl = (1.0 - a) * buffer.left[i] + a * yl;
        yr = (1.0 - a) * buffer.right[i] + a * yr;
        buffer.left[i] -= float(yl);
        buffer.right[i] -= float(yr);
    }
}

void fade(Buffer& buffer, double inSeconds, double outSeconds) {
    size_t n = buffer.frames();
    size_t fi = std::min(n, toFrames(inSeconds)), fo = std::min(n, toFrames(outSeconds));
    for (size_t i = 0; i < fi; ++i) {
        float g = float(i) / float(fi);
        buffer.left[i] *= g;
        buffer.right[i] *= g;
    }
    for (size_t i = 0; i < fo; ++i) {
        float g = float(i) / float(fo);
        buffer.left[n - 1 - i] *= g;
        buffer.right[n - 1 - i] *= g;
    }
}

void trimSilence(Buffer& buffer, float threshold, double keepSeconds) {
    size_t n = buffer.frames();
    auto loud = [&](size_t i) {
        return std::abs(buffer.left[i]) > threshold || std::abs(buffer.right[i]) > threshold;
    };
    size_t first = 0;
    while (first < n && !loud(first))
        ++first;
    if (first == n) return; // all silent: leave it as it is
    size_t last = n - 1;
    while (last > first && !loud(last))
        --last;
    size_t keep = toFrames(keepSeconds);
    size_t from = first > keep ? first - keep : 0;
    size_t to = std::min(n, last + 1 + keep);
    buffer.left = std::vector<float>(buffer.left.begin() + long(from), buffer.left.begin() + long(to));
    buffer.right = std::vector<float>(buffer.right.begin() + long(from), buffer.right.begin() + long(to));
}

Levels measure(const Buffer& buffer) {
    double peak = 0, sum = 0;
    for (size_t i = 0; i < buffer.frames(); ++i) {
        double l = buffer.left[i], r = buffer.right[i];
        peak = std::max({peak, std::abs(l), std::abs(r)});
        sum += l * l + r * r;
    }
    Levels levels;
    if (buffer.frames() == 0 || peak <= 0) return levels;
    levels.peakDb = 20.0 * std::log10(peak);
    levels.rmsDb = 10.0 * std::log10(sum / (2.0 * double(buffer.frames())));
    return levels;
}

void normalize(Buffer& buffer, double rmsDb, double peakDb) {
    Levels now = measure(buffer);
    if (now.peakDb <= -119) return;
    double gainDb = std::min(rmsDb - now.rmsDb, peakDb - now.peakDb);
    float gain = float(std::pow(10.0, gainDb / 20.0));
    for (size_t i = 0; i < buffer.frames(); ++i) {
        buffer.left[i] *= gain;
        buffer.right[i] *= gain;
    }
}

Pcm toPcm(const Buffer& buffer, int channels) {
    Pcm pcm;
    pcm.sampleRate = kRate;
    pcm.channels = channels == 1 ? 1 : 2;
    const size_t n = buffer.frames();
    pcm.samples.resize(n * size_t(pcm.channels));
    int16_t* out = pcm.samples.data();
    const float* l = buffer.left.data();
    const float* r = buffer.right.data();
    auto q = [](double x) { return int16_t(std::lround(std::clamp(x, -1.0, 1.0) * 32767.0)); };
    for (size_t i = 0; i < n; ++i) {
        if (pcm.channels == 1) {
            out[i] = q(0.5 * (double(l[i]) + double(r[i])));
        } else {
            out[2 * i] = q(l[i]);
            out[2 * i + 1] = q(r[i]);
        }
    }
    return pcm;
}

Buffer fromPcm(const Pcm& pcm) {
    size_t inFrames = pcm.frames();
    auto sample = [&](long frame, int channel) -> double {
        frame = std::clamp<long>(frame, 0, long(inFrames) - 1);
        int c = std::min(channel, pcm.channels - 1);
        return pcm.samples[size_t(frame) * size_t(pcm.channels) + size_t(c)] / 32768.0;
    };
    if (inFrames == 0 || pcm.sampleRate <= 0) return {};
    double step = double(pcm.sampleRate) / kRate;
    size_t outFrames = size_t(double(inFrames) / step);
    Buffer out(outFrames);
    for (size_t i = 0; i < outFrames; ++i) {
        double pos = double(i) * step;
        long k = long(pos);
        double t = pos - double(k);
        for (int c = 0; c < 2; ++c) {
            double p0 = sample(k - 1, c), p1 = sample(k, c), p2 = sample(k + 1, c), p3 = sample(k + 2, c);
            // Catmull-Rom through the four neighbours.
            double v = p1 + 0.5 * t *
                                (p2 - p0 +
                                 t * (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3 + t * (3.0 * (p1 - p2) + p3 - p0)));
            (c == 0 ? out.left : out.right)[i] = float(v);
        }
    }
    return out;
}

} // namespace content::sound
