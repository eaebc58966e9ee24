// Content generator entry point.
#include "content/core/Registry.h"
#include "content/sound/SoundJobs.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    const char* out = "resources";
    int jobs = 2;
    std::string only;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
        if (std::strcmp(argv[i], "--jobs") == 0) jobs = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--only") == 0) only = argv[i + 1];
    }
    std::filesystem::create_directories(out);
    content::Registry registry;
    content::addSoundJobs(registry);
    content::Output output(out);
    auto start = std::chrono::steady_clock::now();
    bool ok = registry.run(output, jobs, only);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("content: %zu files into %s in %.2f s on %d threads\n", output.manifest().size(), out,
                seconds, jobs);
    return ok ? 0 : 1;
}
