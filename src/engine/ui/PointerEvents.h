#pragma once

#include "engine/core/Math.h"

namespace rg {
class Object;
}

namespace rg::ui {

// A pointer event in window pixels (origin bottom-left, y up).
struct PointerEvent {
  Vec2 position{0};
  Vec2 delta{0};          // movement since the previous frame
  Vec2 pressPosition{0};  // where the current press began
  // The element that received the press (its handler object); none before a press.
  Object* pressTarget = nullptr;
  // The top-most raycast target under the pointer.
  Object* hit = nullptr;
};

// Implemented by components that react to the pointer. The UI system sends
// down, up and click to the nearest object at or above the hit element that
// has a handler; enter and exit to every object whose subtree the pointer
// enters or leaves. Up goes to the element that received the down, and also
// to the handler under the pointer at the release when that is another one
// (so a marker can tell that a line started elsewhere ended on it). A click
// is a press and a release on the same handler, without a drag in between.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  // A press on this handler is the UI's, not also a game swipe.
  virtual bool ConsumesPress() const { return false; }
};

// Implemented by components that can be dragged (scroll views). A drag
// starts once the pointer has moved kDragThreshold pixels from the press; from
// then on the press no longer counts as a click.
class DragHandler {
 public:
  static constexpr float kDragThreshold = 10;
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace rg::ui
