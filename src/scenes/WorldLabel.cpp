/*
 * Mirrors a text or image from the 3D scene onto a screen canvas. Enabling the component creates
 * the copy, each late frame refreshes its content and position through Place, and disabling
 * destroys it. Labels share one canvas, found by its name.
 */
#include "scenes/WorldLabel.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace rg {
namespace {

constexpr int kLabelSortOrder = -10;  // under every screen of the game

void CopyText(const ui::Text& source, ui::Text& copy) {
  copy.text = source.text;
  copy.color = source.color;
  copy.fontSize = source.fontSize;
  copy.outlineColor = source.outlineColor;
  copy.outlineWidth = source.outlineWidth;
  // The outline fades with the text: an outline alpha of 0.8 on text of alpha 0.5 gives 0.4.
  copy.outlineColor.a = source.outlineColor.a * source.color.a;
}

void CopyImage(const ui::Image& source, ui::Image& copy) {
  copy.sprite = source.sprite;
  copy.color = source.color;
  copy.fillMethod = source.fillMethod;
  copy.fillAmount = source.fillAmount;
  copy.fillOrigin = source.fillOrigin;
}

}  // namespace

// The first label to need the canvas creates it; later ones find it by name.
Object* WorldLabel::Canvas() {
  if (Object* canvas = world().FindByName(kCanvasName)) return canvas;
  Object& canvas = world().CreateObject(std::string(kCanvasName));
  canvas.AddComponent<ui::Canvas>().sortOrder = kLabelSortOrder;
  return &canvas;
}

// An object with both an image and a text gets an image copy, and Place then skips the text branch
// because the copy has no Text. shown_ must be set before Place, which does nothing without it.
void WorldLabel::OnEnable() {
  Object& shown = ui::CreateUiObject(*Canvas(), object().name(), {.size = size});
  if (object().GetComponent<ui::Image>())
    shown.AddComponent<ui::Image>();
  else
    shown.AddComponent<ui::Text>();
  shown_ = &shown;
  Place();
}

void WorldLabel::OnDisable() {
  // The copy belongs to the canvas, so it may already be gone.
  if (shown_) shown_->Destroy();
  shown_.Reset();
}

void WorldLabel::OnLateFrame() {
  Place();
}

void WorldLabel::Place() {
  if (!shown_) return;
  const auto* text = object().GetComponent<ui::Text>();
  auto* textCopy = shown_->GetComponent<ui::Text>();
  const auto* image = object().GetComponent<ui::Image>();
  auto* imageCopy = shown_->GetComponent<ui::Image>();
  if (text && textCopy) {
    CopyText(*text, *textCopy);
  } else if (image && imageCopy) {
    CopyImage(*image, *imageCopy);
  } else {
    // With no matching pair the copy keeps its last content and place.
    return;
  }
  // Without a main camera the depth becomes −1, which hides the copy just like a point behind the
  // camera.
  const Camera* camera = Camera::FindMain(world());
  const Vec3 pixel =
      camera ? camera->WorldToScreenPoint(transform().position(), world().input().screenSize())
             : Vec3(0, 0, -1);
  // Behind the camera there is nothing to show.
  shown_->SetActive(pixel.z > 0);
  shown_->transform().SetPosition(Vec3(pixel.x, pixel.y, 0));
}

}  // namespace rg
