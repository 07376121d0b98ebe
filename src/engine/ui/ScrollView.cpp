/*
 * Moves a content element by dragging, by gliding after the release and by springing back from
 * past its ends. OnDrag derives the position from where the drag began; once a frame OnLateFrame
 * either measures the velocity of a drag or lets Glide use it up. Both paths ask Overshoot how far
 * the content must move to cover the view again, and both write through SetContentPosition, which
 * holds locked axes still and raises onValueChanged only for a real change.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace rg::ui {
namespace {

// How far a spring-loaded pull shows when the finger has pulled `overshoot` past the end.
float RubberDelta(float overshoot, float viewSize) {
  if (viewSize <= 0) return 0;
  // Resistance grows with the pull, and the result stays below the view size: 100 past the end of
  // a 400 view shows as about 48.
  const float pulled = (1 - 1 / (std::abs(overshoot) * 0.55f / viewSize + 1)) * viewSize;
  return overshoot < 0 ? -pulled : pulled;
}

// A critically damped spring toward `target` (the usual smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // True when the step reached or passed the target from either side; it then lands exactly there
  // and stops instead of swinging.
  if ((target - current > 0) == (result > target)) {
    result = target;
    velocity = dt > 0 ? (result - target) / dt : 0;
  }
  return result;
}

}  // namespace

void ScrollView::Describe(Inspector& inspector) {
  inspector.Field("inertia", inertia);
  inspector.Field("velocity", velocity);
  inspector.Field("isDragging", dragging_);
  inspector.Field("content", content);
}

std::shared_ptr<Component> ScrollView::Clone() const {
  auto copy = std::make_shared<ScrollView>(*this);
  // A copy has no press of its own; left dragging, it would never glide.
  copy->dragging_ = false;
  return copy;
}

Vec2 ScrollView::ToCanvasUnits(Vec2 windowPixels) const {
  return Vec2(transform().worldToLocal() * Vec4(windowPixels, 0, 1));
}

Vec2 ScrollView::Overshoot(Vec2 contentPosition) const {
  const RectTransform* view = RectTransform::Of(object());
  RectTransform* moved = content.get();
  if (!view || !moved) return Vec2(0);
  const Rect viewRect = view->rect();
  // The content's bounds in the view's space, shifted to the asked position.
  const Mat4 toView = transform().worldToLocal() * moved->transform().localToWorld();
  const Rect r = moved->rect();
  Vec2 lo(INFINITY), hi(-INFINITY);
  for (Vec2 corner : {r.min, r.max(), Vec2(r.min.x, r.max().y), Vec2(r.max().x, r.min.y)}) {
    const Vec2 p = Vec2(toView * Vec4(corner, 0, 1));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const Vec2 shift = contentPosition - moved->anchoredPosition();
  lo += shift;
  hi += shift;
  Vec2 offset(0);
  for (int axis = 0; axis < 2; ++axis) {
    // Content smaller than the view keeps its pivot's place in the view.
    const float excess = viewRect.size[axis] - (hi[axis] - lo[axis]);
    if (excess > 0) {
      // The spare room is shared out by the pivot: content 100 high in a 400 view with pivot y 1
      // grows 300 downward, so its top is held at the view's top.
      const float grow = excess * moved->pivot()[axis];
      lo[axis] -= grow;
      hi[axis] += excess - grow;
    }
    // A gap at the low end gives a negative offset: content from 30 to 630 in a view from 0 to 400
    // needs -30.
    if (lo[axis] > viewRect.min[axis])
      offset[axis] = viewRect.min[axis] - lo[axis];
    else if (hi[axis] < viewRect.max()[axis])
      offset[axis] = viewRect.max()[axis] - hi[axis];
  }
  if (!horizontal) offset.x = 0;
  if (!vertical) offset.y = 0;
  return offset;
}

void ScrollView::SetContentPosition(Vec2 position) {
  RectTransform* moved = content.get();
  if (!moved) return;
  const Vec2 current = moved->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position == current) return;
  moved->SetAnchoredPosition(position);
  onValueChanged.Invoke(position);
}

void ScrollView::OnPointerDown(const PointerEvent&) {
  StopMovement();
}

void ScrollView::OnBeginDrag(const PointerEvent& e) {
  if (!content) return;
  dragging_ = true;
  dragStartPointer_ = ToCanvasUnits(e.position);
  dragStartContent_ = content->anchoredPosition();
  onBeginDrag.Invoke();
}

void ScrollView::OnDrag(const PointerEvent& e) {
  if (!dragging_ || !content) return;
  // Measured from the start of the drag rather than added up per event, so edge corrections do not
  // accumulate.
  Vec2 position = dragStartContent_ + ToCanvasUnits(e.position) - dragStartPointer_;
  const Vec2 offset = Overshoot(position);
  // The full offset puts the content exactly at its end; the elastic case below then gives back
  // the damped part of the pull.
  if (movementType != MovementType::Unrestricted) position += offset;
  if (movementType == MovementType::Elastic) {
    const Vec2 viewSize = RectTransform::Of(object())->size();
    for (int axis = 0; axis < 2; ++axis)
      if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
  }
  SetContentPosition(position);
}

void ScrollView::OnEndDrag(const PointerEvent&) {
  if (!dragging_) return;
  dragging_ = false;
  onEndDrag.Invoke();
}

void ScrollView::OnDisable() {
  // A drag cut short here raises no onEndDrag, as OnEndDrag returns early once the flag is clear.
  dragging_ = false;
  StopMovement();
}

void ScrollView::OnLateFrame() {
  if (!content || !RectTransform::Of(object())) return;
  const float dt = world().time().unscaledDeltaTime;
  if (!dragging_) Glide(dt);
  const Vec2 position = content->anchoredPosition();
  if (dragging_ && inertia && dt > 0) {
    const Vec2 measured = (position - previousPosition_) / dt;
    // Smooths out jerky pointer movement: at a dt of 0.02 the new measurement weighs 0.2, and from
    // 0.1 up it replaces the old velocity.
    velocity = glm::mix(velocity, measured, std::min(1.0f, dt * 10));
  }
  // Recorded while gliding too, so a new drag measures its first frame from a current position.
  previousPosition_ = position;
}

void ScrollView::Glide(float dt) {
  if (dt <= 0) return;
  Vec2 position = content->anchoredPosition();
  const Vec2 offset = Overshoot(position);
  for (int axis = 0; axis < 2; ++axis) {
    // Past an end the spring takes over from inertia but starts with the same velocity, so a fling
    // runs on a little before it turns back.
    if (movementType == MovementType::Elastic && offset[axis] != 0) {
      float speed = velocity[axis];
      position[axis] =
          SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
      velocity[axis] = std::abs(speed) < 1 ? 0 : speed;
    } else if (inertia) {
      // The rate is the share of speed kept per second, whatever the frame rate: at 0.25, a speed
      // of 800 falls to 400 after half a second.
      velocity[axis] *= std::pow(decelerationRate, dt);
      if (std::abs(velocity[axis]) < 1) velocity[axis] = 0;
      position[axis] += velocity[axis] * dt;
    } else {
      velocity[axis] = 0;
    }
  }
  if (!horizontal) velocity.x = 0;
  if (!vertical) velocity.y = 0;
  // Asked again because the position has moved since the first call.
  if (movementType == MovementType::Clamped) position += Overshoot(position);
  SetContentPosition(position);
}

}  // namespace rg::ui
