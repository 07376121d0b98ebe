#pragma once

#include <functional>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/DynamicBuffer.h"
#include "engine/render/Renderer.h"

namespace rg {

class ShaderProgram;

struct OverlayVertex {
  Vec2 position;
  Vec2 uv;
  Vec4 color;
};

// The two triangles of a quad. `flipV` for textures whose rows run from the
// bottom (what cameras draw), since uv (0, 0) names an image's top-left pixel.
void AppendQuad(const Quad2D& quad, bool flipV, std::vector<OverlayVertex>& out);

// Draws 2D quads in window pixels, in list order, batched while texture and
// clip rectangle stay the same.
class OverlayPass {
 public:
  struct Texture {
    unsigned id = 0;  // 0: leave the quad out
    bool flipV = false;
  };
  using TextureOf = std::function<Texture(const Quad2D&)>;

  OverlayPass();
  // Returns the number of quads drawn.
  int Draw(const std::vector<Quad2D>& quads, PixelSize viewport, const ShaderProgram& program,
           const TextureOf& textureOf);

 private:
  struct Batch {
    unsigned texture;
    Vec4 clip;
    int first;
    int count;
  };
  DynamicBuffer buffer_;
  std::vector<OverlayVertex> vertices_;
  std::vector<Batch> batches_;
};

}  // namespace rg
