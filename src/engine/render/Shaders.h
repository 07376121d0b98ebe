#pragma once

#include <span>
#include <string_view>

namespace rg {

// GLSL without a version line: valid both as "#version 330 core" and as
// "#version 300 es" (ShaderProgram adds the line).
struct ShaderSource {
  std::string_view name;
  std::string_view vertex;
  std::string_view fragment;
};

namespace shaders {

// Mesh vertices: location 0 position, 1 normal, 2 uv.
extern const ShaderSource kLit;
extern const ShaderSource kShadowDepth;
extern const ShaderSource kOutline;
// A full-screen triangle from gl_VertexID, no vertex data.
extern const ShaderSource kSky;
// Particle vertices: 0 world position, 1 uv, 2 colour, 3 shape.
extern const ShaderSource kParticle;
// Window-pixel vertices: 0 position, 1 uv, 2 colour.
extern const ShaderSource kOverlay;

std::span<const ShaderSource> All();

}  // namespace shaders
}  // namespace rg
