/*
 * Builds the row of advertising boards and the materials they can be swapped between. The solid
 * materials are made first, then a glass copy of each in the same order, and the pieces are
 * created with the solid ones. The returned lists share those material objects, so a piece's
 * material can be matched to its glass form by index.
 */
#include "scenes/CourtsideBoards.h"

#include "content/GameLayers.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"

namespace rg {
namespace {

// Seven boards of 3.5 m starting at x = -7.5 reach x = 17; the gap is cut from each board's width,
// not added to the spacing.
constexpr int kBoardCount = 7;
constexpr float kFirstBoardX = -7.5f;
constexpr float kBoardWidth = 3.5f;
constexpr float kGap = 0.06f;
constexpr float kDepth = 0.3f;
constexpr float kFaceInset = 0.1f;  // the frame shows around the face

constexpr Color kFrame{0.10f, 0.11f, 0.16f, 1};
// The faces' sponsor colours, lit from inside.
constexpr Color kFaces[] = {
    {0.98f, 0.45f, 0.08f, 1}, {0.12f, 0.55f, 0.98f, 1}, {0.98f, 0.82f, 0.16f, 1}};

// Glass: most of the light through, a tint of the look and bright edges that keep its outline.
constexpr float kGlassAlpha = 0.22f;
constexpr float kGlassRim = 1.6f;
constexpr float kFaceGlow = 0.45f;
constexpr float kGlassGlow = 0.3f;  // of the solid form's own glow

// Scales the colour channels alone; alpha is set to 1 whatever the input's was.
Color Scaled(Color c, float factor) {
  return {c.r * factor, c.g * factor, c.b * factor, 1};
}

std::shared_ptr<Material> SeeThroughPartner(const Material& solid) {
  auto glass = std::make_shared<Material>(solid);
  glass->name = solid.name + " (see-through)";
  glass->color.a = kGlassAlpha;
  glass->seeThrough = true;
  glass->emission = Scaled(solid.emission, kGlassGlow);
  glass->SetFloat(Material::kRim, kGlassRim);
  return glass;
}

void Piece(World& world, Object& parent, const char* name, Vec3 centre, Vec3 size,
           const std::shared_ptr<Material>& material) {
  Object& piece = world.CreateObject(name, &parent);
  piece.SetLayer(layers::kSeeThrough);
  piece.transform().SetPosition(centre);
  piece.transform().SetLocalScale(size);
  piece.AddComponent<MeshRenderer>(GetMesh(MeshKind::Box), material);
  piece.AddComponent<BoxCollider>();
}

}  // namespace

SeeThroughLooks BuildCourtsideBoards(World& world) {
  world.BeginCreation();
  SeeThroughLooks looks;
  auto frame = Material::Create(kFrame);
  frame->name = "Board Frame";
  looks.opaque.push_back(frame);
  for (Color c : kFaces) {
    auto face = Material::Create(c);
    face->name = "Board Face";
    face->emission = Scaled(c, kFaceGlow);
    looks.opaque.push_back(face);
  }
  // Runs after the frame and faces are all in the opaque list, which keeps both lists the same
  // length and order.
  for (const auto& solid : looks.opaque) looks.transparent.push_back(SeeThroughPartner(*solid));

  Object& boards = world.CreateObject("Courtside Boards");
  for (int i = 0; i < kBoardCount; ++i) {
    const float x = kFirstBoardX + kBoardWidth * (static_cast<float>(i) + 0.5f);
    const Vec3 frameCentre{x, kBoardHeight / 2, kBoardsZ + kDepth / 2};
    Piece(world, boards, "Board", frameCentre, {kBoardWidth - kGap, kBoardHeight, kDepth}, frame);
    // Entry 0 is the frame, so faces start at 1: boards 0 to 6 take entries 1, 2, 3, 1, 2, 3, 1.
    // The face is 0.02 deep and centred 0.01 before the frame's front, so the two touch without
    // overlapping.
    Piece(world, boards, "Board Face", {x, kBoardHeight / 2, kBoardsZ - 0.01f},
          {kBoardWidth - kGap - 2 * kFaceInset, kBoardHeight - 2 * kFaceInset, 0.02f},
          looks.opaque[1 + static_cast<size_t>(i) % std::size(kFaces)]);
  }
  world.EndCreation();
  return looks;
}

}  // namespace rg
