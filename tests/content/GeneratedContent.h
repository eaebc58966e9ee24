// One generator run shared by the content tests, and small readers for what it writes.
#pragma once

#include "content/writers/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace contenttest {

// The folder holding a complete generator run (made once per test process).
const std::string& generatedRoot();
// Runs every content job into `folder` (created) with `jobs` threads; false when a job failed.
bool generateInto(const std::string& folder, int jobs);

std::optional<std::string> readText(const std::string& path);
// Width and height of a PNG, or nothing when it does not decode.
std::optional<std::pair<int, int>> pngSize(const std::string& path);
// An XML property list as a Json tree (dict -> object, array -> array, integer/real -> number,
// string -> string, true/false -> bool); nothing when it is malformed.
std::optional<content::Json> parsePlist(const std::string& text);

} // namespace contenttest
