// The content generator: fills the game's resource folder.
//
//   frostella_content --out DIR [--jobs N] [--only FILTER] [--contact-sheet FILE.png]
#include "content/core/Registry.h"
#include "content/core/Sheets.h"
#include "content/jobs/Jobs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    std::string out = "resources", only, sheet;
    int jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 1; i < argc; ++i) {
        auto value = [&](const char* flag) -> const char* {
            if (std::strcmp(argv[i], flag) != 0 || i + 1 >= argc) return nullptr;
            return argv[++i];
        };
        if (const char* v = value("--out")) {
            out = v;
        } else if (const char* v = value("--jobs")) {
            jobs = std::max(1, std::atoi(v));
        } else if (const char* v = value("--only")) {
            only = v;
        } else if (const char* v = value("--contact-sheet")) {
            sheet = v;
        } else {
            std::fprintf(stderr,
                         "usage: %s --out DIR [--jobs N] [--only FILTER] [--contact-sheet FILE.png]\n",
                         argv[0]);
            return 2;
        }
    }
    content::Registry registry;
    content::addContentJobs(registry);
    content::Output output(out);
    bool ok = registry.run(output, jobs, only);
    // A filtered run knows only part of the output, so it leaves the full manifest alone.
    if (only.empty()) content::writeManifest(output);
    if (!sheet.empty() && !content::writeContactSheet(output, sheet)) {
        std::fprintf(stderr, "content: cannot write the contact sheet %s\n", sheet.c_str());
        ok = false;
    }
    std::printf("content: %zu files in %s\n", output.manifest().size(), out.c_str());
    return ok ? 0 : 1;
}
