// The one time source of the engine and the game.
//
// Two clocks: a monotonic one for durations, intervals and frame times (it never goes back, so a device
// clock set back cannot freeze taps or timers), and the wall clock for dates and file names. The current
// clock is replaceable: tests install a SimulatedClock and advance it by hand. Main thread only.
#pragma once

#include <cstdint>

namespace eng {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary start; never decreases.
    virtual double monotonicSeconds() const = 0;
    // Milliseconds since 1970-01-01 00:00 UTC; may jump when the device clock is changed.
    virtual int64_t wallMilliseconds() const = 0;

    // Whole milliseconds of monotonicSeconds(), for the game's millisecond timings.
    int64_t monotonicMilliseconds() const { return static_cast<int64_t>(monotonicSeconds() * 1000.0); }

    // The clock in use (the system clock unless one was installed).
    static Clock& current();
    // Installs `clock` (not owned; it must outlive its installation). Null restores the system clock.
    static void setCurrent(Clock* clock);
};

// steady_clock and system_clock.
class SystemClock final : public Clock {
public:
    double monotonicSeconds() const override;
    int64_t wallMilliseconds() const override;
    static SystemClock& instance();
};

// Time that moves only when told to.
class SimulatedClock final : public Clock {
public:
    // Starts at `monotonicStart` seconds and the given wall time.
    explicit SimulatedClock(double monotonicStart = 0, int64_t wallStartMs = 1'700'000'000'000)
        : m_monotonic(monotonicStart), m_wallMs(wallStartMs) {}

    double monotonicSeconds() const override { return m_monotonic; }
    int64_t wallMilliseconds() const override { return m_wallMs; }

    // Moves both clocks forward by `seconds` (negative values are ignored).
    void advance(double seconds);
    // Sets the wall clock alone (the user changing the device's date); the monotonic clock is unaffected.
    void setWallMilliseconds(int64_t ms) { m_wallMs = ms; }

private:
    double m_monotonic;
    int64_t m_wallMs;
    double m_wallFraction = 0; // sub-millisecond remainder, so many small steps add up exactly
};

// Installs a clock for the lifetime of the object, then puts the previous one back.
class ScopedClock {
public:
    explicit ScopedClock(Clock& clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* m_previous;
};

} // namespace eng
