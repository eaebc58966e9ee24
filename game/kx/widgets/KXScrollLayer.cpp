// Sections: [building] [items and selection] [pages] [positions and release] [dragging]
// [drag-out] [arrows, indicator, background]
#include "kx/widgets/KXScrollLayer.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "kx/KXSprite.h"
#include "kx/utils/KXUtils.h"
#include "kx/widgets/KXHScrollLayer.h"
#include "kx/widgets/KXTrackBar.h"
#include "kx/widgets/KXVScrollLayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr float RUBBER_BAND = 50; // points past an end at which the list follows half the finger
constexpr float BOUNCE_OVERSHOOT = 50;
constexpr float DRAG_OUT_SLOP = 10; // points along the axis that cancel a pending drag-out

eng::Vec2 inParentSpace(const eng::Node* node, const eng::Vec2& world) {
    if (const eng::Node* parent = node->getParent()) return parent->convertToNodeSpace(world);
    return world;
}

// The anchor that decides where a position puts the node (layers position their lower-left corner).
eng::Vec2 positioningAnchor(const eng::Node* node) {
    return node->isIgnoreAnchorPointForPosition() ? eng::Vec2{} : node->getAnchorPoint();
}
} // namespace

KXHScrollLayer* KXHScrollLayer::create() {
    auto* l = new KXHScrollLayer;
    return eng::finishCreate(l, l->init());
}

KXVScrollLayer* KXVScrollLayer::create() {
    auto* l = new KXVScrollLayer;
    return eng::finishCreate(l, l->init());
}

KXScrollLayer::~KXScrollLayer() {
    // The arrows live in another parent (which may be the one destroying this list right now, so they are
    // not removed from it here) and the drag-out timer on an item; neither may call back into the list.
    for (KXSprite* b : {m_prevButton.get(), m_nextButton.get()})
        if (b) b->clearCallbackTarget();
    dropDragTimer();
}

// ---- [building] -----------------------------------------------------------------------------------------

bool KXScrollLayer::init() {
    if (!KXLayer::init()) return false;
    m_items.reset(eng::Array::create());
    setMoveAble(true);
    setClickAble(false);
    // The list moves by increments, so the rubber band and the finger never disagree about the position.
    setRelativeMove(true);
    // Press feedback would tint every item while the list is dragged.
    noClickMoveEffect();
    setMoveAbleX(isHScrollbox());
    setMoveAbleY(!isHScrollbox());
    return true;
}

