/*
 * Lays out a world's canvases, turns the pointer's state into handler calls and fills the 2D draw
 * list. BeforeFrame lays out before it dispatches, so the raycast tests current rectangles.
 * Layout, drawing and raycasts all go through SortedTrees, which first refreshes the tree cache
 * with FindTrees. A gesture lives in pressTarget_, dragTarget_, dragging_ and clickEligible_:
 * Press sets them, Drag may turn the click into a drag, and Release reads and then clears them.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiDrawContext.h"

namespace rg::ui {
namespace {

// The handlers are gathered before the first one is called, so a handler that adds components does
// not disturb the walk over components().
template <class T>
std::vector<T*> HandlersOn(const Object& object) {
  std::vector<T*> found;
  for (const auto& c : object.components())
    if (c->isActiveAndEnabled())
      if (auto* handler = ComponentCast<T>(c.get())) found.push_back(handler);
  return found;
}

// The nearest object at or above `from` with a handler of type T.
template <class T>
Object* FindHandlerObject(Object* from) {
  for (Object* o = from; o; o = o->parent())
    if (!HandlersOn<T>(*o).empty()) return o;
  return nullptr;
}

template <class T, class Call>
void Send(Object* object, Call&& call) {
  if (!object) return;
  for (T* handler : HandlersOn<T>(*object)) call(*handler);
}

// Stops at the first canvas on each branch, even a disabled one: a canvas nested under another
// gets no tree of its own, and nothing below a disabled canvas is collected.
void CollectCanvases(Object& object, std::vector<Canvas*>& out) {
  if (!object.activeSelf() || object.IsDestroyed()) return;
  if (auto* canvas = object.GetComponent<Canvas>()) {
    if (canvas->enabled()) out.push_back(canvas);
    return;
  }
  for (int i = 0; i < object.childCount(); ++i) CollectCanvases(*object.child(i), out);
}

}  // namespace

std::unique_ptr<UiSystem> UiSystem::Install(World& world) {
  return std::make_unique<UiSystem>(world);
}

UiSystem::UiSystem(World& world) : world_(world) {
  world_.AddSystem(this);
  world_.Provide<UiSystem>(this);
}

UiSystem::~UiSystem() {
  world_.RemoveSystem(this);
  if (world_.Get<UiSystem>() == this) world_.Provide<UiSystem>(nullptr);
}

const Font* UiSystem::font() {
  // The flag decides, not the pointer, so SetFont(nullptr) means no font at all instead of the
  // shared default.
  return fontSet_ ? font_.get() : Font::SharedDefault();
}

void UiSystem::SetFont(std::unique_ptr<Font> font) {
  font_ = std::move(font);
  fontSet_ = true;
}

const SpriteLibrary& UiSystem::sprites() const {
  return SpriteLibrary::Shared();
}

Rect UiSystem::safeArea() const {
  const Vec2 screen = world_.input().screenSize();
  const Vec2 min(insets_.left, insets_.bottom);
  // In a 1080 × 1920 window with insets of 100 at the top and 50 at the bottom, min is (0, 50) and
  // the size 1080 × 1770. Insets larger than the window give a size of 0, not a negative one.
  const Vec2 size = glm::max(screen - min - Vec2(insets_.right, insets_.top), Vec2(0));
  return Rect{min, size};
}

void UiSystem::FindTrees() const {
  if (treesFound_ && treesVersion_ == world_.hierarchyVersion()) return;
  std::vector<FoundTree> found;
  for (const auto& root : world_.roots()) {
    // Most changes (a body, a bone, particles) leave every root with a canvas as it was.
    if (treesFound_ && root->subtreeVersion() <= treesVersion_) {
      // Moving the trees keeps their state and addresses. Trees whose root is gone are not picked
      // up and are destroyed with the old list.
      for (FoundTree& tree : trees_)
        if (tree.root == root.get()) found.push_back(std::move(tree));
      continue;
    }
    std::vector<Canvas*> canvases;
    CollectCanvases(*root, canvases);
    for (Canvas* canvas : canvases) {
      // The canvas's own rectangle is what its children are laid out in.
      if (!RectTransform::Of(canvas->object())) canvas->object().AddComponent<RectTransform>();
      found.push_back({root.get(), std::make_unique<CanvasTree>(*canvas)});
    }
  }
  trees_ = std::move(found);
  // Read after the walk, so a version change caused by adding a RectTransform above does not make
  // the next call search again.
  treesVersion_ = world_.hierarchyVersion();
  treesFound_ = true;
}

const std::vector<CanvasTree*>& UiSystem::SortedTrees() const {
  FindTrees();
  // Sort orders are plain fields that may change at any time. A handful of trees: inserted
  // after those of the same order, which keeps them in tree order, with no sort's buffer.
  sortedTrees_.clear();
  for (const FoundTree& found : trees_) {
    const int order = found.tree->canvas().sortOrder;
    const auto after =
        std::find_if(sortedTrees_.begin(), sortedTrees_.end(),
                     [order](const CanvasTree* t) { return t->canvas().sortOrder > order; });
    sortedTrees_.insert(after, found.tree.get());
  }
  return sortedTrees_;
}

void UiSystem::Layout() {
  const Vec2 screen = world_.input().screenSize();
  const Rect safe = safeArea();
  for (CanvasTree* tree : SortedTrees()) tree->Layout(screen, safe);
}

void UiSystem::BuildDrawList() {
  Layout();
  drawList_.Clear();
  UiDrawContext context(drawList_, [this] { return font(); });
  for (CanvasTree* tree : SortedTrees()) tree->Draw(context);
}

Object* UiSystem::Raycast(Vec2 windowPoint) const {
  const std::vector<CanvasTree*>& trees = SortedTrees();
  // The last canvas drawn is on top.
  for (auto it = trees.rbegin(); it != trees.rend(); ++it)
    if (Object* hit = (*it)->Raycast(windowPoint)) return hit;
  return nullptr;
}

Object* UiSystem::PointerHit(Vec2 position) {
  const std::vector<CanvasTree*>& trees = SortedTrees();
  // A tree built since has never been marked, so it counts as changed.
  const bool same = hitKnown_ && position == hitPosition_ && trees == hitTrees_ &&
                    std::none_of(trees.begin(), trees.end(), [](const CanvasTree* tree) {
                      return tree->RaycastInputsChanged();
                    });
  if (same) return hit_.get();
  hit_ = Raycast(position);
  for (CanvasTree* tree : trees) tree->MarkRaycastInputs();
  hitPosition_ = position;
  hitTrees_ = trees;
  hitKnown_ = true;
  return hit_.get();
}

void UiSystem::BeforeFrame() {
  Layout();
  DispatchPointer();
}

const DrawList2D& UiSystem::drawList() {
  if (!drawListWanted_) {
    drawListWanted_ = true;
    BuildDrawList();
  }
  return drawList_;
}

void UiSystem::AfterFrame() {
  if (drawListWanted_)
    BuildDrawList();
  else
    Layout();
}

PointerEvent UiSystem::MakeEvent() {
  const Vec2 position = world_.input().pointerPosition();
  PointerEvent event;
  event.position = position;
  event.delta = position - lastPosition_;
  event.pressPosition = pressPosition_;
  event.pressTarget = pressTarget_.get();
  event.hit = PointerHit(position);
  return event;
}

void UiSystem::DispatchPointer() {
  const Input& input = world_.input();
  // One event serves all four steps. Their order lets a press and a release seen in the same frame
  // still make a click, since Press has set the target before Release compares it.
  PointerEvent event = MakeEvent();
  UpdateHover(event);
  if (input.pointerPressed()) Press(event);
  if (input.pointerHeld()) Drag(event);
  if (input.pointerReleased()) Release(event);
  lastPosition_ = event.position;
}

void UiSystem::UpdateHover(const PointerEvent& event) {
  // A null hit also equals a hovered_ whose object is gone. The chain is checked too, so that the
  // ancestors still alive get their exit before the chain is emptied.
  if (event.hit == hovered_.get() && (event.hit || hoverChain_.empty())) return;
  std::vector<Ref<Object>> chain;
  for (Object* o = event.hit; o; o = o->parent()) chain.emplace_back(o);
  auto contains = [](const std::vector<Ref<Object>>& list, const Ref<Object>& o) {
    return std::find(list.begin(), list.end(), o) != list.end();
  };
  const auto previous = std::move(hoverChain_);
  hoverChain_ = chain;
  hovered_ = event.hit;
  for (const Ref<Object>& o : previous)
    if (o && !contains(chain, o))
      Send<PointerHandler>(o.get(), [&](PointerHandler& h) { h.OnPointerExit(event); });
  // Exits ran from the hovered object upward, enters run from the root down. An ancestor in both
  // chains gets neither, so moving between two children of a panel leaves the panel entered.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (!contains(previous, *it))
      Send<PointerHandler>(it->get(), [&](PointerHandler& h) { h.OnPointerEnter(event); });
}

void UiSystem::Press(PointerEvent& event) {
  Object* target = FindHandlerObject<PointerHandler>(event.hit);
  pressTarget_ = target;
  // Searched apart from the press target, so pressing an element that has only a PointerHandler
  // can still drag an ancestor that has a DragHandler.
  dragTarget_ = FindHandlerObject<DragHandler>(event.hit);
  pressPosition_ = event.position;
  dragging_ = false;
  clickEligible_ = target != nullptr;
  event.pressPosition = event.position;
  event.pressTarget = target;
  bool consumed = false;
  Send<PointerHandler>(target, [&](PointerHandler& h) {
    h.OnPointerDown(event);
    consumed = consumed || h.ConsumesPress();
  });
  if (consumed) world_.input().ConsumePressForUi();
}

void UiSystem::Drag(PointerEvent& event) {
  Object* target = dragTarget_.get();
  if (!target) return;
  if (!dragging_) {
    // Straight distance from the press point, not the length of the path. Once it is passed,
    // dragging_ stays set even if the pointer comes back, and the press can no longer become a
    // click.
    if (glm::length(event.position - pressPosition_) < DragHandler::kDragThreshold) return;
    dragging_ = true;
    clickEligible_ = false;
    Send<DragHandler>(target, [&](DragHandler& h) { h.OnBeginDrag(event); });
  }
  if (event.delta != Vec2(0)) Send<DragHandler>(target, [&](DragHandler& h) { h.OnDrag(event); });
}

void UiSystem::Release(PointerEvent& event) {
  Object* pressed = pressTarget_.get();
  Object* under = FindHandlerObject<PointerHandler>(event.hit);
  Send<PointerHandler>(pressed, [&](PointerHandler& h) { h.OnPointerUp(event); });
  // A release over another object tells both, the pressed one first. A click needs press and
  // release to resolve to the same object.
  if (under != pressed)
    Send<PointerHandler>(under, [&](PointerHandler& h) { h.OnPointerUp(event); });
  if (clickEligible_ && pressed && under == pressed)
    Send<PointerHandler>(pressed, [&](PointerHandler& h) { h.OnPointerClick(event); });
  if (dragging_) Send<DragHandler>(dragTarget_.get(), [&](DragHandler& h) { h.OnEndDrag(event); });
  pressTarget_.Reset();
  dragTarget_.Reset();
  dragging_ = false;
  clickEligible_ = false;
}

}  // namespace rg::ui
