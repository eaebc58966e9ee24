// The content generator: fills the game's resource folder.
//
//   frostella_content --out DIR [--jobs N] [--only FILTER] [--contact-sheet FILE.png]
//                     [--preview LAYOUT.json=FILE.png]...
//
// --preview composes a layout document from the generated pictures (hidden widgets half transparent), to
// look at a screen without the game.
#include "content/core/Preview.h"
#include "content/core/Registry.h"
#include "content/core/Sheets.h"
#include "content/jobs/Jobs.h"
#include "content/sound/SoundJobs.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    std::string out = "resources", only, sheet;
    std::vector<std::string> previews;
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
        } else if (const char* v = value("--preview")) {
            previews.push_back(v);
        } else {
            std::fprintf(stderr,
                         "usage: %s --out DIR [--jobs N] [--only FILTER] [--contact-sheet FILE.png] "
                         "[--preview LAYOUT.json=FILE.png]\n",
                         argv[0]);
            return 2;
        }
    }
    content::Registry registry;
    content::addSoundJobs(registry); // first: encoding music takes longest
    content::addContentJobs(registry);
    content::Output output(out);
    auto start = std::chrono::steady_clock::now();
    bool ok = registry.run(output, jobs, only);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A filtered run knows only part of the output, so it leaves the full manifest alone.
    if (only.empty()) content::writeManifest(output);
    if (!sheet.empty() && !content::writeContactSheet(output, sheet)) {
        std::fprintf(stderr, "content: cannot write the contact sheet %s\n", sheet.c_str());
        ok = false;
    }
    for (const std::string& p : previews) {
        size_t eq = p.find('=');
        if (eq == std::string::npos) continue;
        content::art::Canvas c = content::previewLayout(out, p.substr(0, eq), true);
        std::vector<uint8_t> png = c.png();
        if (FILE* f = std::fopen(p.substr(eq + 1).c_str(), "wb")) {
            std::fwrite(png.data(), 1, png.size(), f);
            std::fclose(f);
        }
    }
    std::printf("content: %zu files into %s in %.2f s on %d threads\n", output.manifest().size(), out.c_str(),
                seconds, jobs);
    return ok ? 0 : 1;
}
