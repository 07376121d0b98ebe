/*
 * Turns a HumanoidLook into a character's visuals and joins them to its puppet. The look first
 * becomes a flat list of primitive pieces, each placed in the frame of one bone. MergeSkin bakes
 * that list into one mesh per bone, and AddSkinGroup makes an object for each mesh and binds it to
 * its bone through a BoneSkin. The rig has to exist before it is dressed, since the groups hang
 * under its extras object; BuildHumanoidCharacter runs the two steps in that order. HumanoidBodyOf
 * recovers the handles later from the child layout and the group names.
 */
#include "scenes/HumanoidBuilder.h"

#include <algorithm>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/RagdollController.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/BoneSkin.h"

namespace rg {
namespace {

using B = HumanoidBone;

// Faces look along the bone's +z (the character faces +z at rest).
constexpr float kHeadRadius = 0.115f;
// The face, ears and hair are placed with literal numbers that fit a head of this centre and
// radius, so changing either means moving them by hand.
constexpr Vec3 kHeadCentre{0, 0.10f, 0};

// Searches depth first and returns the first match, or null when there is none. The top object
// itself is not tested.
Object* FindNamed(const Object& top, std::string_view name) {
  for (int i = 0; i < top.childCount(); ++i) {
    Object* child = top.child(i);
    if (child->name() == name) return child;
    if (Object* found = FindNamed(*child, name)) return found;
  }
  return nullptr;
}

SkinPiece Piece(B bone, MeshKind mesh, Vec3 offset, Vec3 size, std::shared_ptr<Material> material,
                Vec3 euler = Vec3(0)) {
  // Filled by position, so the order must match the fields of SkinPiece: offset, size and euler
  // are all Vec3 and would swap without a compile error. The last {} leaves the name empty.
  return SkinPiece{bone, mesh, offset, size, euler, std::move(material), {}};
}

// A limb segment dressed along its collider capsule: `from` and `to` are fractions of its
// length measured from the joint, `thickness` scales its diameter.
SkinPiece Segment(B bone, float from, float to, float thickness, std::shared_ptr<Material> m) {
  const ColliderShape& shape = BoneDef(bone).shape;
  const float top = shape.center.y + shape.height / 2;  // joint end (y up from the tip)
  const float length = shape.height;
  const float y0 = top - from * length, y1 = top - to * length;
  const float diameter = 2 * shape.radius * thickness;
  // The capsule mesh is 2 long at unit scale; keep the caps inside the segment.
  const float height = std::max((y0 - y1) / 2, diameter / 2);
  return Piece(bone, MeshKind::Capsule, {0, (y0 + y1) / 2, 0}, {diameter, height, diameter},
               std::move(m));
}

// Calls make once per side with only the bone changed; offsets are not flipped. That suits pieces
// centred on x = 0, while one set off to a side would need its x negated for one limb.
void AddMirrored(std::vector<SkinPiece>& pieces, B left, B right,
                 const std::function<SkinPiece(B)>& make) {
  pieces.push_back(make(left));
  pieces.push_back(make(right));
}

}  // namespace

std::shared_ptr<Material> LookMaterial(Color color) {
  return Material::Create(color);
}

std::vector<SkinPiece> BodyPieces(const HumanoidLook& look) {
  // Each material is made once and shared by pointer, because MergeSkin groups pieces by material
  // identity and not by colour.
  const auto skin = LookMaterial(look.skin);
  const auto jersey = LookMaterial(look.jersey);
  const auto trim = LookMaterial(look.trim);
  const auto shorts = LookMaterial(look.shorts);
  const auto socks = LookMaterial(look.socks);
  const auto shoes = LookMaterial(look.shoes);
  const float g = look.girth;
  std::vector<SkinPiece> p;

  // Shorts: hips and the upper two thirds of the thighs, loose as a basketball kit is.
  p.push_back(
      Piece(B::Pelvis, MeshKind::Box, {0, -0.02f, 0}, Vec3(0.34f * g, 0.24f, 0.23f * g), shorts));
  // The shorts reach 0.62 of the thigh and the skin starts at 0.55, so the overlap leaves no gap,
  // and the thickness of 1.35 keeps the cloth outside the leg's 0.95. Shin and sock overlap the
  // same way between 0.65 and 0.7.
  AddMirrored(p, B::LeftUpperLeg, B::RightUpperLeg,
              [&](B b) { return Segment(b, 0, 0.62f, 1.35f * g, shorts); });
  AddMirrored(p, B::LeftUpperLeg, B::RightUpperLeg,
              [&](B b) { return Segment(b, 0.55f, 1.0f, 0.95f * g, skin); });
  AddMirrored(p, B::LeftLowerLeg, B::RightLowerLeg,
              [&](B b) { return Segment(b, 0, 0.7f, 1.0f * g, skin); });
  AddMirrored(p, B::LeftLowerLeg, B::RightLowerLeg,
              [&](B b) { return Segment(b, 0.65f, 1.0f, 1.05f * g, socks); });
  // Without shoes the foot bones get no piece at all from this list.
  if (look.wearsShoes)
    AddMirrored(p, B::LeftFoot, B::RightFoot, [&](B b) {
      return Piece(b, MeshKind::Box, {0, -0.055f, 0.05f}, {0.12f, 0.09f, 0.27f}, shoes);
    });

  // The jersey: belly and chest, side stripes and a number patch front and back.
  p.push_back(
      Piece(B::Spine, MeshKind::Box, {0, 0.09f, 0}, Vec3(0.30f * g, 0.24f, 0.20f * g), jersey));
  p.push_back(
      Piece(B::UpperBody, MeshKind::Box, {0, 0.15f, 0}, Vec3(0.36f * g, 0.32f, 0.22f * g), jersey));
  // One loop serves two axes: side moves the stripes along x and the patches along z. At girth 1
  // the chest is 0.22 deep, so its face is at 0.11, and a patch 0.01 thick centred at 0.112 stands
  // just proud of it. The offsets scale with girth to keep that true for other builds.
  for (float side : {-1.0f, 1.0f}) {
    p.push_back(Piece(B::UpperBody, MeshKind::Box, {side * 0.18f * g, 0.13f, 0},
                      {0.025f, 0.30f, 0.225f * g}, trim));
    p.push_back(Piece(B::UpperBody, MeshKind::Box, {0, 0.16f, side * 0.112f * g},
                      {0.12f, 0.13f, 0.01f}, trim));
  }
  p.push_back(Piece(B::UpperBody, MeshKind::Box, {0, 0.305f, 0.0f}, Vec3(0.20f, 0.02f, 0.20f * g),
                    trim));  // collar

  // Bare arms (the jersey has no sleeves) and hands.
  AddMirrored(p, B::LeftUpperArm, B::RightUpperArm,
              [&](B b) { return Segment(b, 0, 1.0f, 1.0f * g, skin); });
  AddMirrored(p, B::LeftLowerArm, B::RightLowerArm,
              [&](B b) { return Segment(b, 0, 1.0f, 1.0f * g, skin); });
  AddMirrored(p, B::LeftHand, B::RightHand, [&](B b) {
    return Piece(b, MeshKind::Sphere, {0, -0.07f, 0.01f}, {0.07f, 0.11f, 0.09f}, skin);
  });

  // Head, neck and ears.
  p.push_back(Piece(B::Head, MeshKind::Sphere, kHeadCentre, Vec3(2 * kHeadRadius), skin));
  p.push_back(
      Piece(B::Head, MeshKind::Cylinder, {0, -0.01f, 0}, {0.10f * g, 0.04f, 0.10f * g}, skin));
  for (float side : {-1.0f, 1.0f})
    p.push_back(
        Piece(B::Head, MeshKind::Sphere, {side * 0.11f, 0.10f, 0}, {0.03f, 0.05f, 0.035f}, skin));
  if (look.headband)
    p.push_back(Piece(B::Head, MeshKind::Cylinder, {0, 0.16f, 0}, {0.235f, 0.02f, 0.235f}, trim));
  return p;
}

std::vector<SkinPiece> FacePieces(const HumanoidLook& look) {
  const auto white = LookMaterial({0.97f, 0.97f, 0.97f, 1});
  const auto eyes = LookMaterial(look.eyes);
  const auto brows = LookMaterial(look.hair);
  const auto mouth = LookMaterial({0.45f, 0.12f, 0.12f, 1});
  std::vector<SkinPiece> p;
  // The layers must stay in depth order: the white reaches z = 0.095 + 0.015 = 0.110 and the pupil
  // 0.108 + 0.006 = 0.114, so the pupil shows in front.
  for (float side : {-1.0f, 1.0f}) {
    p.push_back(Piece(B::Head, MeshKind::Sphere, {side * 0.042f, 0.125f, 0.095f},
                      {0.045f, 0.045f, 0.03f}, white));
    p.push_back(Piece(B::Head, MeshKind::Sphere, {side * 0.042f, 0.125f, 0.108f},
                      {0.024f, 0.024f, 0.012f}, eyes));
    // The tilt changes sign with the side, so the brows mirror each other. They take the hair
    // colour even when the style is Bald.
    p.push_back(Piece(B::Head, MeshKind::Box, {side * 0.045f, 0.16f, 0.1f}, {0.05f, 0.012f, 0.012f},
                      brows, {0, 0, side * -8}));
  }
  p.push_back(Piece(B::Head, MeshKind::Box, {0, 0.10f, 0.115f}, {0.022f, 0.04f, 0.025f},
                    LookMaterial(look.skin)));  // nose
  p.push_back(Piece(B::Head, MeshKind::Box, {0, 0.055f, 0.105f}, {0.055f, 0.012f, 0.01f}, mouth));
  return p;
}

std::vector<SkinPiece> HairPieces(HairStyle style, Color color) {
  const auto hair = LookMaterial(color);
  // Caps sit high and set back so that the forehead and the eyes stay clear.
  auto cap = [&](Vec3 size, Vec3 centre) {
    return Piece(B::Head, MeshKind::Sphere, centre, size, hair);
  };
  switch (style) {
    case HairStyle::Bald:
      // An empty list makes DressHumanoid skip the hair group.
      return {};
    case HairStyle::Buzz:
      return {cap({0.24f, 0.18f, 0.235f}, {0, 0.15f, -0.02f})};
    case HairStyle::Short:
      return {cap({0.25f, 0.21f, 0.245f}, {0, 0.16f, -0.025f})};
    case HairStyle::Afro:
      return {cap({0.36f, 0.32f, 0.34f}, {0, 0.2f, -0.05f})};
    case HairStyle::Mohawk:
      return {Piece(B::Head, MeshKind::Box, {0, 0.22f, -0.02f}, {0.05f, 0.1f, 0.24f}, hair),
              cap({0.235f, 0.16f, 0.23f}, {0, 0.14f, -0.025f})};
    case HairStyle::FlatTop:
      return {Piece(B::Head, MeshKind::Box, {0, 0.21f, -0.015f}, {0.22f, 0.12f, 0.21f}, hair)};
    case HairStyle::Bun:
      return {cap({0.25f, 0.21f, 0.245f}, {0, 0.16f, -0.025f}),
              cap({0.1f, 0.1f, 0.1f}, {0, 0.21f, -0.12f})};
  }
  // Reached only by a value outside the named styles, which gets no hair.
  return {};
}

std::vector<SkinPart> MergeSkin(const std::vector<SkinPiece>& pieces) {
  struct Merging {
    HumanoidBone bone;
    std::vector<Vertex> vertices;
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<std::vector<uint32_t>> indices;  // by material
  };
  std::vector<Merging> bones;
  // Finds or opens the entry for the piece's bone, then the slot for its material, and appends the
  // transformed mesh. Linear searches are enough for the few bones and materials of one look, and
  // they keep first-seen order.
  for (const SkinPiece& piece : pieces) {
    auto merging = std::find_if(bones.begin(), bones.end(),
                                [&](const Merging& m) { return m.bone == piece.bone; });
    if (merging == bones.end())
      merging = bones.insert(bones.end(), Merging{piece.bone, {}, {}, {}});
    auto slot = std::find(merging->materials.begin(), merging->materials.end(), piece.material);
    if (slot == merging->materials.end()) {
      // materials and indices grow together, so a slot number means the same in both. The iterator
      // is taken again afterwards because push_back may have moved the storage.
      merging->materials.push_back(piece.material);
      merging->indices.emplace_back();
      slot = merging->materials.end() - 1;
    }
    // Read from right to left: scale, then turn, then move, so the size applies along the mesh's
    // own axes and the offset is not scaled.
    const Mat4 place = glm::translate(Mat4(1), piece.offset) *
                       glm::mat4_cast(EulerToQuat(piece.eulerDegrees)) *
                       glm::scale(Mat4(1), piece.size);
    // Normals need the inverse transpose to stay perpendicular under uneven scaling. The inverse
    // exists only if no component of the piece's size is zero.
    const glm::mat3 turnNormal = glm::transpose(glm::inverse(glm::mat3(place)));
    const Mesh& mesh = *GetMesh(piece.mesh);
    // Taken before the piece's vertices are appended, since its indices count from 0: with 24
    // vertices already in the bone, index 3 becomes 27.
    const auto base = static_cast<uint32_t>(merging->vertices.size());
    for (const Vertex& v : mesh.vertices())
      merging->vertices.push_back(
          {Vec3(place * Vec4(v.position, 1)), SafeNormalize(turnNormal * v.normal), v.uv});
    auto& indices = merging->indices[static_cast<size_t>(slot - merging->materials.begin())];
    for (uint32_t i : mesh.indices()) indices.push_back(base + i);
  }
  std::vector<SkinPart> parts;
  for (Merging& m : bones) {
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    for (const auto& run : m.indices) {
      // The start is read before the run is appended. Runs of 36 and 60 indices become the
      // sub-meshes {0, 36} and {36, 60}, in the order of the materials.
      subMeshes.push_back(
          {static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(run.size())});
      indices.insert(indices.end(), run.begin(), run.end());
    }
    parts.push_back(
        {m.bone,
         std::make_shared<Mesh>(std::move(m.vertices), std::move(indices), std::move(subMeshes)),
         std::move(m.materials)});
  }
  return parts;
}

Object& AddSkinGroup(Object& parent, std::string name, const std::vector<SkinPiece>& pieces) {
  return AddSkinGroup(parent, std::move(name), MergeSkin(pieces));
}

Object& AddSkinGroup(Object& parent, std::string name, const std::vector<SkinPart>& parts) {
  World& world = parent.world();
  world.BeginCreation();
  Object& group = world.CreateObject(std::move(name), &parent);
  auto& skin = group.AddComponent<BoneSkin>();
  for (const SkinPart& part : parts) {
    Object& piece = world.CreateObject(std::string(BoneDef(part.bone).name), &group);
    auto& renderer = piece.AddComponent<MeshRenderer>();
    // The mesh is shared by pointer, not copied, so groups built from the same parts draw the same
    // mesh.
    renderer.mesh = part.mesh;
    renderer.SetMaterials(part.materials);
    // One binding is added per child, in child order. Offset and rotation are zero and identity
    // because MergeSkin has already baked each piece's placement into the vertices.
    skin.bindings.push_back({part.bone, Vec3(0), Quat(1, 0, 0, 0)});
  }
  world.EndCreation();
  return group;
}

std::vector<Ref<Object>> SkinVariants(Object& parent, const char* name,
                                      const std::vector<std::vector<SkinPart>>& looks) {
  std::vector<Ref<Object>> variants;
  // Every look yields a group, even one without parts, so variants[i] always matches looks[i],
  // while the names count from 1.
  for (size_t i = 0; i < looks.size(); ++i) {
    Object& variant =
        AddSkinGroup(parent, std::string(name) + " " + std::to_string(i + 1), looks[i]);
    variant.SetActive(false);
    variants.emplace_back(&variant);
  }
  return variants;
}

Object* HumanoidBody::Bone(HumanoidBone bone) const {
  // The search starts at the ragdoll and not at the character's root, because skin pieces under
  // extras carry the same bone names and come earlier in child order.
  return parts.ragdollRoot ? FindNamed(*parts.ragdollRoot, BoneDef(bone).name) : nullptr;
}

HumanoidBody HumanoidBodyOf(Object& root) {
  HumanoidBody body;
  // These indices and the three group names below must agree with the rig's layout and with
  // DressHumanoid.
  body.extras = root.child(0);
  body.parts.ragdollRoot = root.child(1);
  body.parts.model = root.child(2);
  body.parts.body = body.parts.ragdollRoot ? body.parts.ragdollRoot->child(0) : nullptr;
  body.parts.upperBody = body.parts.body ? body.parts.body->child(2) : nullptr;
  body.ragdoll =
      body.parts.ragdollRoot ? body.parts.ragdollRoot->GetComponent<RagdollController>() : nullptr;
  body.animator = body.parts.model ? body.parts.model->GetComponent<Animator>() : nullptr;
  if (body.extras) {
    body.skin = body.extras->FindChild("Skin");
    body.face = body.extras->FindChild("Face");
    body.hair = body.extras->FindChild("Hair");
  }
  return body;
}

HumanoidBody BuildHumanoidRig(Object& root, float heightScale, const HumanoidOptions& options) {
  World& world = root.world();
  world.BeginCreation();
  HumanoidBody body;
  body.parts = BuildHumanoid(root, options);
  body.ragdoll = body.parts.ragdollRoot->GetComponent<RagdollController>();
  body.animator = &body.parts.model->AddComponent<Animator>();
  body.extras = root.child(0);
  // Multiplies the scale the root already has: 2 with a height of 1.1 gives 2.2. Running this
  // twice on a root would compound it.
  root.transform().SetLocalScale(root.transform().localScale() * heightScale);
  world.EndCreation();
  return body;
}

// Needs a body whose extras is set, as BuildHumanoidRig leaves it. Each call adds new groups
// without removing earlier ones, so dress a body once.
void DressHumanoid(HumanoidBody& body, const HumanoidLook& look) {
  World& world = body.extras->world();
  world.BeginCreation();
  body.skin = &AddSkinGroup(*body.extras, "Skin", BodyPieces(look));
  body.face = &AddSkinGroup(*body.extras, "Face", FacePieces(look));
  const auto hair = HairPieces(look.hairStyle, look.hair);
  if (!hair.empty()) body.hair = &AddSkinGroup(*body.extras, "Hair", hair);
  world.EndCreation();
}

HumanoidBody BuildHumanoidCharacter(Object& root, const HumanoidLook& look,
                                    const HumanoidOptions& options) {
  World& world = root.world();
  world.BeginCreation();
  // The height goes to the rig alone, as the root's scale; the pieces are measured in unscaled
  // bone frames and take only the girth from the look.
  HumanoidBody body = BuildHumanoidRig(root, look.heightScale, options);
  DressHumanoid(body, look);
  world.EndCreation();
  return body;
}

}  // namespace rg
