// The boyfriend's winter wardrobe, drawn in his figure space (y down, boyfigure:: joints) so that every
// piece fits all four friend bodies: sweaters, trousers, snowsuits, coats, pendants, earmuffs, hats, leg
// warmers, boots, mittens, scarves and festive props, plus the second slot's sunglasses, bracelet and bag.
#pragma once

#include <cairo.h>

namespace content::art::wardrobe {

// What a piece is: the twelve categories in bar order, then the second slot's three parts.
enum class Kind {
    Top,
    Trousers,
    OnePiece,
    Coat,
    Necklace,
    Earring,
    Headwear,
    Stockings,
    Shoe,
    Glove,
    Scarf,
    Prop,
    Sunglasses,
    Bracelet,
    Bag
};

// The box (figure space) a piece of this kind is drawn inside; its worn picture covers exactly this box.
struct Box {
    double x, y, w, h;
};
Box boxOf(Kind kind);

// Draws item n (1-based) of `kind` in figure space.
void drawItem(cairo_t* cr, Kind kind, int n);

} // namespace content::art::wardrobe
