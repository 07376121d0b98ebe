#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace rg {

namespace ui {
class Image;
}

// The settings screen: the sound and vibration switches, each with an icon and a caption
// that follow the stored "Enabled" / "Disabled".
class SettingsPanelController : public Component {
 public:
  std::string_view TypeName() const override { return "SettingsPanelController"; }
  void Describe(Inspector& inspector) override;

  Ref<ui::Image> soundImageObject, soundTextImageObject;
  Ref<ui::Image> vibrationImageObject, vibrationTextImageObject;
  ui::SpriteRef soundOnImage, soundOffImage, soundOnTextImage, soundOffTextImage;
  ui::SpriteRef vibrationOnImage, vibrationOffImage, vibrationOnTextImage, vibrationOffTextImage;

  void OnEnable() override;
  void setToggleButtons();
  void soundToggle();
  void vibrationToggle();

 private:
  void ShowSound(bool on);
  void ShowVibration(bool on);
};

}  // namespace rg
