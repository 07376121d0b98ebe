/*
 * Builds the pictures, labels, backdrops and buttons of overlays as UI objects under a given
 * parent. AddPicture is the base: the backdrop and the button are pictures that get pointer hits
 * switched back on and a further component added. A label returns its text component, the others
 * return the object.
 */
#include "services/OverlayWidgets.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "services/ModalBackdrop.h"

namespace rg {

ui::SpriteRef SpriteOf(const World& world, ui::SpriteName name) {
  auto* ui = world.Get<ui::UiSystem>();
  // Null without a UI system; AddPicture stores it as it is.
  return ui ? ui->sprites().Get(name) : nullptr;
}

Object& AddPicture(Object& parent, std::string name, const ui::RectDef& def, Color color,
                   ui::SpriteName sprite) {
  Object& object = ui::CreateUiObject(parent, std::move(name), def);
  auto& image = object.AddComponent<ui::Image>();
  image.color = color;
  // Off by default so that decoration lying over a button does not take its presses.
  image.raycastTarget = false;
  image.sprite = SpriteOf(parent.world(), sprite);
  return object;
}

ui::Text& AddLabel(Object& parent, std::string name, const ui::RectDef& def, std::string text,
                   float fontSize) {
  Object& object = ui::CreateUiObject(parent, std::move(name), def);
  auto& label = object.AddComponent<ui::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = Color{1, 1, 1, 1};
  label.outlineWidth = 3;
  return label;
}

Object& AddModalBackdrop(Object& parent, Color color) {
  Object& backdrop = AddPicture(parent, "Backdrop", ui::RectDef::Stretch(), color);
  // AddPicture has just switched this off; without it the backdrop's image would not be hit by the
  // pointer.
  backdrop.GetComponent<ui::Image>()->raycastTarget = true;
  backdrop.AddComponent<ModalBackdrop>();
  return backdrop;
}

Object& AddTextButton(Object& parent, std::string name, const ui::RectDef& def, Color color,
                      std::string text, float fontSize) {
  Object& button = AddPicture(parent, std::move(name), def, color, ui::SpriteName::Button);
  button.GetComponent<ui::Image>()->raycastTarget = true;
  button.AddComponent<ui::Button>();
  // The label is a child stretched over the whole button, so it follows the button's size.
  AddLabel(button, "Text", ui::RectDef::Stretch(), std::move(text), fontSize);
  return button;
}

}  // namespace rg
