#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rg {

class Object;
namespace ui {
class Text;
}

// Shows the ui::Text (or ui::Image) on its own object, which lives in the 3D scene, as a label
// on the screen at that object's place: a copy on the overlay canvas "World Labels" follows the
// projection of the object's position through the main camera each frame, with the text,
// colour and size of the original (for an image: its sprite, colour and fill). The copy goes
// with the label.
class WorldLabel : public Copyable<WorldLabel> {
 public:
  static constexpr std::string_view kCanvasName = "World Labels";

  // The copy's size on the screen, in canvas pixels.
  Vec2 size{400, 160};

  std::string_view TypeName() const override { return "WorldLabel"; }

  void OnEnable() override;
  void OnDisable() override;
  void OnLateFrame() override;

 private:
  Object* Canvas();
  void Place();

  Ref<Object> shown_;
};

}  // namespace rg
