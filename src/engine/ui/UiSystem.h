#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Rect.h"

namespace rg {
class World;
}

namespace rg::ui {

class CanvasTree;
class Font;
class SpriteLibrary;

// Distances of the safe rectangle from the window's edges, in pixels.
struct SafeInsets {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
};

// Runs the user interface of a world. Before the frame's updates it lays out
// every canvas, finds the top-most raycast target under the pointer and sends
// pointer events; a press on an interactable element is taken from the game
// (Input::ConsumePressForUi). After the frame it lays out again (tweens and
// scripts have moved things) and, once a renderer has asked for it, fills the draw list.
// Layout and the pointer's raycast redo only what changed (see CanvasTree).
class UiSystem : public WorldSystem {
 public:
  // Registers a new system with the world and provides it as a service. Keep
  // the result alive for as long as the world runs, and destroy it first.
  static std::unique_ptr<UiSystem> Install(World& world);
  explicit UiSystem(World& world);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // What the UI shows. The list is filled at the end of every frame once somebody has asked
  // for it (the first request fills it at once): a headless run that never draws skips it.
  const DrawList2D& drawList();
  // Lays out and refills the draw list now (screenshots, tests).
  void BuildDrawList();
  void Layout();

  // The top-most active raycast target at a window point, or none.
  Object* Raycast(Vec2 windowPoint) const;
  Object* hovered() const { return hovered_.get(); }

  // The safe rectangle in window pixels, origin bottom-left. The whole window
  // unless insets are set (a phone's notch, or a simulated one on the desktop).
  Rect safeArea() const;
  void SetSafeInsets(SafeInsets insets) { insets_ = insets; }

  // The UI font (Font::SharedDefault unless set); none when no font could be found.
  const Font* font();
  void SetFont(std::unique_ptr<Font> font);
  // The screens' sprites (SpriteLibrary::Shared()).
  const SpriteLibrary& sprites() const;

  void BeforeFrame() override;
  void AfterFrame() override;

 private:
  // Brings trees_ up to date with the hierarchy.
  void FindTrees() const;
  // The canvas trees in drawing order. Valid until the next call.
  const std::vector<CanvasTree*>& SortedTrees() const;
  // What is under the pointer, looked for again only when it may have changed.
  Object* PointerHit(Vec2 position);
  void DispatchPointer();
  void UpdateHover(const PointerEvent& event);
  void Press(PointerEvent& event);
  void Drag(PointerEvent& event);
  void Release(PointerEvent& event);
  PointerEvent MakeEvent();

  World& world_;
  DrawList2D drawList_;
  bool drawListWanted_ = false;
  struct FoundTree {
    const Object* root;  // the root the canvas was under; compared only, it may be gone
    std::unique_ptr<CanvasTree> tree;
  };
  // The enabled canvases' trees in tree order, found by walking the world: looked for again
  // under the roots whose subtree has changed since.
  mutable std::vector<FoundTree> trees_;
  mutable uint64_t treesVersion_ = 0;
  mutable bool treesFound_ = false;
  mutable std::vector<CanvasTree*> sortedTrees_;
  // The last pointer raycast: where, in which trees and order, and what it found.
  Vec2 hitPosition_{0};
  std::vector<CanvasTree*> hitTrees_;
  Ref<Object> hit_;
  bool hitKnown_ = false;
  SafeInsets insets_;
  std::unique_ptr<Font> font_;
  bool fontSet_ = false;

  Ref<Object> hovered_;
  std::vector<Ref<Object>> hoverChain_;  // hovered object and its ancestors
  Ref<Object> pressTarget_;              // object of the handler that got the down
  Ref<Object> dragTarget_;               // object of the drag handler of the press
  bool dragging_ = false;
  bool clickEligible_ = false;
  Vec2 pressPosition_{0};
  Vec2 lastPosition_{0};
};

}  // namespace rg::ui
