#include "engine/platform/FileUtils.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace eng {

namespace {

constexpr const char* kCategory = "FileUtils";

std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

bool hasDotDotSegment(std::string_view path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Accepts a full path when it is well formed and names an existing file.
bool acceptableFullPath(const std::string& path) {
    if (path.find('\0') != std::string::npos || hasDotDotSegment(path)) {
        ENG_LOG_WARN(kCategory, "refused full path with '..' or NUL: %s", path.c_str());
        return false;
    }
    return isRegularFile(path);
}

std::string defaultWritablePath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return withSlash(xdg) + "frostella/";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return withSlash(home) + ".local/share/frostella/";
    return withSlash(fs::temp_directory_path().string()) + "frostella-" + std::to_string(::getuid()) + "/";
}

bool syncFolderOf(const std::string& fullPath) {
    const fs::path parent = fs::path(fullPath).parent_path();
    const fs::path folder = parent.empty() ? fs::path(".") : parent;
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (path.empty()) return;
    std::lock_guard lock(m_mutex);
    std::string p = withSlash(path);
    auto it = std::find(m_searchPaths.begin(), m_searchPaths.end(), p);
    if (it != m_searchPaths.end()) m_searchPaths.erase(it);
    if (front)
        m_searchPaths.insert(m_searchPaths.begin(), p);
    else
        m_searchPaths.push_back(p);
    resourcesChanged();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard lock(m_mutex);
    m_searchPaths.clear();
    for (const auto& p : paths)
        if (!p.empty()) m_searchPaths.push_back(withSlash(p));
    resourcesChanged();
}

std::vector<std::string> FileUtils::searchPaths() const {
    std::lock_guard lock(m_mutex);
    return m_searchPaths;
}

bool FileUtils::isAbsolutePath(std::string_view path) {
    return !path.empty() && path.front() == '/';
}

bool FileUtils::isSafeRelativePath(std::string_view path) {
    return !path.empty() && !isAbsolutePath(path) && path.find('\0') == std::string_view::npos &&
           !hasDotDotSegment(path);
}

std::string FileUtils::resolveRelative(const std::string& name) const {
    if (!isSafeRelativePath(name)) {
        if (!name.empty()) warnContent(kCategory, name, "refused (content names are relative, without '..')");
        return "";
    }
    std::lock_guard lock(m_mutex);
    if (auto it = m_fullPathCache.find(name); it != m_fullPathCache.end()) return it->second;
    for (const auto& folder : m_searchPaths) {
        std::string candidate = folder + name;
        if (isRegularFile(candidate)) {
            // Only hits are remembered: a missing file may be written later (screenshots, saves).
            m_fullPathCache.emplace(name, candidate);
            return candidate;
        }
    }
    return "";
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (isAbsolutePath(name)) return acceptableFullPath(name) ? name : "";
    return resolveRelative(name);
}

std::string FileUtils::fullPathForContent(const std::string& name) const {
    return resolveRelative(name);
}

std::string FileUtils::fullPathFromRelativeFile(const std::string& name,
                                                const std::string& relativeToFile) const {
    if (!isSafeRelativePath(name)) {
        ENG_LOG_WARN(kCategory, "refused path '%s' named by %s", name.c_str(), relativeToFile.c_str());
        return "";
    }
    std::string folder = withSlash(fs::path(relativeToFile).parent_path().string());
    // A document inside a search folder names its neighbours by content path, so an overlay can
    // replace a neighbour even when the document itself comes from the base folder.
    for (const auto& searchPath : searchPaths()) {
        if (folder.compare(0, searchPath.size(), searchPath) != 0) continue;
        std::string found = resolveRelative(folder.substr(searchPath.size()) + name);
        if (!found.empty()) return found;
        break;
    }
    if (!folder.empty() && isRegularFile(folder + name)) return folder + name;
    return resolveRelative(name);
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

std::optional<std::vector<uint8_t>> FileUtils::readFullPath(const std::string& fullPath) {
    FILE* file = std::fopen(fullPath.c_str(), "rb");
    if (!file) {
        ENG_LOG_DEBUG(kCategory, "cannot open %s: %s", fullPath.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    bool failed = std::ferror(file);
    std::fclose(file);
    if (failed) {
        ENG_LOG_WARN(kCategory, "read error in %s", fullPath.c_str());
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::vector<uint8_t>> FileUtils::getData(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        ENG_LOG_DEBUG(kCategory, "file not found: %s", name.c_str());
        return std::nullopt;
    }
    return readFullPath(path);
}

std::optional<std::string> FileUtils::getString(const std::string& name) const {
    auto bytes = getData(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool FileUtils::writeFileAtomically(const std::string& fullPath, const void* bytes, std::size_t size) {
    // The temporary name is unique per process so two processes never write into the same one.
    std::string tmp = fullPath + ".tmp" + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        ENG_LOG_WARN(kCategory, "cannot create %s: %s", tmp.c_str(), std::strerror(errno));
        return false;
    }
    const auto* p = static_cast<const uint8_t*>(bytes);
    std::size_t left = size;
    bool ok = true;
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            ok = false;
            break;
        }
        p += w;
        left -= static_cast<std::size_t>(w);
    }
    // Without the sync the rename could reach the disk before the data, leaving an empty file.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(tmp.c_str(), fullPath.c_str()) != 0) ok = false;
    if (!ok) {
        ENG_LOG_WARN(kCategory, "writing %s failed: %s", fullPath.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    if (!syncFolderOf(fullPath)) ENG_LOG_WARN(kCategory, "cannot sync the folder of %s", fullPath.c_str());
    return true;
}

void FileUtils::removeStaleTemporaries(const std::string& fullPath) {
    const fs::path target(fullPath);
    const std::string prefix = target.filename().string() + ".tmp";
    std::string folder = target.parent_path().string();
    for (const auto& name : listDirectory(folder.empty() ? "." : folder)) {
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
        const pid_t pid = pid_t(std::stol(digits));
        if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        std::error_code ec;
        fs::remove(target.parent_path() / name, ec);
        ENG_LOG_DEBUG(kCategory, "removed %s left by an interrupted write", name.c_str());
    }
}

std::string FileUtils::writablePath() const {
    std::string path;
    {
        std::lock_guard lock(m_mutex);
        path = m_writablePath.empty() ? defaultWritablePath() : m_writablePath;
    }
    if (!createDirectories(path))
        ENG_LOG_WARN(kCategory, "writable folder %s cannot be created", path.c_str());
    return path;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard lock(m_mutex);
    m_writablePath = withSlash(path);
}

std::vector<std::string> FileUtils::listDirectory(const std::string& fullPath) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(fullPath, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> FileUtils::listContentDirectory(const std::string& relativeDir) const {
    if (!relativeDir.empty() && !isSafeRelativePath(relativeDir)) {
        ENG_LOG_WARN(kCategory, "refused content folder '%s'", relativeDir.c_str());
        return {};
    }
    std::set<std::string> names;
    for (const auto& folder : searchPaths())
        for (auto& n : listDirectory(folder + relativeDir))
            names.insert(std::move(n));
    return {names.begin(), names.end()};
}

bool FileUtils::createDirectories(const std::string& fullPath) {
    std::error_code ec;
    fs::create_directories(fullPath, ec);
    return fs::is_directory(fullPath, ec);
}

void FileUtils::purgeCachedEntries() {
    std::lock_guard lock(m_mutex);
    resourcesChanged();
}

void FileUtils::resourcesChanged() {
    m_fullPathCache.clear();
    ++m_generation;
    forgetContentWarnings();
}

std::uint64_t FileUtils::resourcesGeneration() const {
    std::lock_guard lock(m_mutex);
    return m_generation;
}

} // namespace eng
