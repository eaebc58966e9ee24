// Texture atlas in the Spine / libGDX text format: pages (one picture each) holding named regions.
//
// Reads both dialects: the older one ("xy", "size", "orig", "offset", "rotate: true|false") and the
// newer one ("bounds", "offsets", "rotate: 90", "pma"). The text starts with an optional empty line;
// every non-empty line after an empty line names a page; CR LF line ends are accepted.
// Page pictures are not loaded here: each page is handed to the page-texture loader (see
// AtlasTextureLoader.h), which sets its texture and pixel size. A page whose name is absolute or
// climbs out of the atlas folder with ".." is refused together with its regions.
#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace spine {

enum class TextureFilter {
    Nearest,
    Linear,
    MipMap,
    MipMapNearestNearest,
    MipMapLinearNearest,
    MipMapNearestLinear,
    MipMapLinearLinear
};
enum class TextureWrap { ClampToEdge, Repeat };

struct AtlasPage {
    std::string name; // as written in the atlas, relative to the atlas folder
    std::string path; // folder + name, what the texture cache is asked for
    std::string format = "RGBA8888";
    TextureFilter minFilter = TextureFilter::Nearest;
    TextureFilter magFilter = TextureFilter::Nearest;
    TextureWrap uWrap = TextureWrap::ClampToEdge;
    TextureWrap vWrap = TextureWrap::ClampToEdge;
    bool premultipliedAlpha = false; // "pma: true"; the engine's PNG loader premultiplies anyway
    // Pixel size: from "size:" first, then replaced by the texture's own size once loaded.
    float width = 0, height = 0;
    // The page picture (an eng::Texture2D when loaded through the engine), retained by the page and
    // released with the atlas. Null when the picture could not be loaded: regions then draw nothing.
    eng::RefPtr<eng::Ref> texture;
};

struct AtlasRegion {
    std::string name;
    int page = 0;                   // index into Atlas::pages()
    int index = -1;                 // frame index for sequences, -1 when none
    float x = 0, y = 0;             // top-left corner in the page, pixels, y down
    float width = 0, height = 0;    // packed size in pixels, before rotation in the page
    float offsetX = 0, offsetY = 0; // whitespace stripped from the left and bottom of the original
    float originalWidth = 0, originalHeight = 0;
    int degrees = 0;                    // 0 or 90: rotated 90° in the page (occupies height × width there)
    float u = 0, v = 0, u2 = 0, v2 = 0; // texture coordinates (v down), set when the page size is known

    bool rotated() const { return degrees == 90; }
};

// Sets page.texture, page.width and page.height for a page; called once per page while loading.
using AtlasTextureLoader = std::function<void(AtlasPage& page)>;

class Atlas {
public:
    // Reads an atlas file; page pictures are looked up relative to the file's folder. Null with a log
    // line when the file is missing or holds no page. `loader` empty = the default page loader.
    static std::shared_ptr<Atlas> createFromFile(const std::string& path,
                                                 const AtlasTextureLoader& loader = {});
    // Reads an atlas file but gives no page its picture: nothing is made, retained or looked up in the
    // texture cache, so it may run on any thread. Call loadPageTextures() on the main thread before the
    // atlas is used for drawing or for reading a skeleton.
    static std::shared_ptr<Atlas> createFromFileWithoutTextures(const std::string& path);
    // Reads atlas text from memory; `folder` ("" allowed) is the base of the page names.
    static std::shared_ptr<Atlas> createFromMemory(std::string_view text, const std::string& folder,
                                                   const AtlasTextureLoader& loader = {});

    const std::vector<AtlasPage>& pages() const { return m_pages; }
    const std::vector<AtlasRegion>& regions() const { return m_regions; }
    // The first region with this name (any index), or null.
    const AtlasRegion* findRegion(std::string_view name) const;
    const AtlasPage& page(const AtlasRegion& region) const { return m_pages[region.page]; }

    // Gives each page that has no picture yet its texture through `loader` (empty = the default page
    // loader) and recomputes the regions' texture coordinates from the page sizes. Main thread.
    void loadPageTextures(const AtlasTextureLoader& loader = {});

private:
    static std::shared_ptr<Atlas> readFile(const std::string& path, const AtlasTextureLoader& loader,
                                           bool deferTextures);
    bool parse(std::string_view text, const std::string& folder, const AtlasTextureLoader& loader,
               const std::string& origin, bool deferTextures);
    void updateTextureCoordinates();

    std::vector<AtlasPage> m_pages;
    std::vector<AtlasRegion> m_regions;
    std::string m_origin; // the file it was read from, for log lines
};

// True when `name` is a relative path that stays inside its folder (no "..", no leading '/' or drive).
bool isContainedRelativePath(std::string_view name);

} // namespace spine
