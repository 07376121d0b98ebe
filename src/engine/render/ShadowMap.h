#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Renderer.h"

namespace rg {

// The light's view of what the camera sees near it: an orthographic box along
// the sun's direction around the first `kShadowDistance` metres of the view,
// stretched towards the sun to take in every caster that can throw a shadow into it.
Mat4 FitShadowBox(const Mat4& cameraView, const Mat4& cameraProjection, Quat sunRotation,
                  const std::vector<MeshItem>& casters, int mapSize);

// The depth texture the sun's view is drawn into, square, about as many
// texels across as the picture it shadows has pixels along its longer side: a
// small screen pays for no more shadow than it can show.
class ShadowMap {
 public:
  static constexpr int kMinSize = 512;
  static constexpr int kMaxSize = 2048;
  static constexpr float kShadowDistance = 40;

  // The side for a picture of `view` pixels: a power of two.
  static int SizeFor(PixelSize view);

  ShadowMap();
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Made anew at `size` texels a side when it had another.
  void BindForDrawing(int size);
  unsigned depthTexture() const { return depth_; }
  int size() const { return size_; }

 private:
  unsigned framebuffer_ = 0;
  unsigned depth_ = 0;
  int size_ = 0;
};

}  // namespace rg
