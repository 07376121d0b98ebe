/*
 * Turns a frame's quads into triangles and draws them in batches, merging neighbours that share a
 * texture and a clip. Draw first collects vertices and batches on the CPU, then uploads once and
 * issues a draw call per batch, each covering its own range of the shared buffer. vertices_ and
 * batches_ are cleared on each call and refilled.
 */
#include "engine/render/OverlayPass.h"

#include <cstddef>

#include "engine/render/Gl.h"
#include "engine/render/ShaderProgram.h"

namespace rg {

void AppendQuad(const Quad2D& quad, bool flipV, std::vector<OverlayVertex>& out) {
  // For a flipped texture v is mirrored: uvMin.y 0 and uvMax.y 0.25 give top 1 and bottom 0.75.
  const float top = flipV ? 1 - quad.uvMin.y : quad.uvMin.y;
  const float bottom = flipV ? 1 - quad.uvMax.y : quad.uvMax.y;
  const Vec2 uvs[4] = {
      {quad.uvMin.x, bottom}, {quad.uvMax.x, bottom}, {quad.uvMax.x, top}, {quad.uvMin.x, top}};
  const Vec4 color(quad.color.r, quad.color.g, quad.color.b, quad.color.a);
  // Two triangles sharing the diagonal from bottom-left to top-right.
  for (int corner : {0, 1, 2, 0, 2, 3}) out.push_back({quad.corners[corner], uvs[corner], color});
}

OverlayPass::OverlayPass()
    : buffer_(sizeof(OverlayVertex), {{0, 2, offsetof(OverlayVertex, position)},
                                      {1, 2, offsetof(OverlayVertex, uv)},
                                      {2, 4, offsetof(OverlayVertex, color)}}) {}

int OverlayPass::Draw(const std::vector<Quad2D>& quads, PixelSize viewport,
                      const ShaderProgram& program, const TextureOf& textureOf) {
  vertices_.clear();
  batches_.clear();
  for (const Quad2D& quad : quads) {
    if (quad.color.a <= 0) continue;
    const Texture texture = textureOf(quad);
    if (!texture.id) continue;
    const int first = static_cast<int>(vertices_.size());
    AppendQuad(quad, texture.flipV, vertices_);
    // Only neighbours merge, which keeps the draw order: textures A, A, B, A with equal clips give
    // batches of 12, 6 and 6 vertices.
    if (!batches_.empty() && batches_.back().texture == texture.id &&
        batches_.back().clip == quad.clip)
      batches_.back().count += 6;
    else
      batches_.push_back({texture.id, quad.clip, first, 6});
  }
  if (batches_.empty()) return 0;
  program.Use();
  program.Set("uViewport", Vec2(viewport.width, viewport.height));
  program.Set("uTexture", 0);
  buffer_.Upload(vertices_.data(), vertices_.size() * sizeof(OverlayVertex));
  glActiveTexture(GL_TEXTURE0);
  for (const Batch& batch : batches_) {
    const bool clipped = batch.clip.z > 0 && batch.clip.w > 0;
    if (clipped) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<int>(batch.clip.x), static_cast<int>(batch.clip.y),
                static_cast<int>(batch.clip.z), static_cast<int>(batch.clip.w));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
  }
  // Left on, the scissor would cut later drawing and clears too.
  glDisable(GL_SCISSOR_TEST);
  // Counts the quads drawn, not the draw calls.
  return static_cast<int>(vertices_.size() / 6);
}

}  // namespace rg
