#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rg::ui {

// The root of a UI tree. Layouts are written for a 1080×1920 portrait
// reference; the canvas scales them by min(windowW / 1080, windowH / 1920)
// ("expand"), so the whole reference area is always visible and a taller or
// wider window only adds room along one axis. Corner-anchored elements stay in
// their corners; centred ones stay centred. Canvas units are reference pixels.
//
// The UI system places the canvas object's transform so that world positions
// of UI objects are window pixels (origin bottom-left, y up): tweens that move
// an element to another element's world position work across canvases.
class Canvas : public Copyable<Canvas> {
 public:
  static constexpr Vec2 kReferenceResolution{1080, 1920};

  std::string_view TypeName() const override { return "Canvas"; }
  void Describe(Inspector& inspector) override;

  // Canvases are drawn in ascending sort order (equal orders: tree order).
  int sortOrder = 0;
  Vec2 referenceResolution = kReferenceResolution;

  // Window pixels per canvas unit for the given window size.
  float ScaleFactor(Vec2 windowSize) const;
  // The canvas size in canvas units (at least the reference in both axes).
  Vec2 Size(Vec2 windowSize) const;

  // Changes whenever a RectTransform field of an element in this canvas's tree changes: the
  // UI system lays the tree out again only after that (or a new window size or hierarchy).
  uint64_t layoutVersion() const { return layoutVersion_; }
  void TouchLayout() { ++layoutVersion_; }

 private:
  uint64_t layoutVersion_ = 0;
};

}  // namespace rg::ui
