#include "spine/FileData.h"

#include "engine/platform/FileUtils.h"

namespace spine {

std::optional<std::string> readFileText(const std::string& path) {
    return eng::FileUtils::instance().getString(path);
}

std::string contentFolderOf(const std::string& path) {
    std::string full = eng::FileUtils::instance().fullPathForFilename(path);
    return folderOf(full.empty() ? path : full);
}

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace spine