void KXScrollLayer::buildFromItems(eng::Array* items, const eng::Rect& scrollRect, const eng::Rect* touchRect,
                                   bool lazyLoad, uint8_t pressedOpacity, const eng::Color3B& pressedColor,
                                   bool clickable, bool itemTouchCells, bool clip, float spacing,
                                   bool dragOut) {
    const bool horizontal = isHScrollbox();
    m_scrollRect = scrollRect;
    setTouchRect(touchRect ? *touchRect : scrollRect);
    m_lazyLoad = lazyLoad;
    m_selectedItem = -1;
    m_preSelectedItem = -2;
    m_spacing = std::max(spacing, 0.0f);
    if (selectOnClick) clickable = true;
    const bool effectOff = pressedOpacity == 255 && pressedColor == eng::Color3B::white();
    m_dragOutEnabled = dragOut;
    m_origin = getPosition();

    dropDragTimer();
    removeAllChildrenWithCleanup(true);
    m_gradient = nullptr;
    m_background = nullptr;
    m_items.reset(items ? items->clone() : eng::Array::create());
    m_contentWidth = m_contentHeight = 0;
    m_currentPage = m_prevPage = 0;
    m_firstPageShown = false;
    if (m_items->empty()) {
        computePageCount();
        return;
    }
    if (clip) setClipArea(scrollRect, true);

    float cursor = horizontal ? scrollRect.getMinX() : scrollRect.getMaxY();
    if (horizontal)
        m_contentHeight = scrollRect.size.height;
    else
        m_contentWidth = scrollRect.size.width;
    const int itemPriority = getTouchPriority() - 1;
    for (std::size_t i = 0; i < m_items->count(); ++i) {
        auto* item = m_items->at<KXScrollItem>(i);
        if (!item) continue;
        eng::Node* node = item->getContentNode();
        KXBase* kx = item->getContentKXBase();
        const float w = item->getWidth(), h = item->getHeight();
        node->setTag(static_cast<int>(i));
        eng::Rect cell;
        if (horizontal) {
            if (m_spacing > 0) node->setAnchorPoint({0, node->getAnchorPoint().y});
            node->setPositionX(cursor + w * positioningAnchor(node).x);
            cell = {cursor, m_touchRect.getMinY(), w, m_touchRect.size.height};
            cursor += w + m_spacing;
            m_contentWidth += w + m_spacing;
        } else {
            if (m_spacing > 0) node->setAnchorPoint({node->getAnchorPoint().x, 1});
            node->setPositionY(cursor - h * (1 - positioningAnchor(node).y));
            cell = {m_touchRect.getMinX(), cursor - h, m_touchRect.size.width, h};
            cursor -= h + m_spacing;
            m_contentHeight += h + m_spacing;
        }
        kx->setClickAble(clickable);
        kx->setSwallowsTouches(false);
        kx->setTouchPriority(itemPriority);
        if (effectOff) {
            kx->noClickMoveEffect();
        } else {
            kx->setEffectOpacity(pressedOpacity);
            kx->setEffectColor(pressedColor);
        }
        if (!m_selectedSuffixFrom.empty())
            kx->setSelectedSpriteSuffix(m_selectedSuffixFrom, m_selectedSuffixTo);
        if (itemTouchCells && kx->getKXInstanceType() == 2) {
            // The whole cell across the list, in the item's own space (a layer's origin is its position).
            const eng::Vec2 at = node->getPosition();
            kx->setCustomizeTouchRect(
                {cell.getMinX() - at.x, cell.getMinY() - at.y, cell.size.width, cell.size.height}, true);
        }
        if (clickable) kx->setOnClick(this, &KXScrollLayer::onItemClick);
        if (dragOut) kx->setOnTouchAble(this, &KXScrollLayer::onItemTouchAble);
        addChild(node);
    }
    computePageCount();
    if (m_limitScroll) setLimitScroll(true, 0, 0);
    // A list rebuilt on the stage (a new category) shows its first page now, not at its next entrance.
    if (isRunning()) loadFirstPageOnce(true, false);
}

void KXScrollLayer::initWithSubNodes(bool clip) {
    const bool horizontal = isHScrollbox();
    const eng::Rect box = boundingBox();
    m_scrollRect = box;
    setTouchRect(box);
    if (clip) setClipArea(box, true);
    m_selectedItem = -1;
    m_preSelectedItem = -2;
    m_origin = getPosition();
    m_currentPage = m_prevPage = 0;
    m_firstPageShown = false;

    std::vector<eng::Node*> nodes;
    for (eng::Node* child : getChildren())
        if (convertToKXBase(child)) nodes.push_back(child);
    m_items.reset(eng::Array::create());
    m_contentWidth = horizontal ? 0 : m_scrollRect.size.width;
    m_contentHeight = horizontal ? m_scrollRect.size.height : 0;
    if (nodes.empty()) {
        computePageCount();
        return;
    }
    if (horizontal) {
        std::stable_sort(nodes.begin(), nodes.end(),
                         [](eng::Node* a, eng::Node* b) { return a->getPositionX() < b->getPositionX(); });
    } else {
        std::stable_sort(nodes.begin(), nodes.end(),
                         [](eng::Node* a, eng::Node* b) { return a->getPositionY() < b->getPositionY(); });
        std::reverse(nodes.begin(), nodes.end());
    }
    const float sx = getScaleX(), sy = getScaleY();
    const eng::Size own = getContentSize();
    float largestMaxX = -99999, smallestMinY = 99999;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const eng::Rect b = nodes[i]->boundingBox();
        const bool firstOne = i == 0, lastOne = i + 1 == nodes.size();
        float w, h;
        if (horizontal) {
            const float start = firstOne ? 0
                                         : nodes[i - 1]->boundingBox().getMaxX() +
                                               (b.getMinX() - nodes[i - 1]->boundingBox().getMaxX()) / 2;
            const float end = lastOne
                                  ? b.getMaxX()
                                  : b.getMaxX() + (nodes[i + 1]->boundingBox().getMinX() - b.getMaxX()) / 2;
            w = end - start;
            h = own.height;
        } else {
            const eng::Rect p = firstOne ? eng::Rect() : nodes[i - 1]->boundingBox();
            const float start = firstOne ? own.height : p.getMinY() + (p.getMinY() - b.getMaxY()) / 2;
            const float end = lastOne
                                  ? b.getMinY()
                                  : b.getMinY() + (b.getMinY() - nodes[i + 1]->boundingBox().getMaxY()) / 2;
            h = start - end;
            w = own.width;
        }
        largestMaxX = std::max(largestMaxX, b.getMaxX());
        smallestMinY = std::min(smallestMinY, b.getMinY());
        nodes[i]->setTag(static_cast<int>(i));
        m_items->addObject(KXScrollItem::create(convertToKXBase(nodes[i]), w * sx, h * sy));
    }
    if (horizontal)
        m_contentWidth = largestMaxX * sx;
    else
        m_contentHeight = m_scrollRect.size.height - smallestMinY * sy;
    computePageCount();
}

