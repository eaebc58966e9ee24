// Folders the tests read from and write to.
#pragma once

#include <string>

namespace test {

// Where failing comparisons write their actual and expected pictures; created on demand.
std::string outputDir();
// The generated resource folder of this build.
std::string resourceDir();

} // namespace test
