#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rg {

namespace ui {
class RectTransform;
class ScrollView;
}  // namespace ui

// Sits on the scrolled content of a horizontal page view (its children are the pages): lets
// the finger drag freely, and once the drag is over and the view has slowed down glides the
// nearest page exactly into view. The shop (tag "MarketController") hears of every change of
// the nearest page.
class SnapScrolling : public Component {
 public:
  std::string_view TypeName() const override { return "SnapScrolling"; }
  void Describe(Inspector& inspector) override;

  // Scene data.
  float SnapSpeed = 10;
  float SnapPointOffset = 1;
  float InertiaDisablingScrollVelocity = 300;
  bool InverseScrollRect = true;
  int LastIgnoredElementsCount = 0;
  Ref<ui::ScrollView> scrollRect;

  int PanCount = 0;
  int currentPage = 0;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  void Scrolling(bool scroll);
  void UpdateScroll();
  // Jumps to a page, clamped to the pages there are; before the pages are measured the jump
  // waits for the measurement.
  void ChangePage(int pageNumber);
  void isPageChanged(int nextPage);

  bool initialized() const { return _isInitialized; }
  int selectedPage() const { return _selectedPanID; }

 private:
  Routine UpdateScrollNumerator();
  void UpdateElementsInfo();
  void UpdateOffsetedElementList();
  void CalculateLastIndexElement();
  void Snap();
  void JumpTo(int pageNumber);

  int _startLastIgnoredElementsCount = 0;
  std::vector<Vec2> _pansPosLocal, _snappingElementsSize, _elementPosWithOffset;
  Ref<ui::RectTransform> _contentRect;
  Vec2 _contentVector{0};
  int _selectedPanID = 0;
  bool _isScrolling = false;
  bool _isInitialized = false;
  int pendingPage_ = -1;
  RoutineHandle measuring_;
};

}  // namespace rg