void KXScrollLayer::computePageCount() {
    const float window = windowLength();
    if (m_items->empty()) {
        m_pageCount = 0;
    } else if (window <= 0) {
        m_pageCount = 1; // no window to page through: everything is one page
    } else {
        const float ratio = getContentLength() / window;
        float pages = std::floor(ratio);
        if (ratio - pages > 0.05f) pages += 1;
        m_pageCount = std::max(pages, 1.0f);
    }
    if (m_trackBar) setPageChangedTrackbar(m_trackBar.get());
}

// ---- [items and selection] ------------------------------------------------------------------------------

KXScrollItem* KXScrollLayer::getItem(int index) const {
    if (index < 0) return nullptr;
    return m_items->at<KXScrollItem>(static_cast<std::size_t>(index));
}

void KXScrollLayer::setSelectedItem(int index) {
    if (KXScrollItem* old = getItem(m_selectedItem)) old->getContentKXBase()->setIsSelected(false);
    m_preSelectedItem = m_selectedItem;
    m_selectedItem = -1;
    if (KXScrollItem* item = getItem(index)) {
        item->getContentKXBase()->setIsSelected(true);
        m_selectedItem = index;
    }
}

void KXScrollLayer::setSpriteItemSelectedSuffix(const char* from, const char* to) {
    m_selectedSuffixFrom = from ? from : "";
    m_selectedSuffixTo = to ? to : "";
}

void KXScrollLayer::onItemClick(eng::Node* node, void* data) {
    auto* touch = static_cast<eng::Touch*>(data);
    if (!node || !touch) return;
    // Items scrolled out of the window are still on the stage; only the window takes clicks.
    if (!m_touchRect.containsPoint(inParentSpace(this, touch->getLocation()))) return;
    eng::RefPtr<eng::Node> keep(node);
    if (selectOnClick) setSelectedItem(node->getTag());
    fire(m_onItemClick, node, touch);
}

void KXScrollLayer::fire(const VoidSlot& slot, eng::Node* node, void* data) {
    if (slot && m_callbackTarget) slot(m_callbackTarget, node, data);
}

// ---- [pages] --------------------------------------------------------------------------------------------

namespace {
// The page walk along one axis: sizes of the items in order, the window length, the spacing.
bool walkPage(const std::vector<float>& sizes, float window, float spacing, float page, int& first, int& last,
              float& start) {
    if (sizes.empty() || window <= 0) return false;
    float s = 0, total = 0;
    first = -1;
    last = -1;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const float size = sizes[i];
        s += size;
        total += size + spacing;
        if (first < 0 && s - window * page > size * 0.5f) {
            first = static_cast<int>(i);
            start = total - size - spacing;
        }
        if (last < 0 && window * (page + 1) - 1 <= total) last = static_cast<int>(i);
    }
    const int end = static_cast<int>(sizes.size()) - 1;
    if (last < 0) last = end;
    if (first < 0) {
        first = end;
        start = total - sizes.back() - spacing;
    }
    last = std::max(last, first);
    return true;
}
} // namespace

bool KXScrollLayer::getPageItems(float page, int& first, int& last, float& offset) const {
    std::vector<float> sizes;
    for (std::size_t i = 0; i < m_items->count(); ++i)
        sizes.push_back(m_items->at<KXScrollItem>(i)->getWidth());
    float start = 0;
    if (!walkPage(sizes, m_scrollRect.size.width, m_spacing, page, first, last, start)) return false;
    offset = start - m_origin.x;
    return true;
}

