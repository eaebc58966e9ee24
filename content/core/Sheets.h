// What the generator writes about its own output: the manifest and the contact sheet.
#pragma once

#include <string>

namespace content {

class Output;

// "manifest.txt" at the root: one line per file, "path<TAB>kind<TAB>size", sorted by path.
void writeManifest(Output& out);

// A grid of every picture in the manifest whose path contains `filter` (all when empty), each scaled to
// fit its cell, with its path written under it, saved as `file` (any path; not part of the output).
bool writeContactSheet(const Output& out, const std::string& file, const std::string& filter = {});

} // namespace content
