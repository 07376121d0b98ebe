#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderScene.h"

namespace rg {

// The light's view of what the camera sees near it: an orthographic box along
// the sun's direction around the first `kShadowDistance` metres of the view,
// stretched towards the sun to take in every caster that can throw a shadow into it.
Mat4 FitShadowBox(const Mat4& cameraView, const Mat4& cameraProjection, Quat sunRotation,
                  const std::vector<MeshItem>& casters, int mapSize);

// The depth texture the sun's view is drawn into.
class ShadowMap {
 public:
  static constexpr int kSize = 2048;
  static constexpr float kShadowDistance = 40;

  ShadowMap();
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  void BindForDrawing() const;
  unsigned depthTexture() const { return depth_; }

 private:
  unsigned framebuffer_ = 0;
  unsigned depth_ = 0;
};

}  // namespace rg