bool KXVScrollLayer::getPageItems(float page, int& first, int& last, float& offset) const {
    std::vector<float> sizes;
    for (std::size_t i = 0; i < m_items->count(); ++i)
        sizes.push_back(m_items->at<KXScrollItem>(i)->getHeight());
    float start = 0;
    if (!walkPage(sizes, m_scrollRect.size.height, m_spacing, page, first, last, start)) return false;
    offset = start + m_origin.y;
    return true;
}

void KXScrollLayer::showPage(float page, bool load, bool animated) {
    if (m_items->empty() || windowLength() <= 0 || m_pageCount < 1) return;
    const float lastPage = m_pageCount - 1;
    const bool wrapAround = !m_scrollAnimation || m_wrapPages;
    page = std::floor(page);
    if (page < 0)
        page = wrapAround ? lastPage : 0;
    else if (page > lastPage)
        page = wrapAround ? 0 : lastPage;
    m_currentPage = page;
    int first = 0, last = 0;
    float offset = 0;
    if (!getPageItems(page, first, last, offset)) return;
    if (m_lazyLoad) lazyLoadPage(page, load);
    const float target = isHScrollbox() ? -offset : offset;
    scrollTo(target, m_scrollAnimation && animated ? 0.3f : 0);
    if (isVisible()) scrollButtonVisible(target);
    if (page != m_prevPage) {
        if (m_trackBar) m_trackBar->setSelectIndex(static_cast<int>(page));
        const int previous = static_cast<int>(m_prevPage);
        m_prevPage = page;
        if (m_onPageChange && m_callbackTarget)
            m_onPageChange(m_callbackTarget, this, static_cast<int>(page), previous);
    }
    m_prevPage = page;
    m_firstPageShown = true;
}

void KXScrollLayer::showPrevPage() {
    showPage(m_currentPage - 1, true, true);
}

void KXScrollLayer::showNextPage() {
    showPage(m_currentPage + 1, true, true);
}

void KXScrollLayer::showCurrPage(bool animated) {
    showPage(m_currentPage, true, animated);
}

void KXScrollLayer::showLast(bool load, bool animated) {
    if (m_pageMode) {
        showPage(m_pageCount - 1, load, animated);
        return;
    }
    setPosition(positionAt(isHScrollbox() ? getMinPosition() : getMaxPosition()));
    updateScrollPosition(0, 0);
}

void KXScrollLayer::showPageAndHideOther(float page) {
    showPage(page, m_lazyLoad, false);
    int first = 0, last = 0;
    float offset = 0;
    if (!getPageItems(m_currentPage, first, last, offset)) return;
    for (int i = 0; i < getItemCount(); ++i)
        if (i < first || i > last) getItem(i)->getContentNode()->setVisible(false);
}

float KXScrollLayer::getPageFromPosition(float position) const {
    const float window = windowLength();
    if (window <= 0 || m_pageCount < 1) return 0;
    const float raw = isHScrollbox() ? (m_origin.x - position) / window : (position - m_origin.y) / window;
    return std::clamp(std::floor(raw), 0.0f, m_pageCount - 1);
}

float KXScrollLayer::getCurrentPage() const {
    return m_pageMode ? m_currentPage : getPageFromPosition(axisPosition());
}

int KXScrollLayer::getCurrentPageFirstItem() const {
    int first = -1, last = -1;
    float offset = 0;
    if (!getPageItems(getCurrentPage(), first, last, offset)) return -1;
    return first;
}

void KXScrollLayer::loadFirstPageOnce(bool load, bool animated) {
    if (!m_firstPageShown) showPage(m_currentPage, load, animated);
}

void KXScrollLayer::lazyLoadPage(float page, bool load) {
    if (m_items->empty() || windowLength() <= 0 || m_pageCount < 1) return;
    const float lastPage = m_pageCount - 1;
    int from = 0, to = 0, unused = 0;
    float offset = 0;
    if (!getPageItems(page > 0 ? page - 1 : page, from, unused, offset)) return;
    if (!getPageItems(page < lastPage ? page + 1 : page, unused, to, offset)) return;
    for (int i = 0; i < getItemCount(); ++i) {
        KXScrollItem* item = getItem(i);
        if (i >= from && i <= to) {
            item->getContentKXBase()->loadSpriteTexture(load);
            item->getContentNode()->setVisible(true);
        } else {
            item->getContentNode()->setVisible(false);
        }
    }
}

// ---- [positions and release] ----------------------------------------------------------------------------

