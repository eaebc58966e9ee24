// Platform services: where files are, reading them whole, the writable folder.
//
// Content is addressed by relative paths ("spa/bg.png") resolved against an ordered list of search
// paths, so an overlay folder added at the front replaces single files of the generated resources.
// Relative content paths never leave their root: a name with a ".." segment is refused with a log
// line. Full paths (host files such as a camera picture) are accepted only when they exist and have no
// ".." segment; `fullPathForContent` refuses them outright for names that come from documents.
// Depends on the standard library only. Thread-safe: the texture cache resolves paths on its worker.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils& instance();

    // Appends (or, with `front`, prepends) a folder to the search list; a trailing "/" is added.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    // Folders in search order, each ending with "/".
    std::vector<std::string> searchPaths() const;

    // Full path of the first search-path folder holding `name`, or "" when none does or the name is
    // refused. An existing full path without ".." segments is returned as it is.
    std::string fullPathForFilename(const std::string& name) const;
    // Like fullPathForFilename but only for relative content names (names that come from documents): full
    // paths are refused too, with one warning per name.
    std::string fullPathForContent(const std::string& name) const;
    // Resolves `name` next to the file `relativeToFile` (a full path), e.g. a particle texture named by
    // its plist. Inside a search folder the neighbour is looked up as a content path (an overlay can
    // replace it); then next to the file itself; then `name` alone through the search paths.
    // Relative names only; "" when missing or refused.
    std::string fullPathFromRelativeFile(const std::string& name, const std::string& relativeToFile) const;

    bool isFileExist(const std::string& name) const;
    static bool isAbsolutePath(std::string_view path);
    // True for a non-empty relative path with no "..", no NUL and no leading "/".
    static bool isSafeRelativePath(std::string_view path);

    // Whole-file reads by content name or full path (resolved as fullPathForFilename); nullopt when the
    // file is missing, refused or unreadable.
    std::optional<std::vector<uint8_t>> getData(const std::string& name) const;
    std::optional<std::string> getString(const std::string& name) const;
    // Reads a full path as given, without search-path resolution.
    static std::optional<std::vector<uint8_t>> readFullPath(const std::string& fullPath);

    // Writes `bytes` to `fullPath` through a temporary file that is synced and renamed over the old
    // one, then syncs the folder: a crash leaves either the old or the new file, never a mix.
    static bool writeFileAtomically(const std::string& fullPath, const void* bytes, std::size_t size);
    // Deletes temporaries of `fullPath` left by writers that were killed (their process is gone).
    static void removeStaleTemporaries(const std::string& fullPath);

    // The folder for saved state and pictures, ending with "/" and created on demand. Defaults to
    // $XDG_DATA_HOME/frostella/ (or ~/.local/share/frostella/, or the temporary folder as a last resort).
    std::string writablePath() const;
    // Overrides the writable folder (a command-line or settings override); "" restores the default.
    void setWritablePath(const std::string& path);

    // Names (not paths) of the entries of a folder given by full path, sorted; empty when unreadable.
    static std::vector<std::string> listDirectory(const std::string& fullPath);
    // Names found under a relative content folder in any search path, merged and sorted.
    std::vector<std::string> listContentDirectory(const std::string& relativeDir) const;
    // Creates a folder and its parents; true when it exists afterwards.
    static bool createDirectories(const std::string& fullPath);

    // Forgets resolved names (call after files were added to a search folder).
    void purgeCachedEntries();
    // Changes whenever the search paths change or purgeCachedEntries() runs: what was found missing or
    // broken before may be there now (caches of failures compare it). Content warnings are forgotten then
    // too.
    std::uint64_t resourcesGeneration() const;

private:
    FileUtils() = default;
    std::string resolveRelative(const std::string& name) const;
    void resourcesChanged(); // with m_mutex held

    mutable std::mutex m_mutex;
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
    mutable std::unordered_map<std::string, std::string> m_fullPathCache;
    std::uint64_t m_generation = 0;
};

} // namespace eng
