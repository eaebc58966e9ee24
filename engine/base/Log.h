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
