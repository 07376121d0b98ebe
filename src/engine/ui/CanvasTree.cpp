/*
 * Flattens a canvas's active objects into arrays once, then lays out, draws and hit-tests by
 * walking those arrays instead of the objects. A parent is stored before its children, so a
 * forward pass finds the parent's result ready and a backward pass meets the topmost element
 * first. Layout compares a stamp of its inputs to choose between a full pass and the cheaper
 * PlaceAgain. MarkRaycastInputs records what a hit test depends on, and RaycastInputsChanged
 * compares the present state with that record.
 */
#include "engine/ui/CanvasTree.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiDrawContext.h"

namespace rg::ui {
namespace {

// Composed so that a point is scaled first, then rotated, then moved into the parent's space.
Mat4 LocalMatrix(const Transform& t) {
  Mat4 m = glm::translate(Mat4(1), t.localPosition());
  m *= glm::mat4_cast(t.localRotation());
  return glm::scale(m, t.localScale());
}

// x, y, width, height of the window-pixel box around a rectangle; intersected
// with the enclosing clip (zero size: none yet).
Vec4 ClipFor(const Rect& local, const Mat4& toWindow, Vec4 outer) {
  // The box starts inside out, so the first corner sets both bounds. All four corners are needed
  // because the matrix may rotate the rectangle, and then opposite corners no longer span it.
  Vec2 lo(INFINITY), hi(-INFINITY);
  for (Vec2 c : {local.min, local.max(), Vec2(local.min.x, local.max().y),
                 Vec2(local.max().x, local.min.y)}) {
    const Vec2 p = Vec2(toWindow * Vec4(c, 0, 1));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  if (outer.z > 0 || outer.w > 0) {
    lo = glm::max(lo, Vec2(outer.x, outer.y));
    hi = glm::min(hi, Vec2(outer.x + outer.z, outer.y + outer.w));
  }
  // A fully clipped area keeps a tiny size so that it still clips everything.
  const Vec2 size = glm::max(hi - lo, Vec2(1e-3f));
  return {lo.x, lo.y, size.x, size.y};
}

bool InsideClip(Vec2 p, Vec4 clip) {
  if (clip.z <= 0 && clip.w <= 0) return true;
  return p.x >= clip.x && p.y >= clip.y && p.x <= clip.x + clip.z && p.y <= clip.y + clip.w;
}

// Drawing, clipping and the raycast stamp all ask this one question, so a change that shrinks a
// button on screen also counts as a change for hit testing.
bool ShowsPressed(const Button* button) {
  return button && button->enabled() && button->isPressed() && button->interactable;
}

// Shades multiply down the tree while alpha stays as it was: a held button (0.82) inside a
// disabled one (0.6) is drawn at 0.492 of its colour.
Color Tinted(Color tint, const Button* button) {
  if (!button || !button->enabled()) return tint;
  const float shade = button->shade();
  return {tint.r * shade, tint.g * shade, tint.b * shade, tint.a};
}

// The first component of type T, as Object::GetComponent finds it.
template <class T>
void TakeFirst(T*& slot, Component* component) {
  if (!slot) slot = ComponentCast<T>(component);
}

}  // namespace

// The ancestors are not nodes of this tree, yet moving one moves the whole canvas, so their
// transforms are kept for the raycast stamp.
CanvasTree::CanvasTree(Canvas& canvas) : canvas_(canvas) {
  for (const Object* o = canvas.object().parent(); o; o = o->parent())
    above_.push_back(&o->transform());
  Add(canvas.object(), -1, -1);
}

// Visits depth first and stores the object before its children, which gives the parent-first order
// the other methods index by. An inactive or destroyed object is left out with everything below
// it.
void CanvasTree::Add(Object& object, int parent, int clip) {
  if (!object.activeSelf() || object.IsDestroyed()) return;
  Node node;
  node.object = &object;
  node.transform = &object.transform();
  node.parent = parent;
  node.clip = clip;
  // Taken before the components are read, so that this object's graphics form one unbroken run in
  // graphics_.
  node.firstGraphic = static_cast<int>(graphics_.size());
  const ScrollView* scrollView = nullptr;
  const Button* button = nullptr;
  for (const auto& c : object.components()) {
    TakeFirst(node.rect, c.get());
    TakeFirst(node.safeArea, c.get());
    TakeFirst(node.group, c.get());
    TakeFirst(button, c.get());
    TakeFirst(scrollView, c.get());
    if (const auto* graphic = ComponentCast<const Graphic>(c.get())) graphics_.push_back(graphic);
  }
  node.button = button;
  // Graphics without a rectangle are neither drawn nor hit.
  if (!node.rect) graphics_.resize(static_cast<size_t>(node.firstGraphic));
  node.graphicCount = static_cast<int>(graphics_.size()) - node.firstGraphic;
  node.clipsChildren = node.rect && scrollView;

  const int index = static_cast<int>(nodes_.size());
  nodes_.push_back(node);
  if (node.safeArea || node.group) adjusters_.push_back(index);
  if (node.button) buttons_.push_back(index);
  if (node.clipsChildren) {
    clipNodes_.push_back(index);
    // Changed only after the node was stored: a scroll view's own graphics keep the clip from
    // above, and just its descendants get the new one.
    clip = static_cast<int>(clipNodes_.size()) - 1;
  }
  for (int i = 0; i < object.childCount(); ++i) Add(*object.child(i), index, clip);
}

Vec2 CanvasTree::CanvasSize() const {
  return canvas_.Size(canvas_.world().input().screenSize());
}

void CanvasTree::Layout(Vec2 screenSize, const Rect& safeArea) {
  if (nodes_.empty() || !nodes_.front().rect) return;  // not a canvas the UI system lays out
  // Evaluated before any rectangle is touched. Even when the stamp matches, PlaceAgain still runs,
  // and a true result from it leads to the full pass.
  const bool same = laidOut_.known && laidOut_.version == canvas_.layoutVersion() &&
                    laidOut_.screenSize == screenSize && laidOut_.safeArea == safeArea &&
                    laidOut_.canvasSize == canvas_.Size(screenSize);
  bool settled = true;
  if (!same || PlaceAgain()) {
    // If the version goes from 7 to 9 during the pass, settled becomes false and is stored as the
    // stamp's known flag, so the next call does a full pass even with equal inputs.
    const uint64_t before = canvas_.layoutVersion();
    LayoutAll();
    // Rectangles changed on the way may move ones laid out earlier: look again next time.
    settled = canvas_.layoutVersion() == before;
  }
  laidOut_ = {settled, canvas_.layoutVersion(), canvas_.Size(screenSize), screenSize, safeArea};
}

// Within a node the order matters: the safe area is applied before the rectangle is synced, and a
// group arranges its children after its own rectangle is up to date. The children come later in
// the array and are then synced in turn.
void CanvasTree::LayoutAll() {
  for (const Node& node : nodes_) {
    if (node.safeArea && node.safeArea->enabled()) node.safeArea->Apply();
    if (node.rect) node.rect->SyncLayout();
    if (node.group && node.group->enabled()) node.group->Arrange();
  }
}

bool CanvasTree::PlaceAgain() {
  const uint64_t before = canvas_.layoutVersion();
  // The canvas follows the window and whatever it hangs under.
  nodes_.front().rect->SyncLayout();
  // Adjusters were collected in tree order, so an outer group arranges before one nested in it.
  for (int index : adjusters_) {
    const Node& node = nodes_[static_cast<size_t>(index)];
    if (node.safeArea && node.safeArea->enabled()) node.safeArea->Apply();
    if (node.group && node.group->enabled()) node.group->Arrange();
  }
  // Runs after the adjusters, so that elements they moved through the transform are caught in the
  // same call.
  for (const Node& node : nodes_)
    if (node.rect && node.rect->MovedSinceLayout()) node.rect->SyncLayout();
  return canvas_.layoutVersion() != before;
}

Mat4 CanvasTree::NodeToWindow(const Mat4& parentToWindow, const Node& node) const {
  const Mat4 toWindow = parentToWindow * LocalMatrix(*node.transform);
  if (!ShowsPressed(node.button)) return toWindow;
  // Applied on the right, the scale acts around the node's local origin. Children multiply onto
  // this matrix and shrink with the button.
  return glm::scale(toWindow, Vec3(Button::kPressedScale, Button::kPressedScale, 1));
}

Mat4 CanvasTree::CanvasParentToWindow() const {
  const Object* parent = canvas_.object().parent();
  return parent ? parent->transform().localToWorld() : Mat4(1);
}

// Keeps one frame per node with the matrix, the clip for its children and the tint. The vector has
// its full size from the start, so the pointer to the parent's frame stays valid during the loop.
void CanvasTree::Draw(UiDrawContext& context) const {
  struct Frame {
    Mat4 toWindow;
    Vec4 childClip;
    Color tint;
  };
  std::vector<Frame> frames(nodes_.size());
  const Mat4 canvasParent = CanvasParentToWindow();
  for (size_t i = 0; i < nodes_.size(); ++i) {
    const Node& node = nodes_[i];
    const Frame* up = node.parent >= 0 ? &frames[static_cast<size_t>(node.parent)] : nullptr;
    const Vec4 clip = up ? up->childClip : Vec4(0);
    Frame& frame = frames[i];
    frame.toWindow = NodeToWindow(up ? up->toWindow : canvasParent, node);
    frame.tint = Tinted(up ? up->tint : Color{}, node.button);
    for (int g = node.firstGraphic; g < node.firstGraphic + node.graphicCount; ++g) {
      const Graphic* graphic = graphics_[static_cast<size_t>(g)];
      // A skipped graphic does not stop the walk: the node's matrix, tint and clip still reach its
      // children.
      if (!graphic->isActiveAndEnabled()) continue;
      context.Begin(node.rect->rect(), frame.toWindow, clip, frame.tint);
      graphic->Draw(context);
    }
    frame.childClip = node.clipsChildren ? ClipFor(node.rect->rect(), frame.toWindow, clip) : clip;
  }
}

// Works out the matrices of just the scroll views and their ancestors, not of the whole tree. An
// outer scroll view has a lower index than those inside it, so its clip is already in the result
// when a nested one needs it.
std::vector<Vec4> CanvasTree::Clips() const {
  std::vector<Vec4> clips;
  std::vector<int> path;
  for (int index : clipNodes_) {
    path.clear();
    for (int i = index; i >= 0; i = nodes_[static_cast<size_t>(i)].parent) path.push_back(i);
    // Multiplied from the canvas down, as drawing does, so that both see the same clip.
    Mat4 toWindow = CanvasParentToWindow();
    for (auto it = path.rbegin(); it != path.rend(); ++it)
      toWindow = NodeToWindow(toWindow, nodes_[static_cast<size_t>(*it)]);
    const Node& node = nodes_[static_cast<size_t>(index)];
    const Vec4 outer = node.clip >= 0 ? clips[static_cast<size_t>(node.clip)] : Vec4(0);
    clips.push_back(ClipFor(node.rect->rect(), toWindow, outer));
  }
  return clips;
}

bool CanvasTree::TakesPointer(int graphic) const {
  const Graphic* g = graphics_[static_cast<size_t>(graphic)];
  return g->raycastTarget && g->isActiveAndEnabled();
}

bool CanvasTree::TakesPointer(const Node& node) const {
  for (int g = node.firstGraphic; g < node.firstGraphic + node.graphicCount; ++g)
    if (TakesPointer(g)) return true;
  return false;
}

// Walks against the drawing order, so the first hit is the element drawn on top. Nodes that take
// no pointer are passed over before the geometry tests; TakesPointer also guarantees a rectangle,
// since nodes without one have no graphics.
Object* CanvasTree::Raycast(Vec2 windowPoint) const {
  const std::vector<Vec4> clips = Clips();
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    if (!TakesPointer(*it)) continue;
    if (it->clip >= 0 && !InsideClip(windowPoint, clips[static_cast<size_t>(it->clip)])) continue;
    if (it->rect->ContainsScreenPoint(windowPoint)) return it->object;
  }
  return nullptr;
}

uint64_t CanvasTree::WatchedTransformVersions(const std::vector<int>& watched) const {
  uint64_t sum = 0;
  for (const Transform* t : above_) sum += t->version();
  for (int index : watched) sum += nodes_[static_cast<size_t>(index)].transform->version();
  return sum;
}

// The known flag must be tested first: the vectors of the stamp are empty until MarkRaycastInputs
// has filled them. Cheap comparisons come before the sum over transforms.
bool CanvasTree::RaycastInputsChanged() const {
  const RaycastStamp& s = raycast_;
  if (!s.known || s.layoutVersion != canvas_.layoutVersion() || s.canvasSize != CanvasSize())
    return true;
  for (size_t g = 0; g < graphics_.size(); ++g)
    if (TakesPointer(static_cast<int>(g)) != s.targets[g]) return true;
  for (size_t b = 0; b < buttons_.size(); ++b)
    if (ShowsPressed(nodes_[static_cast<size_t>(buttons_[b])].button) != s.pressedScales[b])
      return true;
  return WatchedTransformVersions(s.watched) != s.transformVersions;
}

void CanvasTree::MarkRaycastInputs() {
  RaycastStamp& s = raycast_;
  s.targets.resize(graphics_.size());
  for (size_t g = 0; g < graphics_.size(); ++g) s.targets[g] = TakesPointer(static_cast<int>(g));
  s.pressedScales.resize(buttons_.size());
  for (size_t b = 0; b < buttons_.size(); ++b)
    s.pressedScales[b] = ShowsPressed(nodes_[static_cast<size_t>(buttons_[b])].button);
  // A target's place on screen comes from its own pose and those of everything above it.
  std::vector<bool> watch(nodes_.size(), false);
  for (size_t i = 0; i < nodes_.size(); ++i) {
    if (!TakesPointer(nodes_[i])) continue;
    // Stops at a node that is already marked, because its ancestors were marked along with it.
    // Siblings under one deep parent therefore do not climb the shared path again.
    for (int up = static_cast<int>(i); up >= 0 && !watch[static_cast<size_t>(up)];
         up = nodes_[static_cast<size_t>(up)].parent)
      watch[static_cast<size_t>(up)] = true;
  }
  s.watched.clear();
  for (size_t i = 0; i < nodes_.size(); ++i)
    if (watch[i]) s.watched.push_back(static_cast<int>(i));
  // Summed over the list just built, since RaycastInputsChanged sums over the same stored list and
  // the two totals are comparable only then.
  s.transformVersions = WatchedTransformVersions(s.watched);
  s.layoutVersion = canvas_.layoutVersion();
  s.canvasSize = CanvasSize();
  s.known = true;
}

}  // namespace rg::ui
