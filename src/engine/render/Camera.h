#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTexture.h"

namespace rg {

class World;

struct Ray {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};
};

// A perspective camera at its object's world pose, looking along +z with +y
// up (+x shows on the right of the picture). Camera rigs move the object.
class Camera : public Copyable<Camera> {
 public:
  enum class Clear { Sky, SolidColor, DepthOnly };

  std::string_view TypeName() const override { return "Camera"; }

  float fieldOfView = 60;  // vertical, degrees
  // When above 0: the horizontal angle in degrees that every picture shows, whatever its aspect,
  // and the vertical angle follows from it (a portrait view that keeps its width on taller
  // screens); `fieldOfView` then goes unused.
  float horizontalFieldOfView = 0;
  float nearClip = 0.3f;
  float farClip = 500;
  Clear clear = Clear::Sky;
  Color backgroundColor{0.55f, 0.75f, 0.95f, 1};  // SolidColor
  Color skyTop{0.38f, 0.64f, 0.96f, 1};           // Sky: vertical gradient of the picture
  Color skyBottom{0.86f, 0.93f, 1.0f, 1};
  // The main camera draws the screen; others draw only into their texture.
  bool isMain = false;
  // Bit n set: objects on layer n are drawn (a preview stage sees only its own layer).
  uint32_t cullingMask = 0xffffffffu;
  // Order among cameras drawing into the same target: lower first.
  int depth = 0;
  // None: the screen (only for the main camera).
  std::shared_ptr<RenderTexture> targetTexture;

  // World to camera space, and camera space to OpenGL clip space for a
  // picture of width ÷ height `aspect`. Left-handed camera space (+z ahead).
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix(float aspect) const;
  // The vertical angle, degrees, of a picture of width ÷ height `aspect`.
  float VerticalFieldOfView(float aspect) const;
  // Pixels with the origin at the bottom-left; z is the distance ahead of the camera.
  Vec3 WorldToScreenPoint(Vec3 world, Vec2 screenSize) const;
  Ray ScreenPointToRay(Vec2 pixel, Vec2 screenSize) const;

  // The first active main camera of the world, or none.
  static Camera* FindMain(const World& world);
};

}  // namespace rg
