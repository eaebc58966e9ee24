// KXScrollLayer: the strip of items every activity picks from (creams, dresses, ornaments...).
//
// A KXLayer holding the items as children that moves itself along one axis inside a fixed window, the
// scroll rectangle (parent's space), usually clipped to it. The drag is KXBase movement on one axis;
// this class adds the rubber band past the ends, fling and bounce after release, page snapping, lazy
// loading of item pictures page by page, item clicks with an optional selected item, dragging items
// out of the list, arrow buttons, a page indicator and a background. KXHScrollLayer scrolls
// horizontally, KXVScrollLayer vertically.
//
// Items see a touch before their list (priority one lower) and neither swallows it, so both claim the
// same touch: a tap (less than 15 points of travel) is the item's click, a drag scrolls the list.
// Positions are the list's position along its axis, in its parent's space; times in milliseconds
// where stated, else seconds.
#pragma once

#include "engine/base/Array.h"
#include "kx/KXLayer.h"
#include "kx/widgets/KXScrollItem.h"

#include <functional>
#include <string>

namespace eng {
class LayerGradient;
}
class KXSprite;
class KXTrackBar;

class KXScrollLayer : public KXLayer {
public:
    static constexpr int SCROLL_ACTION_TAG = 19122;
    static constexpr int DRAG_OUT_TIMER_TAG = 19123;
    static constexpr int PREV_BUTTON_TAG = -10001;
    static constexpr int NEXT_BUTTON_TAG = -10002;

    bool init() override;

    // ---- Building ----
    // `items`: KXScrollItems (retained). `touchRect` null = the scroll rectangle. Pressed opacity 255
    // with a white colour means no pressed effect. `itemTouchCells`: layer items take touches over
    // their whole cell across the list. Spacing in design points (negative counts as 0).
    template <class T>
    void initWithItems(eng::Array* items, const eng::Rect& scrollRect, const eng::Rect* touchRect,
                       bool lazyLoad, std::type_identity_t<T>* target, NodeDataSelector<T> clickSelector,
                       uint8_t pressedOpacity, const eng::Color3B& pressedColor, bool clickable,
                       bool itemTouchCells, bool clip, float spacing, bool dragOut) {
        m_onItemClick = bindVoid(clickSelector);
        setTarget(target);
        buildFromItems(items, scrollRect, touchRect, lazyLoad, pressedOpacity, pressedColor, clickable,
                       itemTouchCells, clip, spacing, dragOut);
    }
    // The same without a click callback.
    void initWithItems(eng::Array* items, const eng::Rect& scrollRect, const eng::Rect* touchRect,
                       bool lazyLoad, uint8_t pressedOpacity, const eng::Color3B& pressedColor,
                       bool clickable, bool itemTouchCells, bool clip, float spacing, bool dragOut) {
        buildFromItems(items, scrollRect, touchRect, lazyLoad, pressedOpacity, pressedColor, clickable,
                       itemTouchCells, clip, spacing, dragOut);
    }
    // Turns the layer's existing interactive children into items (cells meet halfway between them).
    void initWithSubNodes(bool clip);

    // ---- Callbacks (one target for all; a null target keeps the earlier one) ----
    // An item was clicked; data = the touch.
    template <class T>
    void setOnClick(std::type_identity_t<T>* target, NodeDataSelector<T> sel) {
        m_onItemClick = bindVoid(sel);
        setTarget(target);
    }
    template <class T>
    void setOnPageChange(std::type_identity_t<T>* target,
                         void (T::*sel)(eng::Node*, int newPage, int oldPage)) {
        m_onPageChange = [sel](eng::Ref* t, eng::Node* n, int a, int b) {
            if (auto* obj = dynamic_cast<T*>(t)) (obj->*sel)(n, a, b);
        };
        setTarget(target);
    }
    template <class T>
    void setOnScrollStoped(std::type_identity_t<T>* target, NodeSelector<T> sel) {
        m_onScrollStoped = bindNode(sel);
        setTarget(target);
    }
    // The drag-out timer fired on an item; data = the touch; false refuses the drag.
    template <class T>
    void setOnDragBegan(std::type_identity_t<T>* target, NodeDataBoolSelector<T> sel) {
        m_onDragBegan = bindBool(sel);
        setTarget(target);
    }
    // data = TouchEventInfo of the list's move.
    template <class T>
    void setOnDragMoving(std::type_identity_t<T>* target, NodeDataSelector<T> sel) {
        m_onDragMoving = bindVoid(sel);
        setTarget(target);
    }
    // data = the touch.
    template <class T>
    void setOnDragEnded(std::type_identity_t<T>* target, NodeDataSelector<T> sel) {
        m_onDragEnded = bindVoid(sel);
        setTarget(target);
    }