float KXScrollLayer::getMaxPosition() const {
    if (isHScrollbox()) return m_origin.x;
    return std::max(m_origin.y + m_contentHeight - m_scrollRect.size.height, m_origin.y);
}

float KXScrollLayer::getMinPosition() const {
    if (isHScrollbox()) return std::min(m_origin.x - (m_contentWidth - m_scrollRect.size.width), m_origin.x);
    return m_origin.y;
}

float KXScrollLayer::getItemScrollPosition(int index) const {
    float s = 0;
    for (int i = 0; i <= index && i < getItemCount(); ++i) {
        KXScrollItem* item = getItem(i);
        s += (isHScrollbox() ? item->getWidth() : item->getHeight()) + m_spacing;
    }
    return isHScrollbox() ? std::max(-s, getMinPosition()) : std::min(s, getMaxPosition());
}

eng::Vec2 KXScrollLayer::positionAt(float axis) const {
    return isHScrollbox() ? eng::Vec2{axis, getPositionY()} : eng::Vec2{getPositionX(), axis};
}

void KXScrollLayer::fireScrollStopped() {
    doEventScrollStoped();
}

void KXScrollLayer::doEventScrollStoped() {
    if (m_onScrollStoped && m_callbackTarget) m_onScrollStoped(m_callbackTarget, this);
}

void KXScrollLayer::scrollTo(float target, float seconds) {
    stopActionByTag(SCROLL_ACTION_TAG);
    if (seconds <= 0) {
        setPosition(positionAt(target));
        fireScrollStopped();
        return;
    }
    eng::Action* move = eng::Sequence::create({eng::MoveTo::create(seconds, positionAt(target)),
                                               eng::CallFunc::create([this] { fireScrollStopped(); })});
    move->setTag(SCROLL_ACTION_TAG);
    runAction(move);
}

void KXScrollLayer::updateScrollPosition(float distance, int64_t milliseconds) {
    if (!m_scrollAnimation) return;
    const bool horizontal = isHScrollbox();
    if (m_pageMode) {
        if (distance < -100)
            horizontal ? showNextPage() : showPrevPage();
        else if (distance > 100)
            horizontal ? showPrevPage() : showNextPage();
        else
            showCurrPage(true);
        return;
    }
    const float p = axisPosition(), lo = getMinPosition(), hi = getMaxPosition();
    const eng::Size win = eng::Director::instance().getWinSize();
    const float screen = horizontal ? win.width : win.height;
    float final = p;
    stopActionByTag(SCROLL_ACTION_TAG);
    eng::Sequence* motion = nullptr;
    auto stopped = [this] { return eng::CallFunc::create([this] { fireScrollStopped(); }); };
    // A release after 0 ms has no speed to fling with; it only settles.
    if (milliseconds > 0 && milliseconds < 300 && std::fabs(distance) > 30) {
        const int64_t k = 200 / milliseconds;
        const float target = std::clamp(p + static_cast<float>(k) * distance, lo - screen, hi + screen);
        if (target < lo || target > hi) {
            final = target < lo ? lo : hi;
            const float over = target < lo ? lo - BOUNCE_OVERSHOOT : hi + BOUNCE_OVERSHOOT;
            eng::FiniteTimeAction* first =
                m_limitScroll ? static_cast<eng::FiniteTimeAction*>(eng::DelayTime::create(0))
                              : eng::EaseSineIn::create(eng::MoveTo::create(0.1f, positionAt(over)));
            motion = eng::Sequence::create(
                {first, eng::EaseSineOut::create(eng::MoveTo::create(0.3f, positionAt(final))), stopped()});
        } else {
            final = target;
            motion = eng::Sequence::create(
                {eng::EaseSineOut::create(eng::MoveTo::create(0.3f, positionAt(final))), stopped()});
        }
    } else if (p < lo || p > hi) {
        final = p < lo ? lo : hi;
        motion = eng::Sequence::create({eng::MoveTo::create(0.2f, positionAt(final)), stopped()});
    }
    if (motion) {
        motion->setTag(SCROLL_ACTION_TAG);
        runAction(motion);
    } else {
        fireScrollStopped();
    }
    if (m_lazyLoad) lazyLoadPage(getPageFromPosition(final), true);
    scrollButtonVisible(final);
}

void KXScrollLayer::pauseScroll() {
    unschedule("resumeScroll");
    m_scrollPaused = true;
    setMoveAbleX(false);
    setMoveAbleY(false);
}

