#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

namespace eng {

namespace {

LogLevel initialLevel() {
    if (const char* env = std::getenv("FROSTELLA_LOG")) {
        static const struct {
            const char* name;
            LogLevel level;
        } names[] = {{"debug", LogLevel::Debug},
                     {"info", LogLevel::Info},
                     {"warning", LogLevel::Warning},
                     {"error", LogLevel::Error},
                     {"none", LogLevel::None}};
        for (const auto& n : names)
            if (std::strcmp(env, n.name) == 0) return n.level;
    }
#ifdef FROSTELLA_DEBUG
    return LogLevel::Debug;
#else
    return LogLevel::Info;
#endif
}

struct LogState {
    std::mutex mutex; // worker threads (texture decoding, preloading) log too
    LogLevel level = initialLevel();
    LogSink sink;
    std::set<std::string> warnedFiles; // content files already reported
};

LogState& state() {
    static LogState s;
    return s;
}

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::None:
        break;
    }
    return "";
}

} // namespace

void log(LogLevel level, const char* category, const char* format, ...) {
    LogState& s = state();
    if (level < s.level || level == LogLevel::None) return;
    char buffer[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::lock_guard lock(s.mutex);
    if (s.sink) {
        s.sink(level, category ? category : "", buffer);
        return;
    }
    std::fprintf(stderr, "[%s] %s: %s\n", levelName(level), category ? category : "", buffer);
}

void logCheckFailed(const char* category, const char* function, const char* condition, const char* format,
                    ...) {
    if (LogLevel::Warning < state().level) return;
    char hint[1536];
    va_list args;
    va_start(args, format);
    std::vsnprintf(hint, sizeof hint, format, args);
    va_end(args);
    log(LogLevel::Warning, category, "%s: %s (%s is false)", function, hint, condition);
}

void setLogLevel(LogLevel level) {
    state().level = level;
}
LogLevel logLevel() {
    return state().level;
}

void setLogSink(LogSink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

void warnContent(const char* category, const std::string& file, const std::string& what) {
    LogState& s = state();
    {
        std::lock_guard lock(s.mutex);
        if (!s.warnedFiles.insert(file).second) return;
    }
    log(LogLevel::Warning, category, "%s: %s", file.c_str(), what.c_str());
}

void forgetContentWarnings() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.warnedFiles.clear();
}

} // namespace eng
