#include "shop/RenderTextureRescaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "flow/RewardPanelController.h"
#include "shop/MarketController.h"

namespace rg {

void RenderTextureRescaler::Describe(Inspector& inspector) {
  inspector.Field("aspect", aspect);
  inspector.Field("targetResolution", targetResolution);
}

void RenderTextureRescaler::OnCreate() {
  trans = ui::RectTransform::Of(object());
  rawImage = object().GetComponent<ui::RawImage>();
  // A camera the scene gave the image stays; otherwise the shop's while it is open (only an
  // open shop is found by its tag), else the reward panels'.
  if (!cameraToUpdate) {
    const bool shopOpen = world().FindWithTag(MarketController::kTag) != nullptr;
    Object* holder = world().FindWithTag(shopOpen ? MarketController::kCameraTag
                                                  : RewardPanelController::kRewardCameraTag);
    cameraToUpdate = holder ? holder->GetComponent<Camera>() : nullptr;
  }
  if (!cameraToUpdate) {
    Log::Error("You need to define a camera that receives the Render Texture!");
    SetEnabled(false);
    return;
  }
  currentTexture = cameraToUpdate->targetTexture;
  FollowShape();
}

void RenderTextureRescaler::OnFrame() {
  FollowShape();
}

void RenderTextureRescaler::FollowShape() {
  if (!trans) return;
  const Vec2 size = trans->size();
  // A rectangle not laid out yet (or collapsed) has no shape to follow.
  if (size.x <= 0 || size.y <= 0) return;
  const float shape = size.x / size.y;
  if (currentTexture && std::abs(shape - aspect) <= kAspectTolerance) return;
  aspect = shape;
  ReplaceTexture();
}

void RenderTextureRescaler::ReplaceTexture() {
  auto texture = std::make_shared<RenderTexture>();
  texture->followImageSize = false;
  texture->height = std::max(1, targetResolution);
  texture->width = std::max(1, static_cast<int>(aspect * static_cast<float>(texture->height)));
  currentTexture = texture;
  if (rawImage) rawImage->renderTarget = texture->id;
  if (cameraToUpdate) cameraToUpdate->targetTexture = texture;
}

}  // namespace rg
