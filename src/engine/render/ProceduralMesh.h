#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace rg {

// The shapes every scene is built from. All are centred on the origin and
// fit a unit size, so an object's scale gives their dimensions:
//   Box       1 × 1 × 1
//   Sphere    diameter 1
//   Capsule   diameter 1, height 2 along y (hemispherical ends)
//   Cylinder  diameter 1, height 2 along y, capped
//   Cone      base diameter 1 at y = −0.5, apex at y = +0.5
//   Torus     ring (centre line) diameter 1 in the xz plane, tube radius 0.1
//   Plane     1 × 1 in the xz plane facing +y
//   Quad      1 × 1 in the xy plane facing −z (towards a camera looking along +z)
enum class MeshKind { Box, Sphere, Capsule, Cylinder, Cone, Torus, Plane, Quad };

// Built once per kind and shared by every renderer that uses it.
std::shared_ptr<const Mesh> GetMesh(MeshKind kind);
// A torus with the given tube radius (the ring radius is 0.5); cached per radius.
std::shared_ptr<const Mesh> GetTorus(float tubeRadius);

}  // namespace rg
