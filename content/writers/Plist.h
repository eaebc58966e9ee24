// XML property lists written from a Json value tree: objects become dicts (in insertion order), arrays
// arrays, whole numbers <integer>, other numbers <real>, booleans <true/>/<false/>, strings <string>.
#pragma once

#include "content/writers/Json.h"

#include <string>

namespace content::plist {

std::string document(const Json& root);

// The "{x,y}" text the property-list node files use for points and sizes.
std::string pair(double a, double b);

} // namespace content::plist
