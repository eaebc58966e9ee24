// Layout-document parsing: the game's JSON reader against cJSON, RapidJSON and simdjson.
//
// The documents are the game's own layouts when FROSTELLA_RESOURCES points at a generated resource
// folder with them; otherwise a layout-like document of about 60 KB is generated. "parse" builds the tree;
// "lookup" builds it and then reads every option of every widget by name (case-insensitively where the
// library allows it, as the layout loader does).
#include "kx/utils/Json.h"

#include <benchmark/benchmark.h>
#include <cjson/cJSON.h>
#include <rapidjson/document.h>
#include <simdjson.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* OPTION_NAMES[] = {
    "name",    "x",       "y",     "width",     "height",       "scaleX",       "scaleY",    "rotation",
    "opacity", "visible", "tag",   "ZOrder",    "anchorPointX", "anchorPointY", "colorR",    "colorG",
    "colorB",  "flipX",   "flipY", "touchAble", "fileName",     "ignoreSize",   "classname", "layoutType"};

std::string generatedDocument() {
    std::ostringstream out;
    int id = 0;
    auto widget = [&](auto&& self, int depth) -> void {
        out << "{\"classname\":\"" << (depth % 2 ? "ImageView" : "Panel") << "\",\"options\":{";
        for (std::size_t i = 0; i < std::size(OPTION_NAMES); ++i) {
            if (i) out << ',';
            out << '"' << OPTION_NAMES[i] << "\":";
            if (i == 0 || i == 20)
                out << "\"item_" << id << "\"";
            else if (i == 9 || i == 17)
                out << (id % 2 ? "true" : "false");
            else
                out << (id * 7 + static_cast<int>(i)) % 768 << "." << (i % 10);
        }
        ++id;
        out << "},\"children\":[";
        if (depth < 3)
            for (int c = 0; c < 4; ++c) {
                if (c) out << ',';
                self(self, depth + 1);
            }
        out << "]}";
    };
    out << "{\"version\":\"1.0\",\"designWidth\":768,\"designHeight\":1024,\"widgetTree\":";
    widget(widget, 0);
    out << ",\"animation\":{\"classname\":null,\"name\":\"AnimationManager\",\"actionlist\":[]}}";
    return out.str();
}

std::vector<std::string> loadDocuments() {
    std::vector<std::string> docs;
    if (const char* root = std::getenv("FROSTELLA_RESOURCES"); root && std::filesystem::is_directory(root)) {
        for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
            if (e.path().extension() != ".json" || e.path().string().find("skeleton") != std::string::npos)
                continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream s;
            s << in.rdbuf();
            docs.push_back(s.str());
        }
    }
    if (docs.empty()) docs.push_back(generatedDocument());
    return docs;
}

const std::vector<std::string>& documents() {
    static const std::vector<std::string> docs = loadDocuments();
    return docs;
}

int64_t totalBytes() {
    int64_t n = 0;
    for (const auto& d : documents())
        n += static_cast<int64_t>(d.size());
    return n;
}

// Walks "classname"/"options"/"children" trees, reading every option by name.
double walkQz(const qz::Json* widget) {
    double sum = 0;
    if (const qz::Json* options = qz::Json_getItem(widget, "options"))
        for (const char* name : OPTION_NAMES)
            sum += qz::Json_getFloat(options, name, 0);
    if (const qz::Json* children = qz::Json_getItem(widget, "children"))
        for (const qz::Json* c = children->child; c; c = c->next)
            sum += walkQz(c);
    return sum;
}

double walkCJson(const cJSON* widget) {
    double sum = 0;
    if (const cJSON* options = cJSON_GetObjectItem(widget, "options"))
        for (const char* name : OPTION_NAMES)
            if (const cJSON* v = cJSON_GetObjectItem(options, name)) sum += v->valuedouble;
    if (const cJSON* children = cJSON_GetObjectItem(widget, "children"))
        for (const cJSON* c = children->child; c; c = c->next)
            sum += walkCJson(c);
    return sum;
}

