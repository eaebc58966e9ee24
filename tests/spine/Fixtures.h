// Small skeletons and atlases written for the runtime's tests.
#pragma once

#include "spine/Atlas.h"

#include <memory>
#include <string>

namespace fixtures {

// 256 × 256 page with the regions the skeletons below use; no texture is loaded.
inline std::shared_ptr<spine::Atlas> atlas() {
    static const char* text =
        "\nparts.png\nsize: 256, 256\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
        "body\n  rotate: false\n  xy: 0, 0\n  size: 100, 50\n  orig: 100, 50\n  offset: 0, 0\n"
        "  index: -1\narm\n  xy: 0, 60\n  size: 20, 10\nhat\n  xy: 0, 80\n  size: 16, 16\n"
        "hatBlue\n  xy: 20, 80\n  size: 16, 16\n";
    return spine::Atlas::createFromMemory(text, "", [](spine::AtlasPage& page) {
        page.width = 256;
        page.height = 256;
    });
}

// Bones root > arm (x 10) > hand (x 20); slots body, armSlot, hat. 2.x layout of skins.
inline const std::string SKELETON = R"({
"skeleton": { "hash": "t", "spine": "2.1.27", "width": 100, "height": 50 },
"bones": [
  { "name": "root" },
  { "name": "arm", "parent": "root", "x": 10, "length": 20 },
  { "name": "hand", "parent": "arm", "x": 20 }
],
"slots": [
  { "name": "body", "bone": "root", "attachment": "body" },
  { "name": "armSlot", "bone": "arm", "attachment": "arm" },
  { "name": "hat", "bone": "root", "color": "ff0000ff", "attachment": "hat", "blend": "additive" }
],
"skins": {
  "default": {
    "body": { "body": { "width": 100, "height": 50 } },
    "armSlot": { "arm": { "x": 10, "width": 20, "height": 10 } }
  },
  "red": { "hat": { "hat": { "y": 40, "width": 16, "height": 16 } } },
  "blue": { "hat": { "hat": { "name": "hatBlue", "y": 40, "width": 16, "height": 16 } } }
},
"events": { "step": { "int": 3, "float": 0.5, "string": "left" }, "bare": {} },
"animations": {
  "turn": { "bones": { "arm": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 90 } ] } } },
  "zero": { "bones": { "arm": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 0 } ] } } },
  "ninety": { "bones": { "arm": { "rotate": [ { "time": 0, "angle": 90 }, { "time": 1, "angle": 90 } ] } } },
  "move": { "bones": { "root": { "translate": [
      { "time": 0, "x": 0, "y": 0, "curve": "stepped" }, { "time": 2, "x": 100, "y": 50 } ] } } },
  "ease": { "bones": { "arm": { "rotate": [
      { "time": 0, "angle": 0, "curve": [ 0.3333333, 0, 0.6666667, 0 ] }, { "time": 1, "angle": 90 } ] } } },
  "easeFields": { "bones": { "arm": { "rotate": [
      { "time": 0, "angle": 0, "curve": 0.3333333, "c2": 0, "c3": 0.6666667, "c4": 0 }, { "time": 1, "angle": 90 } ] } } },
  "grow": { "bones": { "hand": { "scale": [ { "time": 0, "x": 1, "y": 1 }, { "time": 1, "x": 3, "y": 2 } ],
                                 "shear": [ { "time": 0, "x": 0, "y": 0 }, { "time": 1, "x": 0, "y": 30 } ] } } },
  "colors": { "slots": { "hat": { "color": [ { "time": 0, "color": "00ff00ff" }, { "time": 1, "color": "0000ff80" } ] } } },
  "attach": { "slots": { "armSlot": { "attachment": [ { "time": 0, "name": null }, { "time": 0.5, "name": "arm" } ] } } },
  "order": { "drawOrder": [ { "time": 0, "offsets": [ { "slot": "body", "offset": 2 } ] }, { "time": 1 } ] },
  "events": {
    "bones": { "root": { "translate": [ { "time": 1, "x": 0, "y": 0 } ] } },
    "events": [ { "time": 0, "name": "bare" }, { "time": 0.5, "name": "step" },
                { "time": 1, "name": "step", "int": 7, "string": "right" } ]
  }
}
})";

} // namespace fixtures
