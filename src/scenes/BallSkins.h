#pragma once

#include <memory>
#include <vector>

namespace rg {

class Mesh;
struct Material;

// The shop's ball skins, indexed by ball number. Every skin is one sphere mesh whose triangles
// are split into two sub-meshes, the base and the seams or pattern, and a material per
// sub-mesh. The mesh's diameter is kBallMeshDiameter, so a ball held at world scale 3 is
// 0.45 m across.
inline constexpr int kBallSkinCount = 12;
inline constexpr float kBallMeshDiameter = 0.15f;

struct BallSkins {
  std::vector<std::shared_ptr<const Mesh>> meshes;
  std::vector<std::vector<std::shared_ptr<Material>>> materials;
};

// Built once and shared by every ball.
const BallSkins& GetBallSkins();

}  // namespace rg
