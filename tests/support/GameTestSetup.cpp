#include "support/GameTestSetup.h"

#include "engine/platform/FileUtils.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <unistd.h>

namespace test {

const std::string& useTemporaryWritableFolder() {
    static const std::string folder = [] {
        std::string dir = outputDir() + "/writable-" + std::to_string(::getpid()) + "/";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        eng::FileUtils::instance().setWritablePath(dir);
        return dir;
    }();
    return folder;
}

} // namespace test
