// Finds the font file for a label's font name.
#pragma once

#include <string>

namespace eng {

// A name ending in .ttf/.otf/.ttc (or containing '/') is a file: used as it is when it exists, else
// looked up in the content search paths. Anything else is a family name: a face bundled with the
// content as "fonts/<name>.ttf" wins; otherwise fontconfig matches it, so "Arial" gives an installed
// metric-compatible face (Liberation Sans). A name nothing matches falls back to the default face
// (logged). System matches are cached. "" only when no usable font exists at all.
std::string resolveFontFile(const std::string& nameOrPath);

// The face used when a name matches nothing: the bundled "fonts/Arial.ttf" when the content has it,
// else an installed Liberation Sans or DejaVu Sans.
std::string defaultFontFile();

} // namespace eng
