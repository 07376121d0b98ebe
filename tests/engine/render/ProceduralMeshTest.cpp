/*
 * Checks the built-in meshes: their bounds, the winding of their triangles and the sharing of one
 * mesh between callers. Each row of the shape table goes through all three parameterised tests, so
 * a new kind of mesh needs only a new row. The torus with a chosen tube radius and the direction
 * of the quad have tests of their own.
 */
#include <gtest/gtest.h>

#include "engine/render/ProceduralMesh.h"

namespace rg {
namespace {

struct ShapeCase {
  const char* name;
  MeshKind kind;
  Vec3 boundsMax;  // the shapes are centred: the minimum is its negative
};

class ProceduralMeshTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ProceduralMeshTest, FillsItsDocumentedBounds) {
  const auto mesh = GetMesh(GetParam().kind);
  const Vec3 hi = GetParam().boundsMax;
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(mesh->boundsMax()[axis], hi[axis], 1e-4) << "axis " << axis;
    EXPECT_NEAR(mesh->boundsMin()[axis], -hi[axis], 1e-4) << "axis " << axis;
  }
}

// Outward winding is what face culling and the lighting rely on: every
// triangle's geometric normal must agree with its vertices' normals.
TEST_P(ProceduralMeshTest, TrianglesFaceOutwards) {
  const auto mesh = GetMesh(GetParam().kind);
  const auto& v = mesh->vertices();
  const auto& idx = mesh->indices();
  ASSERT_FALSE(idx.empty());
  ASSERT_EQ(idx.size() % 3, 0u);
  for (size_t i = 0; i < idx.size(); i += 3) {
    const Vertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
    // Corners (0,0,0), (0,1,0), (1,0,0) give a face normal of (0,0,−1), so the order of the
    // indices decides the sign. The summed vertex normals need no normalising, as only the sign
    // counts. A triangle without area gives 0 and fails too.
    const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0) << "triangle " << i / 3;
  }
}

TEST_P(ProceduralMeshTest, IsBuiltOnceAndShared) {
  // Compares pointers, not contents: a second, equal mesh would fail.
  EXPECT_EQ(GetMesh(GetParam().kind), GetMesh(GetParam().kind));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ProceduralMeshTest,
    ::testing::Values(ShapeCase{"Box", MeshKind::Box, {0.5f, 0.5f, 0.5f}},
                      ShapeCase{"Sphere", MeshKind::Sphere, {0.5f, 0.5f, 0.5f}},
                      ShapeCase{"Capsule", MeshKind::Capsule, {0.5f, 1, 0.5f}},
                      ShapeCase{"Cylinder", MeshKind::Cylinder, {0.5f, 1, 0.5f}},
                      ShapeCase{"Cone", MeshKind::Cone, {0.5f, 0.5f, 0.5f}},
                      ShapeCase{"Torus", MeshKind::Torus, {0.6f, 0.1f, 0.6f}},
                      ShapeCase{"Plane", MeshKind::Plane, {0.5f, 0, 0.5f}},
                      ShapeCase{"Quad", MeshKind::Quad, {0.5f, 0.5f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TorusTest, TubeRadiusIsPerCall) {
  const auto thin = GetTorus(0.02f);
  // The ring's radius of 0.5 plus the tube's 0.02 gives 0.52 sideways, while the height is the
  // tube radius alone. The same sum gives 0.6 and 0.1 for the torus in the table above.
  EXPECT_NEAR(thin->boundsMax().x, 0.52f, 1e-4);
  EXPECT_NEAR(thin->boundsMax().y, 0.02f, 1e-4);
  EXPECT_EQ(thin, GetTorus(0.02f));
  // Another radius must give another mesh, so sharing has to depend on the radius and not just on
  // the shape.
  EXPECT_NE(thin, GetTorus(0.05f));
}

TEST(QuadTest, FacesACameraLookingAlongZ) {
  for (const Vertex& v : GetMesh(MeshKind::Quad)->vertices()) EXPECT_EQ(v.normal, -kForward);
}

}  // namespace
}  // namespace rg
