/*
 * Measures the child pages once layout has settled, turns each into the content x that brings it
 * into view, and then steers the content toward the nearest of these every frame. The measuring
 * routine fills the size, position and snap lists in that order, and nothing snaps or jumps until
 * it has run once. Drag events from the scroll view only set a flag and restore inertia; Snap
 * decides when the glide may take over.
 */
#include "shop/SnapScrolling.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Inspector.h"
#include "engine/core/World.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "shop/MarketController.h"

namespace rg {

namespace {

// The glide moves by a fixed share of the distance left per frame, whatever the frame time.
constexpr float kFixedStep = 0.02f;

// Eases from a to b. With SnapSpeed 10 the share passed in is 0.2, which gives 3 * 0.04 - 2 *
// 0.008 = 0.104, so 100 units from the target a frame moves 10.4.
float SmoothStep(float a, float b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return a + (b - a) * (3 * t * t - 2 * t * t * t);
}

}  // namespace

void SnapScrolling::Describe(Inspector& inspector) {
  inspector.Field("PanCount", PanCount);
  inspector.Field("currentPage", currentPage);
  inspector.Field("selectedPanID", _selectedPanID);
  inspector.Field("isInitialized", _isInitialized);
}

void SnapScrolling::OnCreate() {
  _contentRect = ui::RectTransform::Of(object());
  // Kept because each measurement overwrites LastIgnoredElementsCount with a computed value.
  _startLastIgnoredElementsCount = LastIgnoredElementsCount;
  if (scrollRect) {
    Ref<SnapScrolling> self = this;
    scrollRect->onBeginDrag.AddListener([self] {
      if (self) self->Scrolling(true);
    });
    scrollRect->onEndDrag.AddListener([self] {
      if (self) self->Scrolling(false);
    });
  }
}

void SnapScrolling::OnStart() {
  measuring_ = StartRoutine(UpdateScrollNumerator());
}

void SnapScrolling::OnFrame() {
  if (_isInitialized && !_elementPosWithOffset.empty()) Snap();
}

void SnapScrolling::Scrolling(bool scroll) {
  _isScrolling = scroll;
  if (scroll && scrollRect) scrollRect->inertia = true;
}

void SnapScrolling::UpdateScroll() {
  // Stopping the earlier routine keeps a single measurement pending however often this is called.
  StopRoutine(measuring_);
  measuring_ = StartRoutine(UpdateScrollNumerator());
}

void SnapScrolling::ChangePage(int pageNumber) {
  UpdateScroll();
  // Without snap positions there is nowhere to jump yet, so the page is remembered and the routine
  // started above makes the jump. A later request replaces an earlier one.
  if (!_isInitialized) {
    pendingPage_ = pageNumber;
    return;
  }
  JumpTo(pageNumber);
}

void SnapScrolling::JumpTo(int pageNumber) {
  if (_elementPosWithOffset.empty() || !_contentRect) return;
  pageNumber = std::clamp(pageNumber, 0, static_cast<int>(_elementPosWithOffset.size()) - 1);
  _contentVector = {_elementPosWithOffset[static_cast<size_t>(pageNumber)].x, _contentVector.y};
  _contentRect->SetAnchoredPosition({_contentVector.x, _contentRect->anchoredPosition().y});
  // The shop is not told here; the next Snap finds the new nearest page and reports it.
  _selectedPanID = pageNumber;
}

void SnapScrolling::isPageChanged(int nextPage) {
  if (nextPage == currentPage) return;
  if (Object* shop = world().FindWithTag(MarketController::kTag))
    if (auto* market = shop->GetComponent<MarketController>()) market->ChangePageIcon(nextPage);
  currentPage = nextPage;
}

Routine SnapScrolling::UpdateScrollNumerator() {
  // Sizes and positions are read only after the frame's end, when layout has had its chance to
  // place the pages.
  co_await EndOfFrame();
  UpdateElementsInfo();
  UpdateOffsetedElementList();
  CalculateLastIndexElement();
  _isInitialized = true;
  if (pendingPage_ >= 0) {
    JumpTo(pendingPage_);
    pendingPage_ = -1;
  }
}

void SnapScrolling::UpdateElementsInfo() {
  PanCount = object().childCount();
  LastIgnoredElementsCount =
      LastIgnoredElementsCount < PanCount ? _startLastIgnoredElementsCount : 0;
  _snappingElementsSize.assign(static_cast<size_t>(PanCount), Vec2(0));
  _pansPosLocal.assign(static_cast<size_t>(PanCount), Vec2(0));
  const float sign = InverseScrollRect ? -1.0f : 1.0f;
  for (int i = 0; i < PanCount; ++i) {
    const Object& page = *object().child(i);
    const ui::RectTransform* rect = ui::RectTransform::Of(page);
    // A child without a rectangle keeps zero size and position, so list indices still match child
    // indices.
    if (!rect) continue;
    _snappingElementsSize[static_cast<size_t>(i)] = rect->size();
    _pansPosLocal[static_cast<size_t>(i)] = sign * Vec2(page.transform().localPosition());
  }
}

// With the sign inverted and SnapPointOffset 1, a page 800 wide at local x 800 snaps at -800 + 400
// = -400, and the next one at 1600 snaps at -1200.
void SnapScrolling::UpdateOffsetedElementList() {
  _elementPosWithOffset.resize(_pansPosLocal.size());
  for (size_t i = 0; i < _pansPosLocal.size(); ++i)
    _elementPosWithOffset[i] = {
        _pansPosLocal[i].x + _snappingElementsSize[i].x * 0.5f * SnapPointOffset,
        _pansPosLocal[i].y};
}

// Counts from the end how many pages fit in the view together. For a view 1000 wide, pages of 300
// and spacing 20, the sums 320, 640 and 960 fit, so the result is 2 and the last of five pages
// that can be selected is page 2. If not even one fits, the result is -1 and Snap's cap has no
// effect.
void SnapScrolling::CalculateLastIndexElement() {
  const ui::RectTransform* view =
      scrollRect ? ui::RectTransform::Of(scrollRect->object()) : nullptr;
  const float width = view ? view->size().x : 0;
  const auto* layout = object().GetComponent<ui::HorizontalLayoutGroup>();
  const float spacing = layout ? layout->spacing : 0;
  int fitting = 0;
  float sum = 0;
  for (int i = PanCount - 1; i >= 0; --i) {
    sum += spacing + _snappingElementsSize[static_cast<size_t>(i)].x;
    if (sum >= width) break;
    ++fitting;
  }
  LastIgnoredElementsCount = fitting - 1;
}

void SnapScrolling::Snap() {
  if (!_contentRect || !scrollRect) return;
  const float x = _contentRect->anchoredPosition().x;
  // Snap positions fall from first to last page, so this means the content has reached or passed
  // either end.
  if (!_isScrolling &&
      (x >= _elementPosWithOffset.front().x || x <= _elementPosWithOffset.back().x))
    scrollRect->inertia = false;
  float nearest = INFINITY;
  for (int i = 0; i < PanCount; ++i) {
    const float d = std::abs(x - _elementPosWithOffset[static_cast<size_t>(i)].x);
    if (d < nearest) {
      nearest = d;
      _selectedPanID = std::min(i, PanCount - LastIgnoredElementsCount - 1);
    }
  }
  // Reported before the drag and speed checks, so the shop follows the nearest page even under the
  // finger.
  isPageChanged(_selectedPanID);
  const float speed = std::abs(scrollRect->velocity.x);
  if (speed < InertiaDisablingScrollVelocity) {
    if (_isScrolling) return;
    // Leftover inertia would keep moving the content against the glide; the next drag turns it on
    // again.
    scrollRect->inertia = false;
  }
  if (_isScrolling || speed > InertiaDisablingScrollVelocity) return;
  const float target = _elementPosWithOffset[static_cast<size_t>(_selectedPanID)].x;
  _contentVector.x = SmoothStep(x, target, SnapSpeed * kFixedStep);
  _contentRect->SetAnchoredPosition({_contentVector.x, _contentVector.y});
}

}  // namespace rg
