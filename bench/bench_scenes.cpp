// Every scene of the game played for 600 frames, headless on llvmpipe through the real host.
//
// Each scene is reached by playing one of the demo scripts (host/demo) up to the screenshot that shows
// it, on simulated time; then 600 more frames run with nobody touching the screen. Printed per scene:
// the game thread's CPU time per frame (mean and slowest, ms), the draw calls, quads and quads left out
// as off-target (means per frame), and the bytes of the textures resident after the last frame. Nothing
// is asserted; the table is for comparing one build with another.
//
// Usage: bench_scenes [NAME...]   (only those scenes; default all)
// The resource folder is $FROSTELLA_RESOURCES, else "resources" next to the build's bench folder.
#include "app/AppDelegate.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "host/Driver.h"
#include "host/GameEntry.h"
#include "host/Host.h"
#include "host/InputSink.h"
#include "host/Script.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 600;

struct SceneEntry {
    const char* name;
    const char* script;     // in host/demo
    const char* screenshot; // the scene shows when the script reaches this screenshot
};

const SceneEntry kScenes[] = {
    {"title", "demo.txt", "02-title.png"},
    {"street", "decorating.txt", "decor-01-street.png"},
    {"house", "decorating.txt", "decor-02-house.png"},
    {"tree", "decorating.txt", "decor-05-tree.png"},
    {"street-visited", "decorating.txt", "decor-07-street-again.png"},
    {"make-up", "makeup.txt", "makeup-01-sophie-arrives.png"},
    {"dress-up", "dressing.txt", "dressing-10-sophie-arrives.png"},
    {"boyfriend", "boyfriend.txt", "boy-01-entry.png"},
    {"show", "show.txt", "show-04-square.png"},
    {"spa", "spa.txt", "spa-01-arrives.png"},
    {"game001", "game001.txt", "game001-03-tree.png"},
    {"game002", "game002.txt", "game002-go.png"},
    {"game003", "game003.txt", "game003-03-play.png"},
};

fs::path resourceFolder() {
    if (const char* env = std::getenv("FROSTELLA_RESOURCES"); env && *env) return env;
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path("resources") : exe.parent_path().parent_path() / "resources";
}

double threadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// The script's commands before the screenshot `shot`; false when the file or the shot is missing.
bool commandsUpTo(const SceneEntry& scene, std::vector<host::ScriptCommand>& out, std::string& error) {
    std::ifstream in(fs::path(FROSTELLA_DEMO_DIR) / scene.script);
    if (!in) {
        error = std::string("cannot read ") + scene.script;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto commands = host::parseScript(text.str(), error);
    if (!commands) return false;
    for (const auto& c : *commands) {
        if (c.name == "screenshot" && !c.args.empty() && c.args[0] == scene.screenshot) return true;
        out.push_back(c);
    }
    error = std::string(scene.script) + " takes no screenshot " + scene.screenshot;
    return false;
}

struct Figures {
    double cpuMs = 0, worstCpuMs = 0;
    double drawCalls = 0, quads = 0, culled = 0;
    double textureBytes = 0;
};

bool play(const SceneEntry& scene, const fs::path& scratch, Figures& f, std::string& error) {
    std::vector<host::ScriptCommand> commands;
    if (!commandsUpTo(scene, commands, error)) return false;
    fs::remove_all(scratch);
    host::Options o;
    o.headless = true;
    o.seed = 1;
    o.dataDir = (scratch / "data").string();
    o.albumDir = (scratch / "album").string();
    o.shotsDir = (scratch / "shots").string();
    o.resourcesDir = resourceFolder().string();
    host::Host h(o, createFrostellaApplication());
    h.useSimulatedTime();
    if (!h.init(error)) return false;
    h.bridge().setIncomingCallback(host::gameIncomingEntry());
    h.bridge().setRetStringCallback(host::gameRetStringEntry());
    host::DirectInput input(h);
    std::ostringstream log;
    host::Driver driver(h, input, log);
    if (driver.run(commands) != 0) {
        error = "the script failed: " + log.str().substr(log.str().rfind('{'));
        return false;
    }
    for (int i = 0; i < kFrames; ++i) {
        const double start = threadSeconds();
        h.step(host::Driver::kFrame);
        const double ms = (threadSeconds() - start) * 1000;
        f.cpuMs += ms;
        f.worstCpuMs = std::max(f.worstCpuMs, ms);
        const eng::RenderStats& st = eng::Renderer::current().lastFrameStats();
        f.drawCalls += st.drawCalls;
        f.quads += st.quads;
        f.culled += st.culledQuads;
    }
    f.cpuMs /= kFrames;
    f.drawCalls /= kFrames;
    f.quads /= kFrames;
    f.culled /= kFrames;
    f.textureBytes = double(eng::Texture2D::residentBytes());
    h.shutdown();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    eng::setLogLevel(eng::LogLevel::Error);
    std::vector<std::string> only(argv + 1, argv + argc);
    const fs::path scratch =
        fs::temp_directory_path() / ("frostella-bench-scenes-" + std::to_string(getpid()));
    std::printf("%-15s %10s %10s %10s %10s %10s %12s\n", "scene", "cpu ms", "worst ms", "draws", "quads",
                "culled", "texture MB");
    int status = 0;
    for (const SceneEntry& scene : kScenes) {
        if (!only.empty() && std::find(only.begin(), only.end(), scene.name) == only.end()) continue;
        Figures f;
        std::string error;
        if (!play(scene, scratch, f, error)) {
            std::printf("%-15s failed: %s\n", scene.name, error.c_str());
            status = 1;
            continue;
        }
        std::printf("%-15s %10.2f %10.2f %10.1f %10.1f %10.1f %12.1f\n", scene.name, f.cpuMs, f.worstCpuMs,
                    f.drawCalls, f.quads, f.culled, f.textureBytes / (1024.0 * 1024.0));
        std::fflush(stdout);
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return status;
}
