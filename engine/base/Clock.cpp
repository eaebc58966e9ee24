#include "engine/base/Clock.h"

#include <chrono>
#include <cmath>

namespace eng {

namespace {
Clock* s_current = nullptr;
}

Clock& Clock::current() {
    return s_current ? *s_current : SystemClock::instance();
}

void Clock::setCurrent(Clock* clock) {
    s_current = clock;
}

double SystemClock::monotonicSeconds() const {
    using namespace std::chrono;
    static const steady_clock::time_point start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

int64_t SystemClock::wallMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

SystemClock& SystemClock::instance() {
    static SystemClock clock;
    return clock;
}

void SimulatedClock::advance(double seconds) {
    if (!(seconds > 0)) return;
    m_monotonic += seconds;
    m_wallFraction += seconds * 1000.0;
    double whole = std::floor(m_wallFraction + 1e-6);
    m_wallMs += static_cast<int64_t>(whole);
    m_wallFraction -= whole;
}

ScopedClock::ScopedClock(Clock& clock) : m_previous(s_current) {
    s_current = &clock;
}

ScopedClock::~ScopedClock() {
    s_current = m_previous;
}

} // namespace eng
