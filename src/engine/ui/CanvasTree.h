#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace rg {
class Object;
class Transform;
}  // namespace rg

namespace rg::ui {

class Button;
class Canvas;
class Graphic;
class HorizontalLayoutGroup;
class RectTransform;
class SafeArea;
class UiDrawContext;

// One canvas's UI tree, its active elements flattened in tree order (the drawing order). It
// holds while nothing changes in the hierarchy under the canvas's root (Object::subtreeVersion):
// build a new one once that has changed.
//
// Laying out walks every element only after something that sizes or places rectangles has
// changed (a RectTransform's fields, the canvas size, the safe area); otherwise it places again
// just the canvas, the safe areas, the layout groups' children and elements moved through their
// transform. Hit testing looks only at elements with a graphic, and tells whether its answer
// could have changed since a given moment, so that a pointer at rest costs next to nothing.
class CanvasTree {
 public:
  // The canvas object must have a RectTransform.
  explicit CanvasTree(Canvas& canvas);

  Canvas& canvas() const { return canvas_; }

  // Brings the layout up to date with the window size and its safe rectangle (window pixels).
  void Layout(Vec2 screenSize, const Rect& safeArea);
  void Draw(UiDrawContext& context) const;
  // The last element in drawing order with an active raycast target under a window point.
  Object* Raycast(Vec2 windowPoint) const;

  // Whether Raycast could answer differently now than when MarkRaycastInputs was last called.
  bool RaycastInputsChanged() const;
  void MarkRaycastInputs();

 private:
  struct Node {
    Object* object = nullptr;
    const Transform* transform = nullptr;
    int parent = -1;  // index of the parent node; -1 for the canvas
    int clip = -1;    // index in clipNodes_ of the nearest scroll view above; -1 for none
    RectTransform* rect = nullptr;
    SafeArea* safeArea = nullptr;
    HorizontalLayoutGroup* group = nullptr;
    const Button* button = nullptr;
    int firstGraphic = 0;  // its graphics in graphics_
    int graphicCount = 0;
    bool clipsChildren = false;  // a scroll view with a rectangle
  };
  // What the last layout was done for.
  struct LayoutStamp {
    bool known = false;
    uint64_t version = 0;  // the canvas's layout version
    Vec2 canvasSize{0};
    Vec2 screenSize{0};
    Rect safeArea;
  };
  struct RaycastStamp {
    bool known = false;
    uint64_t layoutVersion = 0;
    Vec2 canvasSize{0};
    uint64_t transformVersions = 0;   // summed over watched_: versions only ever grow
    std::vector<bool> targets;        // per graphic: takes the pointer
    std::vector<bool> pressedScales;  // per entry of buttons_
    std::vector<int> watched;         // nodes whose pose moves a raycast target or a clip
  };

  void Add(Object& object, int parent, int clip);
  void LayoutAll();
  // Places again what may have moved while no rectangle changed; true when that changed one.
  bool PlaceAgain();
  Mat4 CanvasParentToWindow() const;
  Mat4 NodeToWindow(const Mat4& parentToWindow, const Node& node) const;
  // The window clip of each entry of clipNodes_.
  std::vector<Vec4> Clips() const;
  bool TakesPointer(int graphic) const;
  bool TakesPointer(const Node& node) const;
  uint64_t WatchedTransformVersions(const std::vector<int>& watched) const;
  Vec2 CanvasSize() const;

  Canvas& canvas_;
  std::vector<Node> nodes_;
  std::vector<const Graphic*> graphics_;  // grouped by node, in node order
  std::vector<int> clipNodes_;            // scroll views with a rectangle, in tree order
  std::vector<int> adjusters_;            // nodes with a safe area or a layout group
  std::vector<int> buttons_;              // nodes with a button
  std::vector<const Transform*> above_;   // the canvas's ancestors
  LayoutStamp laidOut_;
  RaycastStamp raycast_;
};

}  // namespace rg::ui
