// Rebuilding the show's figures. The heroine's pieces are placed as the wardrobe places them on its model
// layout, then moved into the heroine picture's own space (relative to where the wardrobe puts her) with
// their z-orders taken relative to hers, so that one sprite carries the whole look.
#include "scenes/show/ShowModels.h"

#include "content/names/BoyFriendNames.h"
#include "content/names/DressUpNames.h"
#include "content/names/MakeUpNames.h"
#include "engine/actions/Actions.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/Sprite.h"
#include "kx/KXSprite.h"
#include "kx/layout/KXLayerJson.h"
#include "kx/utils/KXUtils.h"
#include "scenes/beauty/CarriedLook.h"
#include "scenes/beauty/DressUpLook.h"

#include <algorithm>

namespace dn = content::names::dressUp;
namespace bn = content::names::boyfriend;

namespace showmodels {

namespace {

// Where the wardrobe's pieces go on the heroine picture.
struct Placer {
    // Both pointers are borrowed, so a placer must not be used after the function that holds the
    // layout returns.
    KXLayerJson* layout = nullptr;
    KXSprite* girl = nullptr;
    eng::Vec2 origin; // the heroine's position in the layout
    int baseZ = 0;    // her z-order in the layout

    // Gives null for a missing layout as well as for an unknown name, so callers need only one
    // check.
    eng::Node* slot(const char* name) const { return layout ? layout->getSubNodeByKey(name) : nullptr; }

    // Takes the offset from the heroine's position and adds her anchor point in pixels, because
    // children are placed from the corner of her picture. With a 400 x 800 picture anchored at its
    // middle and an origin of (300, 400), the layout point (310, 500) becomes (210, 500).
    eng::Vec2 onGirl(eng::Vec2 layoutPoint) const {
        const eng::Size size = girl->getContentSize();
        const eng::Vec2 a = girl->getAnchorPoint();
        return layoutPoint - origin + eng::Vec2{size.width * a.x, size.height * a.y};
    }

