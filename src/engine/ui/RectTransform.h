#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Rect.h"

namespace rg::ui {

class Canvas;

// The rectangle of a UI element, laid out in its parent's rectangle.
//
// The anchors (fractions of the parent's rectangle) pick a reference point or
// stretch area; the element's size is parentSize × (anchorMax − anchorMin) +
// sizeDelta; the pivot (fraction of the element's own rectangle) sits at the
// anchor reference point plus anchoredPosition. Units are canvas units. The
// scale is the object's transform localScale (tween::Scale works on UI).
//
// anchoredPosition and the object's transform stay in step: setting one moves
// the other, and a tween or SetPosition on the transform is read back into
// anchoredPosition at the next layout.
class RectTransform : public Copyable<RectTransform> {
 public:
  std::string_view TypeName() const override { return "RectTransform"; }
  void Describe(Inspector& inspector) override;

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec2 anchoredPosition() const;
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetSizeDelta(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  // Sets sizeDelta so that the element has this size along the axis (0 = x, 1 = y).
  void SetSizeWithCurrentAnchors(int axis, float size);
  void SetSize(Vec2 size);

  // The element's rectangle in its own space (origin at the pivot), before scale.
  Rect rect() const;
  Vec2 size() const { return rect().size; }
  // Corners in window pixels after every scale and rotation above, in the
  // order bottom-left, bottom-right, top-right, top-left.
  std::array<Vec2, 4> WorldCorners() const;
  // Whether a window-pixel point falls inside the element's rectangle.
  bool ContainsScreenPoint(Vec2 windowPoint) const;

  // The UI system's layout pass: reads back moves made through the transform,
  // then places the transform for the current parent rectangle.
  void SyncLayout();
  // Whether the transform was written since this element last placed it (or it never has).
  bool MovedSinceLayout() const {
    return !written_ || object().transform().version() != writtenVersion_;
  }

  static RectTransform* Of(const Object& object);

 private:
  // The canvas this element is the root of, the canvas whose tree it is in and its parent's
  // rectangle, looked up again only when the hierarchy has changed (layout asks for them for
  // every element, up the tree).
  struct TreeLinks {
    TreeLinks() = default;
    TreeLinks(const TreeLinks&) {}  // a copy sits on another object
    TreeLinks& operator=(const TreeLinks&) = delete;
    bool known = false;
    uint64_t version = 0;
    const Canvas* canvasRoot = nullptr;
    Canvas* treeCanvas = nullptr;  // the top-most canvas at or above
    const RectTransform* parentRect = nullptr;
  };

  const TreeLinks& Links() const;
  // Tells the canvas that its tree needs laying out again.
  void LayoutChanged() const;
  Vec2 AnchorReference() const;
  void WriteTransform();

  mutable TreeLinks links_;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  Vec2 anchoredPosition_{0, 0};
  // What the last write put into the transform, to notice writes from outside.
  bool written_ = false;
  unsigned writtenVersion_ = 0;
  Vec2 writtenReference_{0, 0};
  const Object* writtenParent_ = nullptr;
};

// How a new UI element is laid out (all in canvas units).
struct RectDef {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{0, 0};  // anchoredPosition
  Vec2 size{100, 100};  // sizeDelta

  // The element fills its parent (anchors 0..1, no margins).
  static RectDef Stretch();
  // Anchored at a point of the parent, e.g. {0, 1} = top-left; pivot at the same point.
  static RectDef At(Vec2 anchor, Vec2 position, Vec2 size);
};

// Creates a child object with a RectTransform laid out by `def`.
Object& CreateUiObject(Object& parent, std::string name, const RectDef& def = {});

}  // namespace rg::ui
