// Node and file names built from a prefix and a number, the way the game builds them.
#pragma once

#include <cstdio>
#include <string>

namespace content::names {

// prefix + n in three digits: ("name_", 1) -> "name_001".
inline std::string numbered(const std::string& prefix, int n, const std::string& suffix = {}) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", n);
    return prefix + buf + suffix;
}

} // namespace content::names