    // ---- Items and selection ----
    eng::Array* getItems() const { return m_items.get(); }
    KXScrollItem* getItem(int index) const;
    int getItemCount() const { return static_cast<int>(m_items->count()); }
    void setSelectedItem(int index);
    int getSelectedItem() const { return m_selectedItem; }
    int getPreSelectedItem() const { return m_preSelectedItem; }
    // The suffix pair given to every item's selected picture; set it before building.
    void setSpriteItemSelectedSuffix(const char* from, const char* to);

    // ---- Pages ----
    void showPage(float page, bool load, bool animated);
    void showPrevPage();
    void showNextPage();
    void showCurrPage(bool animated);
    void showLast(bool load, bool animated);
    void showPageAndHideOther(float page);
    float getCurrentPage() const;
    float getPageCount() const { return m_pageCount; }
    int getCurrentPageFirstItem() const;
    float getPageFromPosition(float position) const;
    void loadFirstPageOnce(bool load, bool animated);
    void setFirstPageLoaded(bool shown) { m_firstPageShown = shown; }
    // Loads and shows the items of `page` and its neighbours and hides the others; `load` = async.
    void lazyLoadPage(float page, bool load);
    // First and last item of `page` and the offset of the first; false when there is no such page.
    virtual bool getPageItems(float page, int& first, int& last, float& offset) const;

    // ---- Positions ----
    float getMinPosition() const;
    float getMaxPosition() const;
    virtual float getItemScrollPosition(int index) const;
    // Runs the release behaviour as if a drag of `distance` points lasting `milliseconds` had just ended;
    // (0, 0) settles the list.
    void updateScrollPosition(float distance, int64_t milliseconds);
    void pauseScroll();
    void resumeScroll();
    bool isScrollPaused() const { return m_scrollPaused; }
    // Hard limits for the drag instead of the rubber band: the range plus `extraAtMax` and `extraAtMin`.
    void setLimitScroll(bool limit, float extraAtMax, float extraAtMin);
    void refreshScrollContent();
    void setScrollContentLength(float length);
    float getContentLength() const { return isHScrollbox() ? m_contentWidth : m_contentHeight; }
    void setScrollRect(const eng::Rect& rect);
    const eng::Rect& getScrollRect() const { return m_scrollRect; }
    void setTouchRect(const eng::Rect& rect);
    const eng::Rect& getTouchRect() const { return m_touchRect; }
    const eng::Vec2& getOrigin() const { return m_origin; }
    void setIsPageScrollAni(bool on);
    bool getIsPageScrollAni() const { return m_scrollAnimation; }
    bool getPageMode() const { return m_pageMode; }
    void setPageMode(bool on) { m_pageMode = on; }
    bool getWrapPages() const { return m_wrapPages; }
    void setWrapPages(bool on) { m_wrapPages = on; }

    // ---- Arrows, page indicator, background ----
    // Positions (0, 0) mean the default places at the window's ends. The buttons go to `parent` (or the
    // list's parent) at z-order 9999.
    template <class T>
    void showScrollButton(const char* prevImage, const char* nextImage, float scale, const char* soundKey,
                          eng::Node* parent, float prevX, float prevY, float nextX, float nextY,
                          std::type_identity_t<T>* target, NodeDataSelector<T> sel) {
        m_onScrollButton = bindVoid(sel);
        setTarget(target);
        makeScrollButtons(prevImage, nextImage, scale, soundKey, parent, prevX, prevY, nextX, nextY);
    }
    void showScrollButton(const char* prevImage, const char* nextImage, float scale, const char* soundKey,
                          eng::Node* parent, float prevX, float prevY, float nextX, float nextY) {
        makeScrollButtons(prevImage, nextImage, scale, soundKey, parent, prevX, prevY, nextX, nextY);
    }
    void removeScrollButton();
    void setScrollButtonVisible(bool visible);
    // Shows each arrow when there is something to scroll to from `position`.
    void scrollButtonVisible(float position);
    KXSprite* getScrollButtonLeft() const { return m_prevButton.get(); }
    KXSprite* getScrollButtonRight() const { return m_nextButton.get(); }
    // Retained; gets the page count and follows the current page.
    void setPageChangedTrackbar(KXTrackBar* bar);
    KXTrackBar* getPageChangedTrackbar() const { return m_trackBar.get(); }
    void setBackground(KXBase* node, float x, float y);
    void setBackgroundColor(const eng::Color4B& color);
    void setBackgroundGradientColor(const eng::Color4B& start, const eng::Color4B& end,
                                    const eng::Vec2& direction);

