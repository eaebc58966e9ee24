// A test clock in whole milliseconds that moves only when a test moves it, so gaps such as 250 and 251 ms
// are exact. Install it with eng::Clock::setCurrent and step the director by the same time.
#pragma once

#include "engine/base/Clock.h"

#include <cstdint>

namespace test {

class MillisecondClock final : public eng::Clock {
public:
    // The middle of millisecond `ms`, so whole-millisecond reads never round down across a step.
    double monotonicSeconds() const override { return (static_cast<double>(ms) + 0.5) / 1000.0; }
    int64_t wallMilliseconds() const override { return 1'700'000'000'000 + ms; }
    int64_t ms = 100'000;
};

} // namespace test
