#pragma once

#include <memory>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace rg::ui::test {

// A world with the UI system and one canvas, with helpers to drive the pointer.
struct UiTestWorld {
  World world;
  std::unique_ptr<UiSystem> ui = UiSystem::Install(world);
  Object& canvas = MakeCanvas();

  explicit UiTestWorld(Vec2 screen = {1080, 1920}) { world.input().SetScreenSize(screen); }

  Object& MakeCanvas() {
    Object& root = world.CreateObject("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    return root;
  }

  // A child element with a plain image so that it can be hit.
  Object& Element(Object& parent, const char* name, const RectDef& def) {
    Object& o = CreateUiObject(parent, name, def);
    o.AddComponent<Image>();
    return o;
  }

  void Down(Vec2 p) {
    world.input().PointerDown(p);
    world.Step();
  }
  void Move(Vec2 p) {
    world.input().PointerMove(p);
    world.Step();
  }
  void Up(Vec2 p) {
    world.input().PointerUp(p);
    world.Step();
  }
  void Tap(Vec2 p) {
    Down(p);
    Up(p);
  }
};

}  // namespace rg::ui::test
