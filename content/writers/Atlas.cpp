#include "content/writers/Atlas.h"

#include "content/core/Registry.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace content::atlas {

namespace {
int powerOfTwoAtLeast(int v) {
    int p = 16;
    while (p < v)
        p *= 2;
    return p;
}

struct PageBuild {
    int width = 0;
    int shelfY = 0, shelfH = 0, cursorX = 0;
    std::vector<size_t> members;
};
} // namespace

Packed pack(std::vector<Region>& regions, const std::string& pageBase, int maxSide, int padding) {
    std::vector<size_t> order(regions.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Tallest first packs shelves tightly; ties keep the caller's order so output is stable.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return regions[a].picture.height() > regions[b].picture.height();
    });
    int widest = 0;
    long area = 0;
    for (const Region& r : regions) {
        widest = std::max(widest, r.picture.width() + 2 * padding);
        area += long(r.picture.width() + padding) * (r.picture.height() + padding);
    }
    int pageWidth =
        std::min(maxSide, powerOfTwoAtLeast(std::max(widest, int(std::sqrt(double(area)) * 1.1))));
    if (widest > maxSide) throw std::invalid_argument("atlas region wider than a page");

    Packed packed;
    std::vector<PageBuild> pages(1);
    pages[0].width = pageWidth;
    packed.placements.resize(regions.size());
    for (size_t idx : order) {
        const Region& r = regions[idx];
        int w = r.picture.width(), h = r.picture.height();
        if (h + 2 * padding > maxSide) throw std::invalid_argument("atlas region taller than a page");
        PageBuild* page = &pages.back();
        if (page->cursorX + w + padding > pageWidth - padding) {
            page->shelfY += page->shelfH;
            page->shelfH = 0;
            page->cursorX = 0;
        }
        if (page->shelfY + h + 2 * padding > maxSide) {
            pages.emplace_back();
            page = &pages.back();
            page->width = pageWidth;
        }
        Placement& p = packed.placements[idx];
        p.name = r.name;
        p.page = int(pages.size()) - 1;
        p.x = page->cursorX + padding;
        p.y = page->shelfY + padding;
        p.w = w;
        p.h = h;
        page->cursorX += w + padding;
        page->shelfH = std::max(page->shelfH, h + padding);
        page->members.push_back(idx);
    }

    std::string text = "\n";
    for (size_t pi = 0; pi < pages.size(); ++pi) {
        const PageBuild& pb = pages[pi];
        int height = powerOfTwoAtLeast(pb.shelfY + pb.shelfH + padding);
        std::string name = pageBase + (pi == 0 ? "" : std::to_string(pi + 1)) + ".png";
        art::Canvas canvas(pb.width, height);
        if (pi > 0) text += "\n";
        text += name + "\n";
        text += "size: " + std::to_string(pb.width) + "," + std::to_string(height) + "\n";
        text += "format: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
        for (size_t idx : pb.members) {
            const Placement& p = packed.placements[idx];
            cairo_set_source_surface(canvas.cr(), regions[idx].picture.surface(), p.x, p.y);
            cairo_paint(canvas.cr());
            text += p.name + "\n";
            text += "  rotate: false\n";
            text += "  xy: " + std::to_string(p.x) + ", " + std::to_string(p.y) + "\n";
            text += "  size: " + std::to_string(p.w) + ", " + std::to_string(p.h) + "\n";
            text += "  orig: " + std::to_string(p.w) + ", " + std::to_string(p.h) + "\n";
            text += "  offset: 0, 0\n";
            text += "  index: -1\n";
        }
        packed.pageNames.push_back(name);
        packed.pages.push_back(std::move(canvas));
    }
    packed.text = std::move(text);
    return packed;
}

void write(Output& out, const std::string& folder, const std::string& atlasName, const Packed& packed) {
    out.write(folder + "/" + atlasName, packed.text, "atlas");
    for (size_t i = 0; i < packed.pages.size(); ++i)
        art::save(out, folder + "/" + packed.pageNames[i], packed.pages[i]);
}

} // namespace content::atlas
