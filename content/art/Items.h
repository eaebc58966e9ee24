// Small item pictures the tasks and pickers show: clothes, make-up tools, the house and the tree.
#pragma once

#include <cairo.h>

namespace content::art {

enum class Item { Dress, Coat, Boots, Lipstick, Palette, Brush, House, Tree };

// The item centred on (cx, cy), filling about `size` points.
void drawItem(cairo_t* cr, Item item, double cx, double cy, double size);
// The item on a round candle-lit badge `size` points across.
void drawItemBadge(cairo_t* cr, Item item, double cx, double cy, double size);

} // namespace content::art
