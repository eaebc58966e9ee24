// Finds the font file for a label's font name.
#pragma once

#include <string>

namespace eng {

// A name ending in .ttf/.otf/.ttc (or containing '/') is a file: used as it is when it exists, else
// looked up in the content search paths. Anything else is a family name matched through fontconfig,
// so "Arial" gives an installed metric-compatible face (Liberation Sans). A name nothing matches falls
// back to the default sans face (logged). Results are cached. "" only when no usable font exists at all.
std::string resolveFontFile(const std::string& nameOrPath);

// The face used when a name matches nothing.
std::string defaultFontFile();

} // namespace eng
