// Collects what the engine logs while it lives, instead of printing it, so a test can check that a
// refused call said why.
#pragma once

#include "engine/base/Log.h"

#include <string>
#include <vector>

namespace test {

struct LogLine {
    eng::LogLevel level;
    std::string category;
    std::string message;
};

class LogCapture {
public:
    LogCapture() {
        eng::setLogSink([this](eng::LogLevel level, const std::string& category, const std::string& message) {
            lines.push_back({level, category, message});
        });
    }
    ~LogCapture() { eng::setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines;
};

} // namespace test