    // The picture at its placeholder (moved as the wardrobe moves worn pieces when moveDown), or null.
    KXSprite* place(const std::string& file, const char* placeholder, bool moveDown, bool scale = false,
                    bool rotate = false) const {
        // A missing placeholder or picture costs only this one piece: it is logged, null is
        // returned and the rest of the figure is still built. Callers that go on to change the
        // piece must check for null.
        eng::Node* s = slot(placeholder);
        if (!s) {
            eng::log(eng::LogLevel::Warning, "KXUtils", "%s: %s %s", "Show", "no placeholder", placeholder);
            return nullptr;
        }
        if (!KXUtils::fileExists(file)) {
            eng::log(eng::LogLevel::Warning, "KXUtils", "%s: %s %s", "Show", "missing picture", file.c_str());
            return nullptr;
        }
        KXSprite* p = KXSprite::create(file);
        if (!p) return nullptr;
        p->setAutoRegisterTouchDelegate(false, false);
        eng::Vec2 at = s->getPosition();
        if (moveDown)
            at += eng::Vec2{static_cast<float>(dn::kWornOffsetX), static_cast<float>(dn::kWornOffsetY)};
        p->setPosition(onGirl(at));
        // Scale and rotation are taken over only on request; otherwise the piece keeps its natural
        // size and angle whatever its placeholder has.
        if (scale) {
            p->setScaleX(s->getScaleX());
            p->setScaleY(s->getScaleY());
        }
        if (rotate) p->setRotation(s->getRotation());
        // A placeholder at z-order 12 under a heroine at 5 gives the piece 7.
        girl->addChild(p, s->getZOrder() - baseZ);
        return p;
    }
};

// Turns up to five render textures of the carried make-up into sprites on the heroine. The index
// selects the cache key, the layer and the tag, so an entry that is skipped leaves the others in
// their own places. No array means no make-up.
void addMakeUp(const Placer& at) {
    eng::Array* array = g_makeUpArray;
    const int count = array ? static_cast<int>(std::min<std::size_t>(array->count(), 5)) : 0;
    for (int i = 0; i < count; ++i) {
        auto* texture = dynamic_cast<eng::RenderTexture*>(array->objectAtIndex(i));
        if (!texture) continue;
        eng::Image* image = texture->newImage(true);
        if (!image || !image->data()) {
            eng::log(eng::LogLevel::Warning, "KXUtils", "%s: %s %d", "Show", "unreadable make-up texture", i);
            continue;
        }
        const std::string key = dn::makeUpTextureKey(i);
        eng::TextureCache& cache = eng::TextureCache::instance();
        // The key depends only on the index, so a picture cached earlier for this layer has to go
        // before the new pixels are stored under the same key.
        cache.removeTextureForKey(key);
        eng::Texture2D* t = cache.addImage(image, key);
        if (!t) continue;
        t->setAntiAliasTexParameters();
        eng::Sprite* s = eng::Sprite::createWithTexture(t);
        if (!s) continue;
        // This blend is for colours already multiplied by their alpha, as drawing into a
        // transparent render texture leaves them. Multiplying by alpha a second time would darken
        // the soft edges.
        s->setBlendFunc({eng::blend::ONE, eng::blend::ONE_MINUS_SRC_ALPHA});
        s->setScale(static_cast<float>(dn::kFaceScale));
        s->setPosition(static_cast<float>(dn::kFaceOnModelX), static_cast<float>(dn::kFaceOnModelY));
        // Without its layer the sprite falls back to 10. With a layer at 20 and the heroine at 5,
        // the first texture gets 14 and a later one gets 15.
        eng::Node* layer = at.slot(dn::kMakeUpLayers[i]);
        // The eye shadow lies just under its own layer here, under the eyelid's make-up.
        const int z = (layer ? layer->getZOrder() : 10) - at.baseZ - (i == 0 ? 1 : 0);
        at.girl->addChild(s, z, TAG_FIRST_MAKEUP + i);
    }
}

// Places the clothes, hair and eyes for the carried numbers. Defaults for dress type, hair and
// eyes are written back to the globals, so later readers see them too, while defaults for dress,
// top, trousers and shoes are used only for drawing and leave their globals as they were.
void addClothes(const Placer& at, int heroine) {
    // An unset type becomes 1 (top and trousers) for heroines 1 and 4, and 2 (a dress) for
    // heroines 2 and 3.
    if (g_flagDressType == 0) g_flagDressType = heroine == 3 ? 2 : heroine == 4 ? 1 : heroine;
    // Zero or less means that nothing is worn in the category, so null here is an ordinary result
    // and not only a sign of a missing picture.
    auto worn = [&](int category, int value, bool scale = false, bool rotate = false) -> KXSprite* {
        if (value <= 0) return nullptr;
        return at.place(dn::wornPicture(category, value), dn::category(category).placeholder, true, scale,
                        rotate);
    };
    if (g_flagDressType == 2) {
        worn(dn::kDress, g_flagDress > 0 ? g_flagDress : dressup::defaultDress(heroine));
    } else {
        worn(dn::kTop, g_flagWaist > 0 ? g_flagWaist : dressup::defaultTop(heroine));
        worn(dn::kTrousers, g_flagPants > 0 ? g_flagPants : dressup::defaultTrousers(heroine));
    }
    if (g_flagHair == 0) g_flagHair = content::names::makeUp::defaultHair(heroine);
    at.place(content::names::numbered(dn::kHairFolder, g_flagHair, ".png"), dn::kHair, true, true, true);
    if (g_flagEye == 0) g_flagEye = content::names::makeUp::defaultEye(heroine);
    // Eye pieces are scaled here and not in place(), because the eye itself uses the placeholder's
    // horizontal scale on both axes: scales of 0.9 and 0.8 give it 0.9 and 0.9, while the lid,
    // base, white and lashes get 0.9 and 0.8.
    auto eyePart = [&](const std::string& file, const char* placeholder, bool scaleBoth) {
        KXSprite* s = at.place(file, placeholder, true);
        if (!s) return;
        if (eng::Texture2D* t = s->getTexture()) t->setAntiAliasTexParameters();
        if (eng::Node* slot = at.slot(placeholder)) {
            s->setScaleX(slot->getScaleX());
            s->setScaleY(scaleBoth ? slot->getScaleY() : slot->getScaleX());
        }
    };
    eyePart(content::names::numbered(dn::kEyeFolder, g_flagEye, ".png"), dn::kEye, false);
    eyePart(dn::eyeLidPicture(heroine), dn::kEyeLid, true);
    eyePart(dn::eyeBasePicture(heroine), dn::kEyeBase, true);
    eyePart(dn::kEyeWhitePicture, dn::kEyeWhite, true);
    eyePart(dn::kLashDefaultPicture, dn::kLashDefault, true);
    worn(dn::kCoat, g_flagCoat);
    worn(dn::kEarring, g_flagEarring, true);
    if (KXSprite* necklace = worn(dn::kNecklace, g_flagNecklace, true, true))
        if (eng::Texture2D* t = necklace->getTexture()) t->setAntiAliasTexParameters();
    // Kept for the glitter below, which copies its position, scale and z-order.
    KXSprite* tiara = worn(dn::kTiara, g_flagTiara, true);
    worn(dn::kShoe, g_flagShoe > 0 ? g_flagShoe : dressup::DEFAULT_SHOE);
    worn(dn::kBracelet, g_flagBracelet);
    if (KXSprite* stockings = worn(dn::kStockings, g_flagStockings))
        stockings->setPositionX(stockings->getPositionX() + 0.05f);
    worn(dn::kGlove, g_flagGlove);
    worn(dn::kProp, g_flagProp);
    if (g_flagBag > 0) at.place(content::names::numbered(dn::kBagFolder, g_flagBag, ".png"), dn::kBag, true);
    if (g_flagSunglasses > 0)
        at.place(content::names::numbered(dn::kSunglassesFolder, g_flagSunglasses, ".png"), dn::kSunglasses,
                 true, true);
    // The pointer is null when no tiara is worn or its picture is missing, so glitter never
    // appears on its own. The glitter file is optional and its absence is not logged.
    if (tiara && !KXUtils::isLowPerformanceDevice()) {
        const std::string glitter = dn::tiaraGlitterPicture(g_flagTiara);
        if (KXUtils::fileExists(glitter))
            if (KXSprite* g = KXSprite::create(glitter)) {
                g->setAutoRegisterTouchDelegate(false, false);
                // The tiara's position is already in the heroine's space, so it must not go
                // through onGirl() again.
                g->setPosition(tiara->getPosition());
                g->setScaleX(tiara->getScaleX());
                g->setScaleY(tiara->getScaleY());
                // One cycle lasts 0.4 seconds, half fading out and half fading in, and repeats for
                // as long as the sprite runs its actions.
                g->runAction(eng::RepeatForever::create(
                    eng::Sequence::create({eng::FadeOut::create(0.2f), eng::FadeIn::create(0.2f)})));
                at.girl->addChild(g, tiara->getZOrder());
            }
    }
    if (g_flagMask > 0)
        at.place(content::names::numbered(dn::kDrawingFolder, g_flagMask, ".png"), dn::kDrawing, true, true);
    worn(dn::kScarf, g_flagScarf, true);
}

} // namespace

// Builds the heroine as one sprite whose children are her make-up, clothes and closed eyes.
// Returns null when her own picture is missing or cannot be made; faults in single pieces only
// leave those pieces out.
KXSprite* buildHeroine() {
    // An out-of-range number is clamped for this build only, so 0 draws heroine 1 and 7 draws
    // heroine 4 while the global stays unchanged.
    const int heroine = std::clamp(g_flagModel, 1, 4);
    const std::string file = dn::modelPicture(heroine);
    if (!KXUtils::fileExists(file)) {
        eng::log(eng::LogLevel::Warning, "KXUtils", "%s: %s %s", "Show", "missing picture", file.c_str());
        return nullptr;
    }
    KXSprite* girl = KXSprite::create(file);
    if (!girl) return nullptr;
    girl->setAutoRegisterTouchDelegate(false, false);
    // The reference layout is read, never shown; it goes when this function returns.
    eng::RefPtr<KXLayerJson> layout(KXLayerJson::create(dn::kModelLayout));
    Placer at;
    at.layout = layout.get();
    at.girl = girl;
    if (eng::Node* model = at.slot(dn::kModel)) {
        // The worn offset is part of the origin, and place() adds the same offset to each piece
        // moved down, so the two cancel and the piece keeps its layout distance from the model.
        // Changing one without the other would shift the whole outfit.
        at.origin = model->getPosition() +
                    eng::Vec2{static_cast<float>(dn::kWornOffsetX), static_cast<float>(dn::kWornOffsetY)};
        at.baseZ = model->getZOrder();
    } else {
        eng::log(eng::LogLevel::Warning, "KXUtils", "%s: %s", "Show", "no model layout");
    }
    addMakeUp(at);
    addClothes(at, heroine);
    // The closed eyes, hidden until a blink.
    if (KXSprite* closed = at.place(dn::closedEyePicture(heroine), dn::kClosedEye, true, true)) {
        eng::Node* lash = at.slot(dn::kLashDefault);
        // The z-order from place() is replaced by one above the default lashes, so that the closed
        // eyes cover the open ones: lashes at 30 and the heroine at 5 give 26. Without a lash slot
        // the eyes just move up by one.
        closed->setZOrder((lash ? lash->getZOrder() - at.baseZ : closed->getZOrder()) + 1);
        closed->setTag(TAG_CLOSED_EYE);
        closed->setVisible(false);
    }
    return girl;
}

namespace {

// One row for each garment the friend can show: where it goes, where its pictures are, and the
// globals holding its number for the first and the second friend.
struct FriendPart {
    const char* placeholder;
    const char* folder;
    int* shown;
    int* second;
    int fallback; // used when the number is 0; 0 = nothing
    bn::Offset offset;
};

} // namespace

// Takes the figure out of its layout, gives it the chosen body and adds a sprite for each garment
// at that garment's placeholder. The layout is released on return, while the figure lives on.
// Returns null when the layout or the figure in it cannot be found.
KXSprite* buildBoyFriend(bool second) {
    eng::RefPtr<KXLayerJson> layout(KXLayerJson::create(bn::kLayout));
    KXSprite* people = layout ? layout->getSubSpriteByKey(bn::kPeople) : nullptr;
    if (!people) {
        eng::log(eng::LogLevel::Warning, "KXUtils", "%s: %s", "Show", "no friend layout");
        return nullptr;
    }
    // Leaving the parent drops the parent's reference, so this one keeps the figure alive until
    // the end of the function.
    eng::RefPtr<KXSprite> keep(people);
    people->removeFromParentAndCleanup(false);
    int& skin = second ? g_flagFriendSkin2 : g_flagFriendSkin;
    // A number outside 1 to bn::kBodies draws body 2, and the global is not corrected.
    const int body = skin >= 1 && skin <= bn::kBodies ? skin : 2;
    people->loadSpriteTexture(bn::body(body), false);
    using C = bn::CategoryIndex;
    auto cat = [](int c) { return bn::category(c); };
    const FriendPart parts[] = {
        {cat(C::kTop).placeholder, cat(C::kTop).wornFolder, &g_flagFriendWaist, &g_flagFriendWaist2, 1,
         bn::kTopOffset},
        {cat(C::kTrousers).placeholder, cat(C::kTrousers).wornFolder, &g_flagFriendPants, &g_flagFriendPants2,
         1, bn::kTrousersUnderTopOffset},
        {cat(C::kCoat).placeholder, cat(C::kCoat).wornFolder, &g_flagFriendCoat, &g_flagFriendCoat2, 0,
         bn::kCoatOffset},
        {cat(C::kDress).placeholder, cat(C::kDress).wornFolder, &g_flagFriendDress, &g_flagFriendDress2, 0,
         bn::kDressOffset},
        {cat(C::kTiara).placeholder,
         cat(C::kTiara).wornFolder,
         &g_flagFriendTiara,
         &g_flagFriendTiara2,
         1,
         {}},
        {cat(C::kNecklace).placeholder,
         cat(C::kNecklace).wornFolder,
         &g_flagFriendNecklace,
         &g_flagFriendNecklace2,
         1,
         {}},
        {cat(C::kEarring).placeholder,
         cat(C::kEarring).wornFolder,
         &g_flagFriendEarring,
         &g_flagFriendEarring2,
         1,
         {}},
        {cat(C::kStockings).placeholder, cat(C::kStockings).wornFolder, &g_flagFriendStockings,
         &g_flagFriendStockings2, 1, bn::kStockingsOffset},
        {cat(C::kShoe).placeholder, cat(C::kShoe).wornFolder, &g_flagFriendShoe, &g_flagFriendShoe2, 1, {}},
        {cat(C::kProp).placeholder, cat(C::kProp).wornFolder, &g_flagFriendProp, &g_flagFriendProp2, 1, {}},
        {cat(C::kGlove).placeholder,
         cat(C::kGlove).wornFolder,
         &g_flagFriendGlove,
         &g_flagFriendGlove,
         1,
         {}},
        {cat(C::kScarf).placeholder,
         cat(C::kScarf).wornFolder,
         &g_flagFriendScarf,
         &g_flagFriendScarf,
         1,
         {}},
    };
    // Read once before the loop, because the top and trousers rows come before the dress row and
    // must already know about it.
    const bool dress = (second ? g_flagFriendDress2 : g_flagFriendDress) >= 1;
    for (const FriendPart& p : parts) {
        KXSprite* slot = layout->getSubSpriteByKey(p.placeholder);
        if (!slot) continue;
        // Hidden before any of the skips below, so a garment that is not drawn does not leave its
        // placeholder picture showing.
        slot->setVisible(false);
        int& number = second ? *p.second : *p.shown;
        // This compares pointers, not text, and works because the rows take their folder pointers
        // from the same categories. A row given its own copy of the folder name would not match.
        const bool topOrTrousers =
            p.folder == cat(C::kTop).wornFolder || p.folder == cat(C::kTrousers).wornFolder;
        if (dress && topOrTrousers) continue; // a dress takes both off
        // Top and trousers are never left off: the default is written back to the slot.
        if (number == 0 && topOrTrousers) number = p.fallback;
        // For the other garments the fallback is only drawn, not stored: a tiara number of 0 shows
        // tiara 1 and stays 0. Coat and dress have fallback 0, so for them 0 means nothing is
        // drawn.
        const int n = number > 0 ? number : p.fallback;
        if (n < 1) continue;
        const std::string file = KXUtils::stringAddInt(p.folder, n, 3) + ".png";
        if (!KXUtils::fileExists(file)) continue;
        KXSprite* s = KXSprite::create(file);
        if (!s) continue;
        s->setAutoRegisterTouchDelegate(false, false);
        // The placeholder's position and z-order are used without conversion, unlike the
        // heroine's, so they have to be in the figure's own space already.
        s->setPosition(slot->getPosition() +
                       eng::Vec2{static_cast<float>(p.offset.x), static_cast<float>(p.offset.y)});
        if (p.folder == cat(C::kNecklace).wornFolder) {
            s->setScaleX(slot->getScaleX());
            s->setScaleY(slot->getScaleY());
        }
        people->addChild(s, slot->getZOrder());
    }
    // Hands the figure over autoreleased. The extra retain replaces the reference that `keep`
    // gives up on return, which leaves the one the pool will release, so the caller must add the
    // figure to a parent or retain it before then.
    people->autorelease();
    people->retain(); // balanced by `keep`
    return people;
}

// Clears one friend's numbers and leaves the skin alone. The figure is not bare afterwards: the
// next buildBoyFriend() puts on number 1 wherever a garment has that fallback, and leaves out coat
// and dress. A figure already built does not change.
void removeAllClothes(bool second) {
    int* shown[] = {&g_flagFriendWaist,     &g_flagFriendPants,   &g_flagFriendCoat,
                    &g_flagFriendDress,     &g_flagFriendTiara,   &g_flagFriendSunglasses,
                    &g_flagFriendNecklace,  &g_flagFriendEarring, &g_flagFriendBracelet,
                    &g_flagFriendStockings, &g_flagFriendShoe,    &g_flagFriendBag,
                    &g_flagFriendProp};
    int* other[] = {&g_flagFriendWaist2,     &g_flagFriendPants2,   &g_flagFriendCoat2,
                    &g_flagFriendDress2,     &g_flagFriendTiara2,   &g_flagFriendSunglasses2,
                    &g_flagFriendNecklace2,  &g_flagFriendEarring2, &g_flagFriendBracelet2,
                    &g_flagFriendStockings2, &g_flagFriendShoe2,    &g_flagFriendBag2,
                    &g_flagFriendProp2};
    for (int* v : second ? other : shown)
        *v = 0;
}

// Finds the file name of the first KXSprite child at this z-order, or an empty string when there
// is no parent or no match. The z-order is the one within the parent, so for the heroine it is the
// placeholder's minus her own. Where two children share it, such as a tiara and its glitter, the
// earlier one in the child list wins.
std::string pictureAtZ(KXSprite* parent, int z) {
    if (!parent) return {};
    for (eng::Node* c : parent->getChildren())
        if (auto* s = dynamic_cast<KXSprite*>(c); s && c->getZOrder() == z) return s->getSpriteFileName();
    return {};
}

} // namespace showmodels
