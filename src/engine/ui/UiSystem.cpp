#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiDrawContext.h"

namespace rg::ui {
namespace {

Mat4 LocalMatrix(const Transform& t) {
  Mat4 m = glm::translate(Mat4(1), t.localPosition());
  m *= glm::mat4_cast(t.localRotation());
  return glm::scale(m, t.localScale());
}

// x, y, width, height of the window-pixel box around a rectangle; intersected
// with the enclosing clip (zero size: none yet).
Vec4 ClipFor(const Rect& local, const Mat4& toWindow, Vec4 outer) {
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

template <class T>
std::vector<T*> HandlersOn(const Object& object) {
  std::vector<T*> found;
  for (const auto& c : object.components())
    if (c->isActiveAndEnabled())
      if (auto* handler = dynamic_cast<T*>(c.get())) found.push_back(handler);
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

// Walks a canvas tree in drawing order with each element's window matrix,
// clip and state tint.
template <class Visit>
void WalkTree(Object& object, const Mat4& parentToWindow, Vec4 clip, Color tint, Visit& visit) {
  if (!object.activeSelf() || object.IsDestroyed()) return;
  Mat4 toWindow = parentToWindow * LocalMatrix(object.transform());
  if (const Button* button = object.GetComponent<Button>(); button && button->enabled()) {
    const float shade = button->shade();
    tint = {tint.r * shade, tint.g * shade, tint.b * shade, tint.a};
    if (button->isPressed() && button->interactable)
      toWindow = glm::scale(toWindow, Vec3(Button::kPressedScale, Button::kPressedScale, 1));
  }
  visit(object, toWindow, clip, tint);
  const RectTransform* rect = RectTransform::Of(object);
  if (rect && object.GetComponent<ScrollView>()) clip = ClipFor(rect->rect(), toWindow, clip);
  for (int i = 0; i < object.childCount(); ++i)
    WalkTree(*object.child(i), toWindow, clip, tint, visit);
}

void LayoutTree(Object& object) {
  if (!object.activeSelf() || object.IsDestroyed()) return;
  if (auto* safe = object.GetComponent<SafeArea>(); safe && safe->enabled()) safe->Apply();
  if (auto* rect = RectTransform::Of(object)) rect->SyncLayout();
  if (auto* group = object.GetComponent<HorizontalLayoutGroup>(); group && group->enabled())
    group->Arrange();
  for (int i = 0; i < object.childCount(); ++i) LayoutTree(*object.child(i));
}

void CollectCanvases(Object& object, std::vector<Canvas*>& out) {
  if (!object.activeSelf() || object.IsDestroyed()) return;
  if (auto* canvas = object.GetComponent<Canvas>()) {
    if (canvas->enabled()) out.push_back(canvas);
    return;
  }
  for (int i = 0; i < object.childCount(); ++i) CollectCanvases(*object.child(i), out);
}

Mat4 ParentToWindow(const Object& canvasObject) {
  const Object* parent = canvasObject.parent();
  return parent ? parent->transform().localToWorld() : Mat4(1);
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
  const Vec2 size = glm::max(screen - min - Vec2(insets_.right, insets_.top), Vec2(0));
  return Rect{min, size};
}

const std::vector<Canvas*>& UiSystem::SortedCanvases() const {
  if (!treeCanvasesFound_ || treeCanvasesVersion_ != world_.hierarchyVersion()) {
    treeCanvases_.clear();
    for (const auto& root : world_.roots()) CollectCanvases(*root, treeCanvases_);
    treeCanvasesVersion_ = world_.hierarchyVersion();
    treeCanvasesFound_ = true;
  }
  // Sort orders are plain fields that may change at any time.
  sortedCanvases_.assign(treeCanvases_.begin(), treeCanvases_.end());
  std::stable_sort(sortedCanvases_.begin(), sortedCanvases_.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return sortedCanvases_;
}

void UiSystem::Layout() {
  for (Canvas* canvas : SortedCanvases()) {
    // The canvas's own rectangle is what its children are laid out in.
    if (!RectTransform::Of(canvas->object())) canvas->object().AddComponent<RectTransform>();
    LayoutTree(canvas->object());
  }
}

void UiSystem::BuildDrawList() {
  Layout();
  drawList_.Clear();
  UiDrawContext context(drawList_, [this] { return font(); });
  auto visit = [&](Object& object, const Mat4& toWindow, Vec4 clip, Color tint) {
    const RectTransform* rect = RectTransform::Of(object);
    if (!rect) return;
    for (const Graphic* graphic : HandlersOn<Graphic>(object)) {
      context.Begin(rect->rect(), toWindow, clip, tint);
      graphic->Draw(context);
    }
  };
  for (Canvas* canvas : SortedCanvases())
    WalkTree(canvas->object(), ParentToWindow(canvas->object()), Vec4(0), Color{}, visit);
}

Object* UiSystem::Raycast(Vec2 windowPoint) const {
  Object* top = nullptr;
  auto visit = [&](Object& object, const Mat4&, Vec4 clip, Color) {
    const RectTransform* rect = RectTransform::Of(object);
    if (!rect || !InsideClip(windowPoint, clip)) return;
    for (const Graphic* graphic : HandlersOn<Graphic>(object))
      if (graphic->raycastTarget && rect->ContainsScreenPoint(windowPoint)) {
        top = &object;
        return;
      }
  };
  for (Canvas* canvas : SortedCanvases())
    WalkTree(canvas->object(), ParentToWindow(canvas->object()), Vec4(0), Color{}, visit);
  return top;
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

PointerEvent UiSystem::MakeEvent() const {
  const Vec2 position = world_.input().pointerPosition();
  PointerEvent event;
  event.position = position;
  event.delta = position - lastPosition_;
  event.pressPosition = pressPosition_;
  event.pressTarget = pressTarget_.get();
  event.hit = Raycast(position);
  return event;
}

void UiSystem::DispatchPointer() {
  const Input& input = world_.input();
  PointerEvent event = MakeEvent();
  UpdateHover(event);
  if (input.pointerPressed()) Press(event);
  if (input.pointerHeld()) Drag(event);
  if (input.pointerReleased()) Release(event);
  lastPosition_ = event.position;
}

void UiSystem::UpdateHover(const PointerEvent& event) {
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
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (!contains(previous, *it))
      Send<PointerHandler>(it->get(), [&](PointerHandler& h) { h.OnPointerEnter(event); });
}

void UiSystem::Press(PointerEvent& event) {
  Object* target = FindHandlerObject<PointerHandler>(event.hit);
  pressTarget_ = target;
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
