#include "spine/FileData.h"

#include "engine/platform/FileUtils.h"

namespace spine {

std::optional<std::string> readFileText(const std::string& path) {
    return eng::FileUtils::instance().getString(path);
}

std::string contentFolderOf(const std::string& path) {
    // The content name's own folder, not the folder the file was found in: a neighbour (an atlas page)
    // is then looked up through the search paths too, so an overlay replacing only the atlas still finds
    // the page picture of the base resources.
    return folderOf(path);
}

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace spine