void KXScrollLayer::resumeScroll() {
    scheduleOnce(
        [this](float) {
            m_scrollPaused = false;
            restoreAxis();
        },
        "resumeScroll", 0.1f);
}

void KXScrollLayer::restoreAxis() {
    if (m_scrollPaused) return;
    setMoveAbleX(isHScrollbox());
    setMoveAbleY(!isHScrollbox());
}

void KXScrollLayer::setLimitScroll(bool limit, float extraAtMax, float extraAtMin) {
    m_limitScroll = limit;
    if (!limit) {
        setCustomizeMoveAbleRect({});
        return;
    }
    const float lo = getMinPosition(), hi = getMaxPosition();
    const float length = (hi - lo) + extraAtMax + extraAtMin;
    if (isHScrollbox())
        setCustomizeMoveAbleRect({lo - extraAtMin, -10000, length, 20000});
    else
        setCustomizeMoveAbleRect({-10000, lo - extraAtMin, 20000, length});
}

void KXScrollLayer::refreshScrollContent() {
    float length = 0;
    for (int i = 0; i < getItemCount(); ++i)
        length += (isHScrollbox() ? getItem(i)->getWidth() : getItem(i)->getHeight()) + m_spacing;
    setScrollContentLength(length);
    updateScrollPosition(0, 0);
}

void KXScrollLayer::setScrollContentLength(float length) {
    if (isHScrollbox())
        m_contentWidth = length;
    else
        m_contentHeight = length;
    computePageCount();
}

void KXScrollLayer::setScrollRect(const eng::Rect& rect) {
    m_scrollRect = rect;
    setClipArea(rect, true);
    computePageCount();
    updateScrollPosition(0, 0);
}

void KXScrollLayer::setTouchRect(const eng::Rect& rect) {
    m_touchRect = rect;
    setCustomizeTouchRect(rect, false);
}

void KXScrollLayer::setIsPageScrollAni(bool on) {
    m_scrollAnimation = on;
    setMoveAble(on);
}

// ---- [dragging] -----------------------------------------------------------------------------------------

bool KXScrollLayer::containsTouchLocation(eng::Touch* touch) {
    return m_touchRect.containsPoint(inParentSpace(this, touch->getLocation()));
}

void KXScrollLayer::doEventTouchAble(eng::Touch* touch) {
    stopAllActions();
    m_itemDragging = false;
    m_lastDragPoint = inParentSpace(this, touch->getLocation());
    KXLayer::doEventTouchAble(touch);
}

bool KXScrollLayer::doEventBeforeMoving(eng::Touch* touch) {
    if (m_dragCandidate && !m_itemDragging) {
        const eng::Vec2 moved = touch->getLocation() - touch->getStartLocation();
        if (std::fabs(isHScrollbox() ? moved.x : moved.y) > DRAG_OUT_SLOP) dropDragTimer();
    }
    return KXLayer::doEventBeforeMoving(touch);
}

bool KXScrollLayer::doEventWillMoveTo(TouchEventInfo* event) {
    if (!m_limitScroll && event->touch) {
        const bool horizontal = isHScrollbox();
        const eng::Vec2 point = inParentSpace(this, event->touch->getLocation());
        const float delta = horizontal ? point.x - m_lastDragPoint.x : point.y - m_lastDragPoint.y;
        m_lastDragPoint = point;
        const float p = axisPosition(), lo = getMinPosition(), hi = getMaxPosition();
        if (p < lo || p > hi) {
            const float bound = p < lo ? lo : hi;
            const float next = p + delta * RUBBER_BAND / (std::fabs(p - bound) + RUBBER_BAND);
            (horizontal ? event->x : event->y) = next;
        }
    }
    return KXLayer::doEventWillMoveTo(event);
}

void KXScrollLayer::doEventMoving(TouchEventInfo* event) {
    if (m_itemDragging && m_dragCandidate) fire(m_onDragMoving, m_dragCandidate.get(), event);
    KXLayer::doEventMoving(event);
}

void KXScrollLayer::doEventMoveEnded(TouchEventInfo* event) {
    KXLayer::doEventMoveEnded(event);
    if (isEnabled() && !m_itemDragging && !m_scrollPaused)
        updateScrollPosition(isHScrollbox() ? event->dxLocal : event->dyLocal, event->elapsed);
    if (m_itemDragging) {
        m_itemDragging = false;
        restoreAxis();
        eng::RefPtr<eng::Node> item = m_dragCandidate;
        dropDragTimer();
        fire(m_onDragEnded, item.get(), event->touch);
    }
    m_itemDragging = false;
}

