#pragma once

#include <cstdint>

#include "engine/ui/Graphic.h"

namespace rg::ui {

// Shows the texture a camera renders into (a live preview on a screen).
class RawImage : public Graphic {
 public:
  std::string_view TypeName() const override { return "RawImage"; }
  void Describe(Inspector& inspector) override;
  std::shared_ptr<Component> Clone() const override;

  uint64_t renderTarget = 0;  // 0: nothing is shown
  Vec2 uvMin{0, 0};
  Vec2 uvMax{1, 1};

  void Draw(UiDrawContext& context) const override;
};

}  // namespace rg::ui
