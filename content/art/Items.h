// Small item pictures the tasks and pickers show: clothes, make-up tools, the house and the tree.
#pragma once

#include <cairo.h>

namespace content::art {

enum class Item { Dress, Coat, Boots, Lipstick, Palette, Brush, House, Tree };

// The item a daily task's variant shows (tasks and variants count from 1): task 1 an outfit, task 2 a
// make-up look, task 3 a decoration.
inline Item taskItem(int task, int variant) {
    static const Item items[3][3] = {{Item::Dress, Item::Coat, Item::Boots},
                                     {Item::Lipstick, Item::Palette, Item::Brush},
                                     {Item::House, Item::Tree, Item::Tree}};
    return items[(task - 1) % 3][(variant - 1) % 3];
}

// The item centred on (cx, cy), filling about `size` points.
void drawItem(cairo_t* cr, Item item, double cx, double cy, double size);
// The item on a round candle-lit badge `size` points across.
void drawItemBadge(cairo_t* cr, Item item, double cx, double cy, double size);

} // namespace content::art
