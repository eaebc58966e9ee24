#include "content/core/Preview.h"

#include "content/writers/Json.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>

namespace content {

namespace {
constexpr double kPi = 3.14159265358979323846;

std::optional<Json> readJson(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return Json::parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

double num(const Json& o, const char* key, double fallback) {
    const Json* v = o.find(key);
    return v && v->isNumber() ? v->number() : fallback;
}

std::string str(const Json& o, const char* key) {
    const Json* v = o.find(key);
    return v && v->isString() ? v->string() : std::string();
}

class Pictures {
public:
    explicit Pictures(std::string root) : m_root(std::move(root)) {}
    ~Pictures() {
        for (auto& [k, s] : m_cache)
            if (s) cairo_surface_destroy(s);
    }
    cairo_surface_t* get(const std::string& rel) {
        auto it = m_cache.find(rel);
        if (it != m_cache.end()) return it->second;
        return m_cache[rel] = art::loadPng(m_root + "/" + rel);
    }

private:
    std::string m_root;
    std::map<std::string, cairo_surface_t*> m_cache;
};

struct LayoutPainter {
    cairo_t* cr;
    Pictures& pics;
    bool showHidden;

    std::string picturePath(const Json& opt) {
        for (const char* key : {"fileNameData", "normalData"})
            if (const Json* ref = opt.find(key))
                if (const Json* p = ref->find("path")) return p->string();
        return {};
    }

    std::pair<double, double> contentSize(const Json& opt) {
        std::string cls = str(opt, "classname");
        if (cls == "ImageView" || cls == "Button") {
            if (cairo_surface_t* s = pics.get(picturePath(opt)))
                return {cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
            return {0, 0};
        }
        return {num(opt, "width", 0), num(opt, "height", 0)};
    }

    // Draws `widget` in its parent's content space (y up); pw/ph/pax/pay describe the parent.
    void paint(const Json& widget, double pw, double ph, double pax, double pay, double alpha, bool isRoot) {
        const Json* optp = widget.find("options");
        if (!optp) return;
        const Json& opt = *optp;
        const Json* vis = opt.find("visible");
        bool visible = !vis || (vis->isBool() && vis->boolean());
        if (!visible && !showHidden) return;
        double a = alpha * (visible ? 1.0 : 0.5) * num(opt, "opacity", 255) / 255.0;
        const std::pair<double, double> size = contentSize(opt);
        const double w = size.first, h = size.second;
        double ax = num(opt, "anchorPointX", 0.5), ay = num(opt, "anchorPointY", 0.5);
        cairo_save(cr);
        if (!isRoot) {
            cairo_translate(cr, num(opt, "x", 0) + pw * pax, num(opt, "y", 0) + ph * pay);
            cairo_rotate(cr, -num(opt, "rotation", 0) * kPi / 180);
            cairo_scale(cr, num(opt, "scaleX", 1), num(opt, "scaleY", 1));
            cairo_translate(cr, -ax * w, -ay * h);
        }
        std::vector<const Json*> kids;
        if (const Json* c = widget.find("children"))
            for (const Json& k : c->items())
                kids.push_back(&k);
        std::stable_sort(kids.begin(), kids.end(), [](const Json* x, const Json* y) {
            return num(*x->find("options"), "ZOrder", 0) < num(*y->find("options"), "ZOrder", 0);
        });
        auto child = [&](const Json* k) { paint(*k, w, h, isRoot ? 0 : ax, isRoot ? 0 : ay, a, false); };
        for (const Json* k : kids)
            if (num(*k->find("options"), "ZOrder", 0) < 0) child(k);
        std::string cls = str(opt, "classname");
        if (cls == "ImageView" || cls == "Button") {
            if (cairo_surface_t* s = pics.get(picturePath(opt))) {
                cairo_save(cr);
                cairo_translate(cr, 0, h);
                cairo_scale(cr, 1, -1);
                cairo_set_source_surface(cr, s, 0, 0);
                cairo_paint_with_alpha(cr, a);
                cairo_restore(cr);
            }
        } else if (cls == "Label") {
            cairo_save(cr);
            cairo_scale(cr, 1, -1);
            cairo_set_font_size(cr, num(opt, "fontSize", 20));
            cairo_set_source_rgba(cr, num(opt, "colorR", 255) / 255, num(opt, "colorG", 255) / 255,
                                  num(opt, "colorB", 255) / 255, a);
            std::string text = str(opt, "text");
            if (text.empty()) text = "12";
            cairo_text_extents_t ext;
            cairo_text_extents(cr, text.c_str(), &ext);
            cairo_move_to(cr, -ext.width / 2, ext.height / 2);
            cairo_show_text(cr, text.c_str());
            cairo_restore(cr);
        }
        for (const Json* k : kids)
            if (num(*k->find("options"), "ZOrder", 0) >= 0) child(k);
        cairo_restore(cr);
    }
};

struct AtlasRegion {
    std::string page;
    int x = 0, y = 0, w = 0, h = 0;
};

std::map<std::string, AtlasRegion> readAtlas(const std::string& path) {
    std::map<std::string, AtlasRegion> regions;
    std::ifstream in(path);
    std::string line, page, current;
    bool afterEmpty = true;
    while (std::getline(in, line)) {
        if (line.empty()) {
            afterEmpty = true;
            continue;
        }
        if (afterEmpty) {
            page = line;
            afterEmpty = false;
            continue;
        }
        if (line.find(':') == std::string::npos) {
            current = line;
            regions[current].page = page;
        } else if (!current.empty() && line.rfind("  xy:", 0) == 0) {
            std::sscanf(line.c_str(), "  xy: %d, %d", &regions[current].x, &regions[current].y);
        } else if (!current.empty() && line.rfind("  size:", 0) == 0) {
            std::sscanf(line.c_str(), "  size: %d, %d", &regions[current].w, &regions[current].h);
        }
    }
    return regions;
}

// Linear interpolation of a timeline's value at time t; `read` extracts the value of one key.
template <class Read>
std::optional<std::pair<double, double>> sample(const Json* timeline, double t, Read read) {
    if (!timeline || timeline->size() == 0) return std::nullopt;
    const auto& keys = timeline->items();
    if (t <= num(keys.front(), "time", 0)) return read(keys.front());
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        double t0 = num(keys[i], "time", 0), t1 = num(keys[i + 1], "time", 0);
        if (t >= t0 && t <= t1) {
            auto a = read(keys[i]), b = read(keys[i + 1]);
            double k = t1 > t0 ? (t - t0) / (t1 - t0) : 0;
            return std::pair{a.first + (b.first - a.first) * k, a.second + (b.second - a.second) * k};
        }
    }
    return read(keys.back());
}

} // namespace

art::Canvas previewLayout(const std::string& root, const std::string& document, bool showHidden) {
    std::optional<Json> doc = readJson(root + "/" + document);
    const Json* tree = doc ? doc->find("widgetTree") : nullptr;
    if (!tree || !tree->find("options")) return art::Canvas(1, 1);
    const Json& opt = *tree->find("options");
    int w = std::max(1, int(num(opt, "width", 768))), h = std::max(1, int(num(opt, "height", 1024)));
    art::Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    cairo_set_source_rgb(cr, 0.1, 0.12, 0.3);
    cairo_paint(cr);
    cairo_translate(cr, 0, h);
    cairo_scale(cr, 1, -1);
    Pictures pics(root);
    LayoutPainter{cr, pics, showHidden}.paint(*tree, w, h, 0, 0, 1.0, true);
    return canvas;
}

art::Canvas previewSkeleton(const std::string& root, const std::string& json, const std::string& atlasFile,
                            const std::string& skin, const std::string& animation, double time, int w,
                            int h) {
    std::optional<Json> doc = readJson(root + "/" + json);
    if (!doc || !doc->find("bones") || !doc->find("slots")) return art::Canvas(1, 1);
    std::string folder = atlasFile.substr(0, atlasFile.rfind('/') + 1);
    std::map<std::string, AtlasRegion> regions = readAtlas(root + "/" + atlasFile);
    const Json* anim = nullptr;
    if (const Json* anims = doc->find("animations"))
        if (!animation.empty()) anim = anims->find(animation);
    const Json* boneTimelines = anim ? anim->find("bones") : nullptr;
    const Json* slotTimelines = anim ? anim->find("slots") : nullptr;

    // World transforms of the bones (parents come first in the document).
    std::map<std::string, cairo_matrix_t> world;
    for (const Json& b : doc->find("bones")->items()) {
        std::string name = str(b, "name"), parent = str(b, "parent");
        double x = num(b, "x", 0), y = num(b, "y", 0), rot = num(b, "rotation", 0), sx = 1, sy = 1;
        const Json* tl = boneTimelines ? boneTimelines->find(name) : nullptr;
        if (tl) {
            if (auto r = sample(tl->find("rotate"), time, [](const Json& k) {
                    return std::pair{num(k, "angle", 0), 0.0};
                }))
                rot += r->first;
            if (auto t = sample(tl->find("translate"), time, [](const Json& k) {
                    return std::pair{num(k, "x", 0), num(k, "y", 0)};
                })) {
                x += t->first;
                y += t->second;
            }
            if (auto s = sample(tl->find("scale"), time, [](const Json& k) {
                    return std::pair{num(k, "x", 1), num(k, "y", 1)};
                })) {
                sx = s->first;
                sy = s->second;
            }
        }
        cairo_matrix_t local;
        cairo_matrix_init_translate(&local, x, y);
        cairo_matrix_rotate(&local, rot * kPi / 180);
        cairo_matrix_scale(&local, sx, sy);
        cairo_matrix_t m = local;
        if (!parent.empty() && world.count(parent)) cairo_matrix_multiply(&m, &local, &world[parent]);
        world[name] = m;
    }

    art::Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    cairo_translate(cr, w / 2.0, h - 10);
    cairo_scale(cr, 1, -1);
    Pictures pics(root);
    const Json* skins = doc->find("skins");
    for (const Json& s : doc->find("slots")->items()) {
        std::string slot = str(s, "name"), attachment = str(s, "attachment");
        if (const Json* st = slotTimelines ? slotTimelines->find(slot) : nullptr)
            if (const Json* at = st->find("attachment")) {
                for (const Json& k : at->items())
                    if (num(k, "time", 0) <= time) attachment = str(k, "name");
            }
        if (attachment.empty() || !skins) continue;
        const Json* region = nullptr;
        for (const std::string& skinName : {skin, std::string("default")})
            if (const Json* sk = skins->find(skinName))
                if (const Json* sl = sk->find(slot))
                    if ((region = sl->find(attachment))) break;
        if (!region) continue;
        std::string path = str(*region, "path");
        auto it = regions.find(path.empty() ? attachment : path);
        if (it == regions.end()) continue;
        cairo_surface_t* page = pics.get(folder + it->second.page);
        if (!page) continue;
        cairo_save(cr);
        cairo_transform(cr, &world[str(s, "bone")]);
        cairo_translate(cr, num(*region, "x", 0), num(*region, "y", 0));
        cairo_rotate(cr, num(*region, "rotation", 0) * kPi / 180);
        double rw = num(*region, "width", it->second.w), rh = num(*region, "height", it->second.h);
        cairo_scale(cr, rw / it->second.w, -rh / it->second.h);
        cairo_translate(cr, -it->second.w / 2.0, -it->second.h / 2.0);
        cairo_rectangle(cr, 0, 0, it->second.w, it->second.h);
        cairo_clip(cr);
        cairo_set_source_surface(cr, page, -it->second.x, -it->second.y);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    return canvas;
}

} // namespace content
