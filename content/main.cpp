// Content generator entry point.
#include <cstdio>
#include <cstring>
#include <filesystem>

int main(int argc, char** argv) {
    const char* out = "resources";
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
    std::filesystem::create_directories(out);
    std::printf("content: %s\n", out);
    return 0;
}
