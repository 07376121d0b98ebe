#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace rg::ui {

class RectTransform;

enum class MovementType {
  Unrestricted,
  Elastic,  // may be pulled past an end and springs back
  Clamped,
};

// A view that scrolls its content (a child RectTransform) by dragging, and
// keeps it gliding after the release (inertia) with a velocity that decays by
// decelerationRate per second. Its own rectangle is the viewport: content is
// clipped to it. Scrolling is horizontal unless `vertical` is set. Positions
// and velocity are the content's anchoredPosition, in canvas units (per second).
class ScrollView : public Component, public PointerHandler, public DragHandler {
 public:
  std::string_view TypeName() const override { return "ScrollView"; }
  void Describe(Inspector& inspector) override;
  std::shared_ptr<Component> Clone() const override;

  Ref<RectTransform> content;
  bool horizontal = true;
  bool vertical = false;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds the spring takes to settle, roughly
  bool inertia = true;
  float decelerationRate = 0.135f;  // fraction of the velocity left after one second
  Vec2 velocity{0, 0};

  UiEvent<> onBeginDrag;
  UiEvent<> onEndDrag;
  UiEvent<Vec2> onValueChanged;  // the content's anchoredPosition

  bool isDragging() const { return dragging_; }
  void StopMovement() { velocity = Vec2(0); }

  void OnLateFrame() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEvent&) override;
  bool ConsumesPress() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;

 private:
  Vec2 ToCanvasUnits(Vec2 windowPixels) const;
  Vec2 Overshoot(Vec2 contentPosition) const;
  void SetContentPosition(Vec2 position);
  void Glide(float dt);

  bool dragging_ = false;
  Vec2 dragStartPointer_{0};
  Vec2 dragStartContent_{0};
  Vec2 previousPosition_{0};
  Vec2 springVelocity_{0};
};

}  // namespace rg::ui
