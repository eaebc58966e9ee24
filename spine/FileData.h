// Reads a whole content file for the loaders of this folder.
#pragma once

#include <optional>
#include <string>

namespace spine {

// The bytes of a content file (a relative path resolved through the search paths, or a full path),
// or nothing when it cannot be read.
std::optional<std::string> readFileText(const std::string& path);
// The folder part of `path` ("" when it has none), without the trailing '/'.
std::string folderOf(const std::string& path);
// The folder its neighbours are named from: the content name's folder, looked up through the search
// paths like the file itself.
std::string contentFolderOf(const std::string& path);

} // namespace spine
