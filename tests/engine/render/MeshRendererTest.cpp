/*
 * Checks how a material decides that it is blended, and how a mesh renderer turns a shared
 * material into a private one. The renderer tests ask for the private material, change it, and
 * then look at the other holder, another renderer or a copied object, to see that nothing leaked
 * across.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"

namespace rg {
namespace {

TEST(MaterialTest, OpacityMakesASurfaceBlended) {
  Material m({1, 0, 0, 1});
  EXPECT_FALSE(m.IsBlended());
  EXPECT_FLOAT_EQ(m.GetFloat(Material::kOpacity), 0);  // never set
  // An opacity never set reads as 0 but must not hide the surface, so the effective alpha has to
  // tell "unset" from a stored 0.
  EXPECT_FLOAT_EQ(m.EffectiveAlpha(), 1);
  m.SetFloat(Material::kOpacity, 0.25f);
  EXPECT_TRUE(m.HasFloat("_Opacity"));
  EXPECT_FLOAT_EQ(m.EffectiveAlpha(), 0.25f);
  EXPECT_TRUE(m.IsBlended());
  m.SetFloat(Material::kOpacity, 1);
  EXPECT_FALSE(m.IsBlended());
  m.seeThrough = true;
  EXPECT_TRUE(m.IsBlended());
}

TEST(MeshRendererTest, OwnMaterialLeavesTheSharedOneAlone) {
  World world;
  auto shared = Material::Create({0, 0, 1, 1});
  auto& a = world.CreateObject("A").AddComponent<MeshRenderer>(GetMesh(MeshKind::Box), shared);
  auto& b = world.CreateObject("B").AddComponent<MeshRenderer>(GetMesh(MeshKind::Box), shared);
  Material& own = a.OwnMaterial();
  own.SetFloat(Material::kOpacity, 0.5f);
  EXPECT_EQ(&own, &a.OwnMaterial());  // made private once
  EXPECT_FALSE(shared->HasFloat(Material::kOpacity));
  EXPECT_EQ(b.material(), shared.get());
  EXPECT_EQ(own.color, shared->color);
}

TEST(MeshRendererTest, CopiedObjectGetsItsOwnPrivateMaterial) {
  World world;
  Object& original = world.CreateObject("Wall");
  auto& renderer =
      original.AddComponent<MeshRenderer>(GetMesh(MeshKind::Box), Material::Create({1, 1, 1, 1}));
  renderer.OwnMaterial().SetFloat(Material::kOpacity, 1);
  // Copied after the private material exists: if the two objects went on sharing it, the 0 set on
  // the copy would replace the 1 read back at the end.
  Object& copy = world.Copy(original);
  auto* copied = copy.GetComponent<MeshRenderer>();
  ASSERT_NE(copied, nullptr);
  copied->OwnMaterial().SetFloat(Material::kOpacity, 0);
  EXPECT_FLOAT_EQ(renderer.material()->GetFloat(Material::kOpacity), 1);
}

TEST(MeshRendererTest, OwnMaterialOfAMissingSlotStartsWhite) {
  World world;
  auto& r = world.CreateObject("A").AddComponent<MeshRenderer>();
  // Asking for slot 1 of an empty list grows it to two entries, so slot 0 comes into being as
  // well.
  Material& m = r.OwnMaterial(1);
  EXPECT_EQ(m.color, Color{});
  EXPECT_EQ(r.materials().size(), 2u);
}

}  // namespace
}  // namespace rg