double walkRapid(const rapidjson::Value& widget) {
    double sum = 0;
    if (!widget.IsObject()) return 0;
    auto options = widget.FindMember("options");
    if (options != widget.MemberEnd() && options->value.IsObject())
        for (const char* name : OPTION_NAMES) {
            auto v = options->value.FindMember(name);
            if (v != options->value.MemberEnd() && v->value.IsNumber()) sum += v->value.GetDouble();
        }
    auto children = widget.FindMember("children");
    if (children != widget.MemberEnd() && children->value.IsArray())
        for (const auto& c : children->value.GetArray())
            sum += walkRapid(c);
    return sum;
}

const qz::Json* treeRoot(const qz::Json* doc) {
    const qz::Json* tree = qz::Json_getItem(doc, "widgetTree");
    return tree ? tree : doc;
}

void json_parse_qz(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& d : documents()) {
            qz::Json* root = qz::Json_create(d.data(), d.size());
            benchmark::DoNotOptimize(root);
            qz::Json_dispose(root);
        }
    state.SetBytesProcessed(state.iterations() * totalBytes());
}

void json_parse_cjson(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& d : documents()) {
            cJSON* root = cJSON_ParseWithLength(d.data(), d.size());
            benchmark::DoNotOptimize(root);
            cJSON_Delete(root);
        }
    state.SetBytesProcessed(state.iterations() * totalBytes());
}

void json_parse_rapidjson(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& d : documents()) {
            rapidjson::Document doc;
            doc.Parse(d.data(), d.size());
            benchmark::DoNotOptimize(doc.IsObject());
        }
    state.SetBytesProcessed(state.iterations() * totalBytes());
}

void json_parse_simdjson(benchmark::State& state) {
    simdjson::dom::parser parser;
    std::vector<simdjson::padded_string> padded;
    for (const auto& d : documents())
        padded.emplace_back(d);
    for (auto _ : state)
        for (const auto& d : padded) {
            auto result = parser.parse(d);
            benchmark::DoNotOptimize(result.error());
        }
    state.SetBytesProcessed(state.iterations() * totalBytes());
}

void json_lookup_qz(benchmark::State& state) {
    double sum = 0;
    for (auto _ : state)
        for (const auto& d : documents()) {
            qz::Json* root = qz::Json_create(d.data(), d.size());
            sum += walkQz(treeRoot(root));
            qz::Json_dispose(root);
        }
    benchmark::DoNotOptimize(sum);
    state.SetBytesProcessed(state.iterations() * totalBytes());
}

void json_lookup_cjson(benchmark::State& state) {
    double sum = 0;
    for (auto _ : state)
        for (const auto& d : documents()) {
            cJSON* root = cJSON_ParseWithLength(d.data(), d.size());
            const cJSON* tree = cJSON_GetObjectItem(root, "widgetTree");
            sum += walkCJson(tree ? tree : root);
            cJSON_Delete(root);
        }
    benchmark::DoNotOptimize(sum);
    state.SetBytesProcessed(state.iterations() * totalBytes());
}

void json_lookup_rapidjson(benchmark::State& state) {
    double sum = 0;
    for (auto _ : state)
        for (const auto& d : documents()) {
            rapidjson::Document doc;
            doc.Parse(d.data(), d.size());
            if (!doc.IsObject()) continue;
            auto tree = doc.FindMember("widgetTree");
            sum += walkRapid(tree != doc.MemberEnd() ? tree->value : doc);
        }
    benchmark::DoNotOptimize(sum);
    state.SetBytesProcessed(state.iterations() * totalBytes());
}

} // namespace

BENCHMARK(json_parse_qz);
BENCHMARK(json_parse_cjson);
BENCHMARK(json_parse_rapidjson);
BENCHMARK(json_parse_simdjson);
BENCHMARK(json_lookup_qz);
BENCHMARK(json_lookup_cjson);
BENCHMARK(json_lookup_rapidjson);

BENCHMARK_MAIN();