void KXScrollLayer::doEventTouchEnded(TouchEventInfo* event) {
    if (!m_itemDragging) dropDragTimer();
    KXLayer::doEventTouchEnded(event);
}

// ---- [drag-out] -----------------------------------------------------------------------------------------

void KXScrollLayer::dropDragTimer() {
    if (m_dragCandidate) m_dragCandidate->stopActionByTag(DRAG_OUT_TIMER_TAG);
    m_dragCandidate.reset();
    m_dragTouch.reset();
}

void KXScrollLayer::onItemTouchAble(eng::Node* node, void* data) {
    if (!m_dragOutEnabled || !node) return;
    dropDragTimer();
    m_dragCandidate.reset(node);
    m_dragTouch.reset(static_cast<eng::Touch*>(data));
    eng::Action* timer = eng::Sequence::create(
        {eng::DelayTime::create(0.3f), eng::CallFunc::create([this] { onDragTimer(); })});
    timer->setTag(DRAG_OUT_TIMER_TAG);
    node->runAction(timer);
}

void KXScrollLayer::onDragTimer() {
    eng::Touch* touch = m_dragTouch.get();
    // The finger may have lifted where the list never saw it.
    if (!touch || eng::Director::instance().touchDispatcher()->findTouch(touch->getID()) != touch) {
        dropDragTimer();
        return;
    }
    if (!m_onDragBegan || !m_callbackTarget || !m_onDragBegan(m_callbackTarget, m_dragCandidate.get(), touch))
        return;
    m_itemDragging = true;
    setMoveAbleX(false);
    setMoveAbleY(false);
}

// ---- [arrows, indicator, background] --------------------------------------------------------------------

void KXScrollLayer::makeScrollButtons(const char* prevImage, const char* nextImage, float scale,
                                      const char* soundKey, eng::Node* parent, float prevX, float prevY,
                                      float nextX, float nextY) {
    removeScrollButton();
    if (!prevImage || !nextImage) return;
    eng::Node* holder = parent ? parent : getParent();
    if (!holder) {
        eng::log(eng::LogLevel::Debug, "KXUtils", "%s: %s", "showScrollButton", "the list has no parent yet");
        return;
    }
    KXSprite* prev = KXSprite::create(prevImage);
    KXSprite* next = KXSprite::create(nextImage);
    if (!prev || !next) return;
    m_buttonSound = soundKey ? soundKey : "";
    const bool clickable = m_pageMode || static_cast<bool>(m_onScrollButton);
    const eng::Rect& r = m_scrollRect;
    const bool horizontal = isHScrollbox();
    int index = 0;
    for (KXSprite* b : {prev, next}) {
        const bool isPrev = index++ == 0;
        b->setScale(scale);
        b->setVisible(false);
        b->setOnClick(this, &KXScrollLayer::onScrollButtonClick);
        b->setClickAble(clickable);
        b->setTouchPriority(getTouchPriority() - 2);
        b->setSwallowsTouches(true);
        const eng::Size size = b->boundingBox().size;
        eng::Vec2 at = isPrev ? eng::Vec2{prevX, prevY} : eng::Vec2{nextX, nextY};
        if (at == eng::Vec2{}) {
            if (horizontal)
                at = isPrev ? eng::Vec2{r.getMinX() + size.width / 2, r.getMidY()}
                            : eng::Vec2{r.getMaxX() - size.width / 2, r.getMidY()};
            else
                at = isPrev ? eng::Vec2{r.getMidX(), r.getMaxY() - size.height / 2}
                            : eng::Vec2{r.getMidX(), r.getMinY() + size.height / 2};
        }
        b->setPosition(at);
        holder->addChild(b, 9999, isPrev ? PREV_BUTTON_TAG : NEXT_BUTTON_TAG);
    }
    m_prevButton.reset(prev);
    m_nextButton.reset(next);
    scrollButtonVisible(axisPosition());
}

void KXScrollLayer::onScrollButtonClick(eng::Node* node, void* touch) {
    eng::RefPtr<eng::Node> keep(this);
    const bool isPrev = node == m_prevButton.get();
    if (m_pageMode) isPrev ? showPrevPage() : showNextPage();
    if (!m_buttonSound.empty()) KXUtils::playEffect(m_buttonSound);
    fire(m_onScrollButton, node, touch);
}

