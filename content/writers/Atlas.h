// Texture atlases in the skeletal runtime's text format, with their packed page pictures.
//
// Regions are packed on shelves into pages of at most `maxSide` points; every region keeps its size (no
// trimming, no rotation). The atlas text starts with an empty line, then each page's name, size, format,
// filter and repeat lines and its regions.
#pragma once

#include "content/art/Canvas.h"

#include <string>
#include <vector>

namespace content {
class Output;
}

namespace content::atlas {

struct Region {
    std::string name;
    art::Canvas picture;
};

struct Placement {
    std::string name;
    int page = 0;
    int x = 0, y = 0, w = 0, h = 0; // top-left corner in the page, points
};

struct Packed {
    std::string text;
    std::vector<std::string> pageNames; // e.g. "Lucy.png", "Lucy2.png"
    std::vector<art::Canvas> pages;
    std::vector<Placement> placements;
};

// Packs the regions (in the order given, tallest first) into pages named pageBase + ".png", pageBase +
// "2.png", ...
Packed pack(std::vector<Region>& regions, const std::string& pageBase, int maxSide = 2048, int padding = 2);

// Writes folder + "/" + atlasName and the page pictures beside it.
void write(Output& out, const std::string& folder, const std::string& atlasName, const Packed& packed);

} // namespace content::atlas
