// Two runs of the generator give byte-identical output.
#include "GeneratedContent.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>

namespace fs = std::filesystem;
using namespace contenttest;

namespace {

std::map<std::string, std::string> snapshot(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).generic_string()] =
                readText(entry.path().string()).value_or("");
    return files;
}

TEST(Determinism, TwoRunsGiveIdenticalFiles) {
    std::string base =
        (fs::temp_directory_path() / ("frostella-determinism-" + std::to_string(getpid()))).string();
    // The shared run of the content tests (two threads) is the first of the two.
    // Different thread counts must not change the bytes either.
    ASSERT_TRUE(generateInto(base + "-b", 3));
    auto a = snapshot(generatedRoot()), b = snapshot(base + "-b");
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [path, bytes] : a) {
        auto it = b.find(path);
        ASSERT_NE(it, b.end()) << path;
        EXPECT_TRUE(it->second == bytes) << path << " differs between runs";
    }
    fs::remove_all(base + "-b");
}

} // namespace