void KXScrollLayer::removeScrollButton() {
    for (auto* b : {&m_prevButton, &m_nextButton})
        if (*b) {
            (*b)->removeFromParentAndCleanup(true);
            b->reset();
        }
}

void KXScrollLayer::setScrollButtonVisible(bool visible) {
    if (!visible) {
        if (m_prevButton) m_prevButton->setVisible(false);
        if (m_nextButton) m_nextButton->setVisible(false);
        return;
    }
    scrollButtonVisible(axisPosition());
}

void KXScrollLayer::scrollButtonVisible(float position) {
    if (!m_prevButton || !m_nextButton) return;
    bool showPrev = true, showNext = true;
    if (m_scrollAnimation && !m_wrapPages) {
        const float lo = getMinPosition(), hi = getMaxPosition();
        if (isHScrollbox()) {
            showPrev = position < hi;
            showNext = position > lo;
        } else {
            showPrev = position > lo;
            showNext = position < hi;
        }
    }
    m_prevButton->setVisible(showPrev);
    m_nextButton->setVisible(showNext);
}

void KXScrollLayer::setVisible(bool visible) {
    KXLayer::setVisible(visible);
    if (!m_prevButton) return;
    if (visible)
        scrollButtonVisible(axisPosition());
    else
        setScrollButtonVisible(false);
}

void KXScrollLayer::runActionFadeIn(float duration, float delay, bool force, int depth, bool stopOthers) {
    KXLayer::runActionFadeIn(duration, delay, force, depth, stopOthers);
    for (KXSprite* b : {m_prevButton.get(), m_nextButton.get()})
        if (b && b->isVisible()) b->runActionFadeIn(duration, delay, false, 0, stopOthers);
}

void KXScrollLayer::runActionFadeOut(float duration, float delay, bool hideAtEnd, int depth,
                                     bool stopOthers) {
    KXLayer::runActionFadeOut(duration, delay, hideAtEnd, depth, stopOthers);
    for (KXSprite* b : {m_prevButton.get(), m_nextButton.get()})
        if (b && b->isVisible()) b->runActionFadeOut(duration, delay, hideAtEnd, 0, stopOthers);
}

void KXScrollLayer::setPageChangedTrackbar(KXTrackBar* bar) {
    m_trackBar.reset(bar);
    if (!bar) return;
    if (m_pageCount >= 1) bar->setCount(static_cast<int>(m_pageCount));
    bar->setSelectIndex(static_cast<int>(getCurrentPage()));
    bar->setVisible(m_pageCount > 1);
}

void KXScrollLayer::setBackground(KXBase* node, float x, float y) {
    if (m_background) m_background->removeFromParentAndCleanup(true);
    m_background = nullptr;
    if (!node) return;
    m_background = node->nodeInstance();
    m_background->setPosition(x, y);
    addChild(m_background, -1000);
}

void KXScrollLayer::setBackgroundColor(const eng::Color4B& color) {
    setBackgroundGradientColor(color, color, {0, -1});
}

void KXScrollLayer::setBackgroundGradientColor(const eng::Color4B& start, const eng::Color4B& end,
                                               const eng::Vec2& direction) {
    if (m_gradient) {
        m_gradient->setStartColor(start);
        m_gradient->setEndColor(end);
        m_gradient->setVector(direction);
        return;
    }
    m_gradient = eng::LayerGradient::create(start, end, direction);
    if (!m_gradient) return;
    const eng::Size win = eng::Director::instance().getWinSize();
    const eng::Rect& r = m_scrollRect;
    if (isHScrollbox()) {
        m_gradient->setPosition(r.getMinX() - win.width, r.getMinY());
        m_gradient->setContentSize({m_contentWidth + 2 * win.width, m_contentHeight});
    } else {
        m_gradient->setPosition(r.getMinX(), r.getMaxY() - m_contentHeight - win.height);
        m_gradient->setContentSize({m_contentWidth, m_contentHeight + 2 * win.height});
    }
    addChild(m_gradient, -999999);
}

void KXScrollLayer::onEnter() {
    KXLayer::onEnter();
    loadFirstPageOnce(true, false);
}

void KXScrollLayer::onExit() {
    dropDragTimer();
    KXLayer::onExit();
}
