#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rg {

class Camera;
struct RenderTexture;
namespace ui {
class RawImage;
class RectTransform;
}  // namespace ui

// Keeps the texture a camera draws into at the aspect of the raw image that shows it:
// `targetResolution` pixels tall and as wide as the image's shape asks. The camera is the
// one the scene set, else the shop's ("MarketCamera") while the shop panel is open, else the
// reward panels' ("RewardCamera").
class RenderTextureRescaler : public Component {
 public:
  // Aspects closer than this are the same shape: layout rounding never reallocates.
  static constexpr float kAspectTolerance = 1e-3f;

  std::string_view TypeName() const override { return "RenderTextureRescaler"; }
  void Describe(Inspector& inspector) override;

  Ref<Camera> cameraToUpdate;
  int targetResolution = 512;
  std::shared_ptr<RenderTexture> currentTexture;
  Ref<ui::RawImage> rawImage;
  Ref<ui::RectTransform> trans;
  float aspect = 0;

  void OnCreate() override;
  void OnFrame() override;

 private:
  void FollowShape();
  void ReplaceTexture();
};

}  // namespace rg
