// The fashion show's figures, rebuilt from the carried look each time the show opens: the heroine as one
// sprite with her make-up and clothes as children (placed from the dress-up model layout, so she looks as
// the wardrobe left her), and the boyfriend taken out of his dress-up layout and dressed from the friend
// numbers of the slot being edited. Defaults a part falls back to are written back. Main thread only.
#pragma once

#include <string>

class KXSprite;

namespace showmodels {

constexpr int TAG_FIRST_MAKEUP = 350; // + layer 0..4; the blink hides 353, the mascara
constexpr int TAG_CLOSED_EYE = 2525;

// The heroine of g_flagModel with her make-up (g_makeUpArray read back into "dressUpRenderTexture" + i)
// and clothes, autoreleased; null when her picture is missing.
KXSprite* buildHeroine();

// The boyfriend's body ("people" of his layout) dressed from the slot's numbers, autoreleased, or null.
// `second` picks the second slot's numbers.
KXSprite* buildBoyFriend(bool second);

// Choosing a new friend: the slot's clothes back to none (gloves and scarf stay).
void removeAllClothes(bool second);

// The picture a child of `parent` with that z shows, for tests: "" when none.
std::string pictureAtZ(KXSprite* parent, int z);

} // namespace showmodels
