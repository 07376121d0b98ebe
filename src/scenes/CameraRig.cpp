/*
 * Creates two objects with the same starting pose: a virtual camera, which carries the follow
 * settings and noise, and the main camera, whose brain shows the virtual one. Both get the names
 * that PlayerController declares for them. The returned rig only points at them; the world creates
 * the objects.
 */
#include "scenes/CameraRig.h"

#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "match/PlayerController.h"
#include "scenes/RewardStage.h"
#include "scenes/ShopStage.h"

namespace rg {

CameraRig BuildCameraRig(World& world, Vec3 followedPoint, const CameraFraming& framing) {
  CameraRig rig;
  const Vec3 position = followedPoint + framing.followOffset;
  Object& follow = world.CreateObject(std::string(PlayerController::kVirtualCameraName));
  follow.transform().SetPosition(position);
  follow.transform().SetEulerAngles(framing.viewEuler);
  auto& virtualCamera = follow.AddComponent<VirtualCamera>();
  virtualCamera.followOffset = framing.followOffset;
  // The leeway's y is left out of the lower limit, so the view can rise but not sink. With a
  // leeway of (0, 2.5, 0), x and z are pinned and y ranges from its start to 2.5 above.
  virtualCamera.minPosition = position - Vec3(kFollowLeeway.x, 0, kFollowLeeway.z);
  virtualCamera.maxPosition = position + kFollowLeeway;
  // Slower upward: a jump lifts the view less than it lifts the defender, so the court stays.
  virtualCamera.damping = {0.35f, 0.9f, 0.35f};
  follow.AddComponent<CameraNoise>();
  rig.followCamera = &follow;

  Object& main = world.CreateObject(std::string(PlayerController::kMainCameraName));
  main.transform().SetPosition(position);
  main.transform().SetEulerAngles(framing.viewEuler);
  auto& camera = main.AddComponent<Camera>();
  camera.isMain = true;
  camera.horizontalFieldOfView = kViewWidthDegrees;
  // The preview stages are seen only through their own cameras.
  camera.cullingMask &= ~((1u << kShopStageLayer) | (1u << kRewardStageLayer));
  main.AddComponent<CameraBrain>();
  rig.mainCamera = &main;
  return rig;
}

}  // namespace rg
