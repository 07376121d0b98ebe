#pragma once

#include <string>

#include "content/GameSprites.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace rg {

class World;

namespace ui {
class Text;
}

// The few building blocks of the services' overlays (house video, rating dialog, notice).
// Sprites come from the world's UI system; without one (headless tests) images are plain
// colour.

// A root object with its own canvas drawn at `sortOrder`, created in one batch with whatever
// `build` adds to it (so its components are created after their fields were set).
template <class Build>
Object& CreateOverlayRoot(World& world, std::string name, int sortOrder, Build&& build);

// An image that does not take the pointer.
Object& AddPicture(Object& parent, std::string name, const ui::RectDef& def, Color color,
                   ui::SpriteName sprite = ui::SpriteName::White);
// A white label with an outline, readable over any picture.
ui::Text& AddLabel(Object& parent, std::string name, const ui::RectDef& def, std::string text,
                   float fontSize);
// A full-screen backdrop that takes every press (ModalBackdrop).
Object& AddModalBackdrop(Object& parent, Color color);
// A pressable rounded button with a label.
Object& AddTextButton(Object& parent, std::string name, const ui::RectDef& def, Color color,
                      std::string text, float fontSize);

ui::SpriteRef SpriteOf(const World& world, ui::SpriteName name);

}  // namespace rg

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace rg {

template <class Build>
Object& CreateOverlayRoot(World& world, std::string name, int sortOrder, Build&& build) {
  world.BeginCreation();
  Object& root = world.CreateObject(std::move(name));
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Canvas>().sortOrder = sortOrder;
  build(root);
  world.EndCreation();
  return root;
}

}  // namespace rg
