#include "engine/render/Camera.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace rg {
namespace {

// The cameras of the world asked about last, in tree order. Finding them walks the whole
// scene, which callers that want the main camera every frame (labels) cannot afford; the list
// holds while that world's hierarchy stays the same. A root of the world anchors the list to
// it, so that another world made later at the same address is not taken for it.
struct CameraList {
  const World* world = nullptr;
  uint64_t version = 0;
  Ref<Object> anchor;
  std::vector<Camera*> cameras;

  bool Holds(const World& w) const {
    return world == &w && version == w.hierarchyVersion() && anchor && &anchor->world() == &w;
  }
};

const std::vector<Camera*>& CamerasOf(const World& world) {
  thread_local CameraList list;
  if (!list.Holds(world)) {
    list.cameras.clear();
    for (const auto& root : world.roots())
      for (Camera* camera : root->GetComponentsInChildren<Camera>()) list.cameras.push_back(camera);
    list.world = &world;
    list.version = world.hierarchyVersion();
    list.anchor = world.roots().front().get();
  }
  return list.cameras;
}

}  // namespace

Mat4 Camera::ViewMatrix() const {
  // Scale on the camera's object must not squash the picture.
  const Transform& t = transform();
  return glm::inverse(glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation()));
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  const float picture = aspect > 0 ? aspect : 1.0f;
  return glm::perspectiveLH_NO(glm::radians(VerticalFieldOfView(picture)), picture, nearClip,
                               farClip);
}

float Camera::VerticalFieldOfView(float aspect) const {
  if (horizontalFieldOfView <= 0 || aspect <= 0) return fieldOfView;
  const float halfWidth = std::tan(glm::radians(horizontalFieldOfView) / 2);
  return glm::degrees(2 * std::atan(halfWidth / aspect));
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, Vec2 screenSize) const {
  const Vec4 view = ViewMatrix() * Vec4(world, 1);
  const Vec4 clip = ProjectionMatrix(screenSize.x / screenSize.y) * view;
  const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  const Vec2 ndc = Vec2(clip) / w;
  return {(ndc * 0.5f + 0.5f) * screenSize, view.z};
}

Ray Camera::ScreenPointToRay(Vec2 pixel, Vec2 screenSize) const {
  const Mat4 inverse = glm::inverse(ProjectionMatrix(screenSize.x / screenSize.y) * ViewMatrix());
  const Vec2 ndc = pixel / screenSize * 2.0f - 1.0f;
  const Vec4 nearPoint = inverse * Vec4(ndc, -1, 1);
  const Vec4 farPoint = inverse * Vec4(ndc, 1, 1);
  const Vec3 origin = Vec3(nearPoint) / nearPoint.w;
  return {origin, SafeNormalize(Vec3(farPoint) / farPoint.w - origin)};
}

Camera* Camera::FindMain(const World& world) {
  if (world.roots().empty()) return nullptr;
  // Which camera is main and enabled may change without the hierarchy changing.
  for (Camera* camera : CamerasOf(world))
    if (camera->isMain && camera->enabled()) return camera;
  return nullptr;
}

}  // namespace rg
