#include "engine/render/Camera.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace rg {

Mat4 Camera::ViewMatrix() const {
  // Scale on the camera's object must not squash the picture.
  const Transform& t = transform();
  return glm::inverse(glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation()));
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect > 0 ? aspect : 1.0f, nearClip,
                               farClip);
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
  for (const auto& root : world.roots())
    for (Camera* camera : root->GetComponentsInChildren<Camera>())
      if (camera->isMain && camera->enabled()) return camera;
  return nullptr;
}

}  // namespace rg
