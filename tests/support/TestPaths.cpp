#include "support/TestPaths.h"

#include <cstdlib>
#include <filesystem>

namespace test {

std::string outputDir() {
    std::filesystem::create_directories(FROSTELLA_TEST_OUTPUT);
    return FROSTELLA_TEST_OUTPUT;
}

std::string resourceDir() {
    if (const char* env = std::getenv("FROSTELLA_RESOURCES"); env && *env) return env;
    return FROSTELLA_RESOURCE_DIR;
}

} // namespace test
