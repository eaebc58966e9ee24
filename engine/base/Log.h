// One logging entry point with a level and a category, switchable at run time.
//
// Lines go to stderr as "[level] category: message" unless a sink is installed (tests install one to
// read what was logged). Content and outside input never abort: callers log and fall back.
#pragma once

#include <functional>
#include <string>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, None = 4 };

void log(LogLevel level, const char* category, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Lines below `level` are dropped. The default is Debug in debug builds and Info otherwise;
// the environment variable FROSTELLA_LOG (debug, info, warning, error, none) overrides it at start.
void setLogLevel(LogLevel level);
LogLevel logLevel();

// Receives every line that passes the level filter instead of stderr; an empty function restores stderr.
using LogSink = std::function<void(LogLevel, const std::string& category, const std::string& message)>;
void setLogSink(LogSink sink);

// The warning behind the ENG_CHECK family: "function: message (condition is false)".
void logCheckFailed(const char* category, const char* function, const char* condition, const char* format,
                    ...) __attribute__((format(printf, 4, 5)));

// A missing or broken content file: a warning "<file>: <what>" under `category`, in every build, once per
// file. Later reports about the same file are dropped (whatever their category) until
// forgetContentWarnings(), which the file layer calls when the resources change. Any thread.
void warnContent(const char* category, const std::string& file, const std::string& what);
void forgetContentWarnings();

} // namespace eng

#define ENG_LOG_DEBUG(category, ...) ::eng::log(::eng::LogLevel::Debug, category, __VA_ARGS__)
#define ENG_LOG_INFO(category, ...) ::eng::log(::eng::LogLevel::Info, category, __VA_ARGS__)
#define ENG_LOG_WARN(category, ...) ::eng::log(::eng::LogLevel::Warning, category, __VA_ARGS__)
#define ENG_LOG_ERROR(category, ...) ::eng::log(::eng::LogLevel::Error, category, __VA_ARGS__)

// Where the engine meets a caller's mistake (a null argument, a call out of order): when `cond` is false,
// log at warning level under `category` what the caller probably did (printf-style), then return from
// the calling function, with `value` for the _VALUE form. Content and outside input that break a rule
// are not callers' mistakes: they log their own line and fall back.
#define ENG_CHECK_OR_RETURN(category, cond, ...)                                                             \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            ::eng::logCheckFailed(category, __func__, #cond, __VA_ARGS__);                                   \
            return;                                                                                          \
        }                                                                                                    \
    } while (false)
#define ENG_CHECK_OR_RETURN_VALUE(category, cond, value, ...)                                                \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            ::eng::logCheckFailed(category, __func__, #cond, __VA_ARGS__);                                   \
            return value;                                                                                    \
        }                                                                                                    \
    } while (false)
