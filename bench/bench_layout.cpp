// Building the game's layout documents: reading, parsing and constructing every node of one document
// (KXLayerJson::create), per document of the generated resource folder and for all of them in turn.
// Pictures are in the texture cache and the files in the OS cache (one warm-up build of each first),
// so the figures are the loader's own cost. The resource folder is $FROSTELLA_RESOURCES, else the
// "resources" folder of the build tree.
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/utils/Json.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path resourceFolder() {
    if (const char* env = std::getenv("FROSTELLA_RESOURCES"); env && *env) return env;
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path("resources") : exe.parent_path().parent_path() / "resources";
}

// Resource-relative names of the layout documents (JSON with a "widgetTree").
std::vector<std::string> layoutDocuments(const fs::path& root) {
    std::vector<std::string> names;
    if (!fs::is_directory(root)) return names;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        qz::Json* doc = qz::Json_create(text.str().c_str());
        if (doc && qz::Json_getItem(doc, "widgetTree"))
            names.push_back(fs::relative(entry.path(), root).generic_string());
        qz::Json_dispose(doc);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Builds and frees one document; the number of registered nodes.
int buildOnce(const std::string& name) {
    eng::AutoreleasePool pool;
    KXLayerJson* layer = KXLayerJson::create(name.c_str());
    const int nodes = layer ? layer->getSubNodeCount() : 0;
    if (layer) layer->cleanup();
    return nodes;
}

void BM_BuildDocument(benchmark::State& state, const std::string& name) {
    int nodes = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(nodes = buildOnce(name));
    state.counters["nodes"] = nodes;
    state.counters["per_node"] =
        benchmark::Counter(static_cast<double>(nodes) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BuildAllDocuments(benchmark::State& state, const std::vector<std::string>& names) {
    int nodes = 0;
    for (auto _ : state) {
        nodes = 0;
        for (const std::string& name : names)
            nodes += buildOnce(name);
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["documents"] = static_cast<double>(names.size());
    state.counters["nodes"] = nodes;
}

} // namespace

int main(int argc, char** argv) {
    eng::setLogLevel(eng::LogLevel::Warning);
    const fs::path root = resourceFolder();
    eng::FileUtils::instance().addSearchPath(root.string());
    const std::vector<std::string> names = layoutDocuments(root);
    if (names.empty()) std::fprintf(stderr, "no layout documents under %s\n", root.string().c_str());
    for (const std::string& name : names) {
        buildOnce(name); // warm the texture and file caches
        benchmark::RegisterBenchmark(("BM_BuildDocument/" + name).c_str(), BM_BuildDocument, name)
            ->Unit(benchmark::kMicrosecond);
    }
    const std::vector<std::string> title = {"Json/welcome_android.json", "Json/infoDialog.json"};
    if (std::all_of(title.begin(), title.end(), [&](const std::string& n) {
            return std::find(names.begin(), names.end(), n) != names.end();
        }))
        benchmark::RegisterBenchmark("BM_BuildAllDocuments/title_scene", BM_BuildAllDocuments, title)
            ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_BuildAllDocuments/every_document", BM_BuildAllDocuments, names)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
