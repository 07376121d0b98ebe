/*
 * Turns anchors, pivot and size delta into a rectangle and a transform position, and reads moves
 * made directly on the transform back into the anchored position. Sizes are worked out on request
 * by climbing the parent rectangles, while positions are pushed into the transform by
 * WriteTransform. That method records the transform version, parent and reference point it used,
 * and anchoredPosition() compares against them to notice outside moves. Setters that change a
 * value also tell the top-most canvas, so that dependent elements are placed again by a later
 * layout.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace rg::ui {
namespace {

// The top-most canvas at or above an object.
Canvas* TreeCanvasOf(const Object& object) {
  // Overwritten on the way up, so the outermost of several nested canvases wins.
  Canvas* top = nullptr;
  for (const Object* o = &object; o; o = o->parent())
    if (Canvas* canvas = o->GetComponent<Canvas>()) top = canvas;
  return top;
}

Vec2 ScreenSize(const Object& object) {
  return object.world().input().screenSize();
}

}  // namespace

void RectTransform::Describe(Inspector& inspector) {
  inspector.Field("anchorMin", anchorMin_);
  inspector.Field("anchorMax", anchorMax_);
  inspector.Field("pivot", pivot_);
  inspector.Field("sizeDelta", sizeDelta_);
  inspector.Field("anchoredPosition", anchoredPosition());
  inspector.Field("size", size());
}

RectTransform* RectTransform::Of(const Object& object) {
  return object.GetComponent<RectTransform>();
}

const RectTransform::TreeLinks& RectTransform::Links() const {
  const uint64_t version = object().world().hierarchyVersion();
  // Every cached pointer depends only on the hierarchy, so one version number covers them all.
  if (links_.known && links_.version == version) return links_;
  const Object* parent = object().parent();
  links_.treeCanvas = TreeCanvasOf(object());
  // The root of a UI tree when its own canvas is the top-most.
  const Canvas* own = links_.treeCanvas ? object().GetComponent<Canvas>() : nullptr;
  // Without a canvas in the tree both sides are null, and so is the result.
  links_.canvasRoot = own == links_.treeCanvas ? own : nullptr;
  links_.parentRect = parent ? Of(*parent) : nullptr;
  links_.version = version;
  links_.known = true;
  return links_;
}

Vec2 RectTransform::anchoredPosition() const {
  if (!written_ || transform().version() == writtenVersion_) return anchoredPosition_;
  // Moved through the transform: measured from the anchor reference it was
  // placed against, unless it has moved to another parent since.
  const Vec2 reference =
      object().parent() == writtenParent_ ? writtenReference_ : AnchorReference();
  // Placed against reference (100, 50) and then tweened to local (130, 50), the element reports
  // (30, 0).
  return Vec2(transform().localPosition()) - reference;
}

void RectTransform::SetAnchorMin(Vec2 v) {
  SetAnchors(v, anchorMax_);
}
void RectTransform::SetAnchorMax(Vec2 v) {
  SetAnchors(anchorMin_, v);
}

void RectTransform::LayoutChanged() const {
  if (Canvas* canvas = Links().treeCanvas) canvas->TouchLayout();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  // Folds in an outside move first; WriteTransform places from this field and would otherwise undo
  // the move.
  anchoredPosition_ = anchoredPosition();
  if (min != anchorMin_ || max != anchorMax_) LayoutChanged();
  anchorMin_ = min;
  anchorMax_ = max;
  WriteTransform();
}

void RectTransform::SetPivot(Vec2 v) {
  anchoredPosition_ = anchoredPosition();
  if (v != pivot_) LayoutChanged();
  pivot_ = v;
  WriteTransform();
}

void RectTransform::SetSizeDelta(Vec2 v) {
  // The element's own position does not depend on its size, so no transform write is needed here;
  // children that do depend on it follow through the layout request.
  if (v != sizeDelta_) LayoutChanged();
  sizeDelta_ = v;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  if (v != anchoredPosition()) LayoutChanged();
  anchoredPosition_ = v;
  WriteTransform();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  // In a 400 wide parent with anchors 0 to 1 and a delta of -20, the width is 380 and the anchors'
  // share 400; asking for 300 gives a delta of -100.
  const Vec2 parent = rect().size - sizeDelta_;  // the anchors' share of the size
  Vec2 changed = sizeDelta_;
  changed[axis] = size - parent[axis];
  SetSizeDelta(changed);
}

void RectTransform::SetSize(Vec2 size) {
  SetSizeWithCurrentAnchors(0, size.x);
  SetSizeWithCurrentAnchors(1, size.y);
}

Rect RectTransform::rect() const {
  Vec2 size = sizeDelta_;
  const TreeLinks& links = Links();
  if (links.canvasRoot)
    size = links.canvasRoot->Size(ScreenSize(object()));
  else if (links.parentRect)
    size += links.parentRect->rect().size * (anchorMax_ - anchorMin_);
  // The origin is the pivot: a 200 by 100 element with pivot (0.5, 0) starts at (-100, 0).
  return Rect{-pivot_ * size, size};
}

Vec2 RectTransform::AnchorReference() const {
  const RectTransform* parentRect = Links().parentRect;
  if (!parentRect) return Vec2(0);
  const Rect r = parentRect->rect();
  // With stretched anchors the pivot picks the point between them: anchors 0 to 1 and pivot 0.5
  // give the parent's middle, which keeps equal margins on both sides.
  const Vec2 anchor = glm::mix(anchorMin_, anchorMax_, pivot_);
  return r.min + r.size * anchor;
}

void RectTransform::WriteTransform() {
  Transform& t = transform();
  if (const Canvas* canvas = Links().canvasRoot) {
    // A canvas root maps canvas units onto window pixels, origin bottom-left.
    const Vec2 screen = ScreenSize(object());
    const float scale = canvas->ScaleFactor(screen);
    const Vec3 parentScale =
        object().parent() ? object().parent()->transform().lossyScale() : Vec3(1);
    // The transform sits at the pivot, not at the corner: pivot 0.5 on a 1920 by 1080 window gives
    // (960, 540).
    const Vec3 wanted(screen * pivot_, 0);
    if (t.position() != wanted) t.SetPosition(wanted);
    // Divides out the scale inherited from above, so that the root's overall scale is the canvas
    // factor alone. A zero parent scale makes this unusable, and the check below then leaves the
    // old scale in place.
    const Vec3 local(scale / parentScale.x, scale / parentScale.y, 1);
    if (parentScale.x != 0 && parentScale.y != 0 && t.localScale() != local) t.SetLocalScale(local);
    anchoredPosition_ = Vec2(0);
    writtenReference_ = Vec2(0);
  } else {
    const Vec2 reference = AnchorReference();
    // Layout owns x and y only; z stays as it was set.
    const Vec3 local(reference + anchoredPosition_, t.localPosition().z);
    if (t.localPosition() != local) t.SetLocalPosition(local);
    writtenReference_ = reference;
  }
  written_ = true;
  // Must be read after the writes above, or this element's own placement would look like a move
  // from outside.
  writtenVersion_ = t.version();
  writtenParent_ = object().parent();
}

void RectTransform::SyncLayout() {
  // Reading back comes first so that a tweened position survives; the write is needed even without
  // a move, because the parent's rectangle may have changed.
  anchoredPosition_ = anchoredPosition();
  WriteTransform();
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
  const Rect r = rect();
  const Mat4 toWorld = transform().localToWorld();
  const Vec2 local[4] = {r.min, {r.max().x, r.min.y}, r.max(), {r.min.x, r.max().y}};
  std::array<Vec2, 4> corners;
  for (int i = 0; i < 4; ++i) corners[i] = Vec2(toWorld * Vec4(local[i], 0, 1));
  return corners;
}

bool RectTransform::ContainsScreenPoint(Vec2 windowPoint) const {
  const Vec3 scale = transform().lossyScale();
  // A collapsed element has no usable inverse matrix, so it contains no point.
  if (std::abs(scale.x) < 1e-6f || std::abs(scale.y) < 1e-6f) return false;
  const Vec2 local = Vec2(transform().worldToLocal() * Vec4(windowPoint, 0, 1));
  return rect().Contains(local);
}

RectDef RectDef::Stretch() {
  return RectDef{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
}

RectDef RectDef::At(Vec2 anchor, Vec2 position, Vec2 size) {
  // The anchor doubles as the pivot: anchor {0, 1} with position {10, -10} puts the top-left
  // corner 10 units in from the parent's top-left.
  return RectDef{anchor, anchor, anchor, position, size};
}

Object& CreateUiObject(Object& parent, std::string name, const RectDef& def) {
  Object& object = parent.world().CreateObject(std::move(name), &parent);
  RectTransform& rect = object.AddComponent<RectTransform>();
  rect.SetPivot(def.pivot);
  rect.SetAnchors(def.anchorMin, def.anchorMax);
  rect.SetSizeDelta(def.size);
  rect.SetAnchoredPosition(def.position);
  return object;
}

}  // namespace rg::ui