    // Scenes set this directly: a click also selects the item.
    bool selectOnClick = false;

    // ---- Overrides ----
    virtual bool isHScrollbox() const = 0;
    virtual void doEventScrollStoped();
    bool containsTouchLocation(eng::Touch* touch) override;
    void setVisible(bool visible) override;
    void onEnter() override;
    void onExit() override;
    void doEventTouchAble(eng::Touch* touch) override;
    bool doEventBeforeMoving(eng::Touch* touch) override;
    bool doEventWillMoveTo(TouchEventInfo* event) override;
    void doEventMoving(TouchEventInfo* event) override;
    void doEventMoveEnded(TouchEventInfo* event) override;
    void doEventTouchEnded(TouchEventInfo* event) override;
    void runActionFadeIn(float duration, float delay, bool force, int depth, bool stopOthers) override;
    void runActionFadeOut(float duration, float delay, bool hideAtEnd, int depth, bool stopOthers) override;

    // Item callbacks (the items report to the list).
    void onItemClick(eng::Node* node, void* touch);
    void onItemTouchAble(eng::Node* node, void* touch);
    void onScrollButtonClick(eng::Node* node, void* touch);

protected:
    KXScrollLayer() = default;
    ~KXScrollLayer() override;

    void buildFromItems(eng::Array* items, const eng::Rect& scrollRect, const eng::Rect* touchRect,
                        bool lazyLoad, uint8_t pressedOpacity, const eng::Color3B& pressedColor,
                        bool clickable, bool itemTouchCells, bool clip, float spacing, bool dragOut);
    void makeScrollButtons(const char* prevImage, const char* nextImage, float scale, const char* soundKey,
                           eng::Node* parent, float prevX, float prevY, float nextX, float nextY);
    void computePageCount();
    using KXBase::fire;
    void fire(const VoidSlot& slot, eng::Node* node, void* data);
    float windowLength() const { return isHScrollbox() ? m_scrollRect.size.width : m_scrollRect.size.height; }
    float axisPosition() const { return isHScrollbox() ? getPositionX() : getPositionY(); }
    eng::Vec2 positionAt(float axis) const;
    // Moves to `target` along the axis over `seconds` (0 = at once), then reports scroll-stopped.
    void scrollTo(float target, float seconds);
    void fireScrollStopped();
    void dropDragTimer();
    // The drag-out timer fired: the scene decides whether the item leaves the list.
    void onDragTimer();
    void restoreAxis();

    eng::RefPtr<eng::Array> m_items;
    float m_contentWidth = 0, m_contentHeight = 0;
    float m_pageCount = 0;
    float m_currentPage = 0, m_prevPage = 0;
    bool m_lazyLoad = false;
    eng::Rect m_scrollRect, m_touchRect;
    int m_selectedItem = -1, m_preSelectedItem = -2;
    float m_spacing = 0;
    eng::Vec2 m_origin;
    eng::Vec2 m_lastDragPoint;
    VoidSlot m_onItemClick, m_onScrollButton, m_onDragMoving, m_onDragEnded;
    BoolSlot m_onDragBegan;
    std::function<void(eng::Ref*, eng::Node*, int, int)> m_onPageChange;
    NodeSlot m_onScrollStoped;
    eng::RefPtr<KXSprite> m_prevButton, m_nextButton;
    std::string m_buttonSound;
    eng::RefPtr<KXTrackBar> m_trackBar;
    eng::LayerGradient* m_gradient = nullptr; // a child
    eng::Node* m_background = nullptr;        // a child
    std::string m_selectedSuffixFrom, m_selectedSuffixTo;
    bool m_pageMode = true;
    bool m_scrollAnimation = true;
    bool m_wrapPages = false;
    bool m_limitScroll = false;
    bool m_itemDragging = false;
    bool m_dragOutEnabled = false;
    bool m_scrollPaused = false;
    bool m_firstPageShown = false;
    eng::RefPtr<eng::Node> m_dragCandidate; // the item whose drag-out timer runs or that is dragged
    eng::RefPtr<eng::Touch> m_dragTouch;
};
