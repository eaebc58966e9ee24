#include "content/core/Registry.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace content {

namespace {

bool sameBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    if (!fs::exists(path, ec) || fs::file_size(path, ec) != bytes.size()) return false;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return old == bytes;
}

fs::path fingerprintPath(const std::string& root, const std::string& relative) {
    return fs::path(root) / ".fingerprints" / (relative + ".fp");
}

} // namespace

Output::Output(std::string root) : m_root(std::move(root)) {
    fs::create_directories(m_root);
}

std::string Output::fullPath(const std::string& relative) const {
    return (fs::path(m_root) / relative).string();
}

void Output::write(const std::string& relative, const std::vector<uint8_t>& bytes, const std::string& kind,
                   const std::string& info) {
    fs::path path = fullPath(relative);
    if (!sameBytes(path, bytes)) {
        fs::create_directories(path.parent_path());
        fs::path tmp = path;
        tmp += ".tmp";
        {
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
            out.close();
            // A full disk must fail the job: a cut-off file is never put in place.
            if (!out) {
                std::error_code ec;
                fs::remove(tmp, ec);
                throw std::runtime_error("cannot write " + path.string());
            }
        }
        fs::rename(tmp, path);
    }
    std::lock_guard lock(m_mutex);
    m_entries.push_back({relative, kind, info.empty() ? std::to_string(bytes.size()) : info});
}

void Output::write(const std::string& relative, const std::string& text, const std::string& kind) {
    write(relative, std::vector<uint8_t>(text.begin(), text.end()), kind, {});
}

bool Output::isFresh(const std::string& relative, const std::string& fingerprint) const {
    std::error_code ec;
    if (!fs::exists(fullPath(relative), ec)) return false;
    std::ifstream in(fingerprintPath(m_root, relative));
    std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return stored == fingerprint;
}

void Output::keep(const std::string& relative, const std::string& kind, const std::string& info) {
    std::lock_guard lock(m_mutex);
    m_entries.push_back({relative, kind, info});
}

void Output::setFingerprint(const std::string& relative, const std::string& fingerprint) {
    fs::path path = fingerprintPath(m_root, relative);
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::trunc) << fingerprint;
}

std::vector<ManifestEntry> Output::manifest() const {
    std::lock_guard lock(m_mutex);
    std::vector<ManifestEntry> sorted = m_entries;
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return sorted;
}

void Registry::add(std::string name, Job job) {
    m_entries.push_back({std::move(name), std::move(job)});
}

bool Registry::run(Output& out, int jobs, const std::string& filter) const {
    std::vector<const Entry*> selected;
    for (const Entry& e : m_entries)
        if (filter.empty() || e.name.find(filter) != std::string::npos) selected.push_back(&e);
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    auto worker = [&] {
        for (size_t i = next++; i < selected.size(); i = next++) {
            try {
                selected[i]->job(out);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "content: job %s failed: %s\n", selected[i]->name.c_str(), e.what());
                ok = false;
            }
        }
    };
    std::vector<std::thread> threads;
    for (int t = 1; t < std::max(1, jobs); ++t)
        threads.emplace_back(worker);
    worker();
    for (auto& t : threads)
        t.join();
    return ok;
}

} // namespace content
