// The generator's job list and its output folder.
//
// Every piece of content is made by a job: a named function that writes one or more files through an
// Output. Jobs run in parallel and must not depend on each other's files; they must be deterministic
// (seeded randomness, no timestamps). The Output skips writing files whose bytes did not change, and
// records each file in the manifest.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace content {

struct ManifestEntry {
    std::string path; // relative to the resource root, "/" separated
    std::string kind; // "png", "json", "plist", "atlas", "fnt", "mp3", "wav", "ttf", "txt"
    std::string info; // "WxH" for pictures, seconds for sounds ("2.35s"), bytes otherwise
};

class Output {
public:
    explicit Output(std::string root);

    const std::string& root() const { return m_root; }
    std::string fullPath(const std::string& relative) const;

    // Writes `bytes` to `relative` (creating folders) unless the file already holds exactly these bytes.
    void write(const std::string& relative, const std::vector<uint8_t>& bytes, const std::string& kind,
               const std::string& info);
    void write(const std::string& relative, const std::string& text, const std::string& kind);

    // For jobs whose work is slow (external encoders): true when `relative` exists and was made from
    // inputs with this fingerprint by an earlier run; the job then only calls `keep`.
    bool isFresh(const std::string& relative, const std::string& fingerprint) const;
    // Records a fresh file in the manifest without rewriting it, and stores its fingerprint.
    void keep(const std::string& relative, const std::string& kind, const std::string& info);
    void setFingerprint(const std::string& relative, const std::string& fingerprint);

    std::vector<ManifestEntry> manifest() const; // sorted by path

private:
    std::string m_root;
    mutable std::mutex m_mutex;
    std::vector<ManifestEntry> m_entries;
};

class Registry {
public:
    using Job = std::function<void(Output&)>;

    void add(std::string name, Job job);
    // Runs every job whose name contains `filter` (all when empty) on `jobs` threads.
    // Returns false when a job threw; the failure is printed with the job's name.
    bool run(Output& out, int jobs, const std::string& filter = {}) const;

    struct Entry {
        std::string name;
        Job job;
    };
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

} // namespace content
