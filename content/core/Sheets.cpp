#include "content/core/Sheets.h"

#include "content/art/Canvas.h"
#include "content/art/Draw.h"
#include "content/core/Registry.h"

#include <algorithm>
#include <cmath>

namespace content {

void writeManifest(Output& out) {
    std::string text;
    for (const ManifestEntry& e : out.manifest())
        text += e.path + "\t" + e.kind + "\t" + e.info + "\n";
    out.write("manifest.txt", text, "txt");
}

bool writeContactSheet(const Output& out, const std::string& file, const std::string& filter) {
    std::vector<std::string> paths;
    for (const ManifestEntry& e : out.manifest())
        if (e.kind == "png" && (filter.empty() || e.path.find(filter) != std::string::npos))
            paths.push_back(e.path);
    const int cell = 170, label = 28, cols = 10;
    int rows = std::max(1, int((paths.size() + cols - 1) / cols));
    art::Canvas sheet(cols * cell, rows * (cell + label));
    cairo_t* cr = sheet.cr();
    art::setColour(cr, art::pal::night);
    cairo_paint(cr);
    for (size_t i = 0; i < paths.size(); ++i) {
        double x = double(i % cols) * cell, y = double(i / cols) * (cell + label);
        // a light checker shows transparency
        for (int cy = 0; cy < 8; ++cy)
            for (int cx = 0; cx < 8; ++cx) {
                art::setColour(cr, (cx + cy) % 2 ? art::pal::lilacLight : art::pal::ice);
                cairo_rectangle(cr, x + 5 + cx * 20, y + 5 + cy * 20, 20, 20);
                cairo_fill(cr);
            }
        cairo_surface_t* pic = art::loadPng(out.fullPath(paths[i]));
        if (pic) {
            double w = cairo_image_surface_get_width(pic), h = cairo_image_surface_get_height(pic);
            double k = std::min(1.0, std::min(160.0 / w, 160.0 / h));
            cairo_save(cr);
            cairo_translate(cr, x + 5 + (160 - w * k) / 2, y + 5 + (160 - h * k) / 2);
            cairo_scale(cr, k, k);
            cairo_set_source_surface(cr, pic, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(pic);
        }
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 10);
        art::setColour(cr, art::pal::white);
        std::string name = paths[i];
        if (name.size() > 30) name = "..." + name.substr(name.size() - 27);
        cairo_move_to(cr, x + 5, y + cell + 12);
        cairo_show_text(cr, name.c_str());
    }
    cairo_surface_flush(sheet.surface());
    return cairo_surface_write_to_png(sheet.surface(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

} // namespace content
