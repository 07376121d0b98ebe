/*
 * Describes sneakers, hats, bags and sleeves as lists of simple shapes, each placed in the frame
 * of one bone, and merges them into meshes. The functions ending in Pieces return the raw lists;
 * BuildWardrobe merges them for wearing, while BuildItemModel gathers a list round its own centre
 * for showing an item by itself. Looks are chosen by index, so the order of the tables and switch
 * cases is the order of the items. Sneaker and sleeve indices wrap round their tables; hats and
 * bags use their last look for an index without a case.
 */
#include "scenes/CosmeticLooks.h"

#include <array>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"

namespace rg {
namespace {

using B = HumanoidBone;
using K = MeshKind;

// Offset and size are in the bone's frame and euler is in degrees. The last member of the piece is
// left at its default.
SkinPiece On(B bone, K mesh, Vec3 offset, Vec3 size, Color color, Vec3 euler = Vec3(0)) {
  return SkinPiece{bone, mesh, offset, size, euler, LookMaterial(color), {}};
}

// ---- Sneakers: the sole, the upper, a toe cap and a stripe; high tops add a collar ----

struct SneakerLook {
  Color upper, sole, accent;
  bool highTop;
};

// The array's length is fixed by kSneakerLooks: a row too many fails to compile, but a missing row
// would silently leave a default look at the end.
constexpr std::array<SneakerLook, kSneakerLooks> kSneakers{{
    {{0.95f, 0.95f, 0.95f, 1}, {0.85f, 0.85f, 0.85f, 1}, {0.85f, 0.15f, 0.15f, 1}, false},
    {{0.12f, 0.12f, 0.14f, 1}, {0.95f, 0.95f, 0.95f, 1}, {0.95f, 0.75f, 0.15f, 1}, true},
    {{0.15f, 0.35f, 0.85f, 1}, {0.95f, 0.95f, 0.95f, 1}, {0.95f, 0.95f, 0.95f, 1}, false},
    {{0.55f, 0.95f, 0.20f, 1}, {0.15f, 0.15f, 0.15f, 1}, {0.10f, 0.10f, 0.10f, 1}, true},
    {{0.98f, 0.45f, 0.70f, 1}, {0.95f, 0.95f, 0.95f, 1}, {0.55f, 0.20f, 0.75f, 1}, false},
    {{0.95f, 0.55f, 0.10f, 1}, {0.35f, 0.20f, 0.10f, 1}, {0.98f, 0.90f, 0.30f, 1}, true},
}};

// ---- Hats ----

constexpr Color kBlack{0.08f, 0.08f, 0.09f, 1};
constexpr Color kWhite{0.97f, 0.97f, 0.97f, 1};
constexpr Color kGold{0.98f, 0.78f, 0.20f, 1};

// Offsets are from the head bone, with y up and z toward the face, which is why the cap's peak
// lies at positive z.
std::vector<SkinPiece> Hat(int index) {
  // Height grows both ways from the fixed centre at 0.17: the beanie's 0.2 puts the top at 0.27,
  // just under its bobble's centre at 0.28, while the default 0.16 ends at 0.25.
  const auto dome = [](Color c, float height = 0.16f) {
    return On(B::Head, K::Sphere, {0, 0.17f, -0.01f}, {0.25f, height, 0.25f}, c);
  };
  switch (index) {
    case 0:  // baseball cap
      return {
          dome({0.85f, 0.12f, 0.12f, 1}),
          On(B::Head, K::Box, {0, 0.165f, 0.12f}, {0.2f, 0.015f, 0.13f}, {0.85f, 0.12f, 0.12f, 1}),
          On(B::Head, K::Sphere, {0, 0.25f, -0.01f}, Vec3(0.03f), kWhite)};
    case 1:  // beanie with a bobble
      return {dome({0.15f, 0.35f, 0.80f, 1}, 0.2f),
              On(B::Head, K::Cylinder, {0, 0.15f, -0.01f}, {0.255f, 0.025f, 0.255f}, kWhite),
              On(B::Head, K::Sphere, {0, 0.28f, -0.01f}, Vec3(0.07f), kWhite)};
    case 2:  // cowboy hat
      return {
          On(B::Head, K::Cylinder, {0, 0.25f, 0}, {0.2f, 0.05f, 0.19f}, {0.50f, 0.30f, 0.15f, 1}),
          On(B::Head, K::Cylinder, {0, 0.2f, 0}, {0.42f, 0.008f, 0.38f}, {0.50f, 0.30f, 0.15f, 1}),
          On(B::Head, K::Cylinder, {0, 0.215f, 0}, {0.205f, 0.012f, 0.195f}, kBlack)};
    // The cylinder mesh is 2 tall, so its y size is half the finished height: the crown of this
    // hat spans 0.31 - 0.1 = 0.21 to 0.41, and the thin brim sits at its foot.
    case 3:  // top hat
      return {
          On(B::Head, K::Cylinder, {0, 0.31f, 0}, {0.19f, 0.1f, 0.19f}, kBlack),
          On(B::Head, K::Cylinder, {0, 0.215f, 0}, {0.3f, 0.008f, 0.3f}, kBlack),
          On(B::Head, K::Cylinder, {0, 0.24f, 0}, {0.195f, 0.018f, 0.195f}, {0.8f, 0.1f, 0.1f, 1})};
    case 4: {  // crown
      std::vector<SkinPiece> crown{
          On(B::Head, K::Cylinder, {0, 0.23f, 0}, {0.22f, 0.035f, 0.22f}, kGold)};
      // Five spikes stand 72 degrees apart on a circle of radius 0.095. The first is at the front,
      // (0, 0.095) in x and z, the second at about (0.090, 0.029).
      for (int i = 0; i < 5; ++i) {
        const float a = glm::radians(72.0f * static_cast<float>(i));
        crown.push_back(On(B::Head, K::Cone, {0.095f * std::sin(a), 0.3f, 0.095f * std::cos(a)},
                           {0.05f, 0.08f, 0.05f}, kGold));
      }
      crown.push_back(
          On(B::Head, K::Sphere, {0, 0.23f, 0.11f}, Vec3(0.03f), {0.8f, 0.1f, 0.2f, 1}));
      return crown;
    }
    case 5:  // headphones
      return {On(B::Head, K::Box, {0, 0.235f, 0}, {0.27f, 0.025f, 0.045f}, kBlack),
              On(B::Head, K::Box, {-0.13f, 0.18f, 0}, {0.02f, 0.1f, 0.04f}, kBlack),
              On(B::Head, K::Box, {0.13f, 0.18f, 0}, {0.02f, 0.1f, 0.04f}, kBlack),
              On(B::Head, K::Cylinder, {-0.125f, 0.11f, 0}, {0.09f, 0.02f, 0.09f},
                 {0.25f, 0.90f, 0.45f, 1}, {0, 0, 90}),
              On(B::Head, K::Cylinder, {0.125f, 0.11f, 0}, {0.09f, 0.02f, 0.09f},
                 {0.25f, 0.90f, 0.45f, 1}, {0, 0, 90})};
    case 6:  // horned helmet
      // A positive turn about z leans a shape toward negative x, so the opposite signs tip both
      // horns outward.
      return {On(B::Head, K::Sphere, {0, 0.16f, 0}, {0.26f, 0.2f, 0.26f}, {0.6f, 0.62f, 0.65f, 1}),
              On(B::Head, K::Cone, {-0.14f, 0.23f, 0}, {0.05f, 0.15f, 0.05f},
                 {0.95f, 0.9f, 0.8f, 1}, {0, 0, 55}),
              On(B::Head, K::Cone, {0.14f, 0.23f, 0}, {0.05f, 0.15f, 0.05f}, {0.95f, 0.9f, 0.8f, 1},
                 {0, 0, -55})};
    case 7:  // chef's hat
      return {On(B::Head, K::Cylinder, {0, 0.24f, 0}, {0.21f, 0.06f, 0.21f}, kWhite),
              On(B::Head, K::Sphere, {0, 0.34f, 0}, {0.27f, 0.16f, 0.27f}, kWhite)};
    case 8:  // party cone
      return {
          On(B::Head, K::Cone, {0, 0.33f, 0}, {0.16f, 0.26f, 0.16f}, {0.95f, 0.35f, 0.65f, 1}),
          On(B::Head, K::Cylinder, {0, 0.27f, 0}, {0.115f, 0.015f, 0.115f}, {0.3f, 0.8f, 0.95f, 1}),
          On(B::Head, K::Sphere, {0, 0.47f, 0}, Vec3(0.05f), {0.98f, 0.9f, 0.2f, 1})};
    case 9:  // propeller cap
      return {dome({0.95f, 0.8f, 0.15f, 1}),
              On(B::Head, K::Cylinder, {0, 0.27f, 0}, {0.02f, 0.025f, 0.02f}, kBlack),
              On(B::Head, K::Box, {0, 0.3f, 0}, {0.3f, 0.008f, 0.04f}, {0.15f, 0.4f, 0.9f, 1}),
              On(B::Head, K::Box, {0, 0.3f, 0}, {0.04f, 0.008f, 0.3f}, {0.9f, 0.15f, 0.15f, 1})};
    default:  // bucket hat
      return {
          On(B::Head, K::Cylinder, {0, 0.22f, 0}, {0.24f, 0.05f, 0.24f}, {0.75f, 0.68f, 0.45f, 1}),
          On(B::Head, K::Cylinder, {0, 0.175f, 0}, {0.34f, 0.01f, 0.34f}, {0.7f, 0.62f, 0.4f, 1})};
  }
}

// ---- Bags, worn on the back (the character faces +z) ----

std::vector<SkinPiece> Straps(Color color) {
  // The straps lie on the chest at positive z, opposite the bag itself.
  return {On(B::UpperBody, K::Box, {-0.09f, 0.16f, 0.115f}, {0.04f, 0.3f, 0.015f}, color),
          On(B::UpperBody, K::Box, {0.09f, 0.16f, 0.115f}, {0.04f, 0.3f, 0.015f}, color)};
}

// Two flattened spheres mirrored in x. The opposite turns lean the upper ends outward by spread
// degrees.
std::vector<SkinPiece> Wings(Color color, Vec3 size, float spread) {
  return {On(B::UpperBody, K::Sphere, {-0.17f, 0.22f, -0.16f}, size, color, {0, 0, spread}),
          On(B::UpperBody, K::Sphere, {0.17f, 0.22f, -0.16f}, size, color, {0, 0, -spread})};
}

std::vector<SkinPiece> Bag(int index) {
  std::vector<SkinPiece> bag;
  // Appends, so a case can combine its own shapes with the shared straps or wings in any order.
  const auto add = [&bag](std::vector<SkinPiece> pieces) {
    bag.insert(bag.end(), pieces.begin(), pieces.end());
  };
  switch (index) {
    case 0:  // backpack
      add({On(B::UpperBody, K::Box, {0, 0.15f, -0.17f}, {0.26f, 0.3f, 0.12f},
              {0.85f, 0.2f, 0.15f, 1}),
           On(B::UpperBody, K::Box, {0, 0.08f, -0.24f}, {0.18f, 0.12f, 0.04f},
              {0.65f, 0.12f, 0.1f, 1})});
      add(Straps(kBlack));
      break;
    case 1:  // round daypack
      add({On(B::UpperBody, K::Sphere, {0, 0.15f, -0.18f}, {0.28f, 0.32f, 0.16f},
              {0.2f, 0.45f, 0.9f, 1})});
      add(Straps({0.1f, 0.2f, 0.5f, 1}));
      break;
    case 2:  // jetpack
      for (float side : {-0.07f, 0.07f}) {
        bag.push_back(On(B::UpperBody, K::Cylinder, {side, 0.14f, -0.18f}, {0.1f, 0.07f, 0.1f},
                         {0.75f, 0.77f, 0.8f, 1}));
        // A cone points up by default; half a turn about x makes the flame point down below its
        // tank.
        bag.push_back(On(B::UpperBody, K::Cone, {side, -0.01f, -0.18f}, {0.08f, 0.1f, 0.08f},
                         {1, 0.55f, 0.1f, 1}, {180, 0, 0}));
      }
      add(Straps(kBlack));
      break;
    case 3:  // angel wings
      add(Wings(kWhite, {0.05f, 0.38f, 0.22f}, 28));
      break;
    case 4:  // turtle shell
      add({On(B::UpperBody, K::Sphere, {0, 0.12f, -0.14f}, {0.38f, 0.4f, 0.18f},
              {0.2f, 0.55f, 0.2f, 1}),
           On(B::UpperBody, K::Sphere, {0, 0.12f, -0.2f}, {0.2f, 0.22f, 0.08f},
              {0.35f, 0.7f, 0.3f, 1})});
      break;
    case 5:  // guitar case
      add({On(B::UpperBody, K::Box, {0, 0.12f, -0.17f}, {0.14f, 0.55f, 0.08f},
              {0.35f, 0.2f, 0.1f, 1}, {0, 0, 25}),
           On(B::UpperBody, K::Box, {0.07f, 0.28f, -0.17f}, {0.22f, 0.2f, 0.085f},
              {0.35f, 0.2f, 0.1f, 1}, {0, 0, 25})});
      add(Straps({0.5f, 0.35f, 0.2f, 1}));
      break;
    case 6:  // sports duffel
      // The quarter turn about z lays the cylinder across the back, 0.32 long. Its surface reaches
      // z = -0.18 - 0.085 = -0.265, just where the dark stripe begins.
      add({On(B::UpperBody, K::Cylinder, {0, 0.06f, -0.18f}, {0.17f, 0.16f, 0.17f},
              {0.95f, 0.85f, 0.2f, 1}, {0, 0, 90}),
           On(B::UpperBody, K::Box, {0, 0.06f, -0.27f}, {0.3f, 0.04f, 0.01f}, kBlack)});
      add(Straps(kBlack));
      break;
    case 7:  // bat wings
      add(Wings({0.3f, 0.1f, 0.4f, 1}, {0.04f, 0.3f, 0.3f}, 40));
      break;
    case 8:  // cape
      add({On(B::UpperBody, K::Box, {0, -0.05f, -0.13f}, {0.36f, 0.6f, 0.02f},
              {0.8f, 0.1f, 0.15f, 1}),
           On(B::UpperBody, K::Box, {0, 0.28f, 0.0f}, {0.38f, 0.04f, 0.24f},
              {0.98f, 0.8f, 0.2f, 1})});
      break;
    case 9:  // butterfly wings
      add(Wings({0.3f, 0.8f, 0.95f, 1}, {0.03f, 0.3f, 0.28f}, 35));
      // The lower pair turns the other way from the upper one, so its bottom ends flare outward.
      add({On(B::UpperBody, K::Sphere, {-0.15f, -0.02f, -0.15f}, {0.03f, 0.18f, 0.16f},
              {0.95f, 0.5f, 0.8f, 1}, {0, 0, -20}),
           On(B::UpperBody, K::Sphere, {0.15f, -0.02f, -0.15f}, {0.03f, 0.18f, 0.16f},
              {0.95f, 0.5f, 0.8f, 1}, {0, 0, 20})});
      break;
    default:  // treasure chest
      // The lid is 0.01 wider and deeper than the box, so it overhangs. The lock starts at z =
      // -0.25, the box's rear face, and therefore stands out from it.
      add({On(B::UpperBody, K::Box, {0, 0.13f, -0.18f}, {0.28f, 0.22f, 0.14f},
              {0.55f, 0.33f, 0.12f, 1}),
           On(B::UpperBody, K::Box, {0, 0.25f, -0.18f}, {0.29f, 0.04f, 0.15f}, kGold),
           On(B::UpperBody, K::Box, {0, 0.18f, -0.255f}, {0.05f, 0.06f, 0.01f}, kGold)});
      add(Straps({0.3f, 0.18f, 0.08f, 1}));
      break;
  }
  return bag;
}

// ---- Sleeves: a short sleeve over each upper arm, long ones down the forearm, a band ----

struct SleeveLook {
  Color color, band;
  // Whether the sleeve runs on down the forearm; it also moves the band from the upper arm to the
  // forearm.
  bool full;
};

constexpr std::array<SleeveLook, kSleeveLooks> kSleeves{{
    {{0.85f, 0.12f, 0.12f, 1}, kWhite, false},
    {{0.15f, 0.35f, 0.85f, 1}, kWhite, false},
    {kWhite, kBlack, true},
    {kBlack, {0.9f, 0.2f, 0.2f, 1}, true},
    {{0.15f, 0.65f, 0.3f, 1}, kGold, false},
    {{0.98f, 0.85f, 0.15f, 1}, kBlack, false},
    {{0.55f, 0.2f, 0.75f, 1}, kWhite, true},
    {{0.98f, 0.55f, 0.1f, 1}, {0.1f, 0.15f, 0.4f, 1}, false},
    {{0.98f, 0.5f, 0.75f, 1}, kWhite, true},
    {{0.35f, 0.42f, 0.25f, 1}, {0.5f, 0.38f, 0.22f, 1}, true},
    {kGold, kBlack, true},
}};

// Wraps a stretch of a limb in a capsule sized from the bone's collider, so sleeves follow changes
// to the rig. The fractions from and to run down the limb, 0 at the top and 1 at the bottom, with
// from the smaller; thickness multiplies the collider's radius and must exceed 1 to show outside
// it.
SkinPiece Over(B bone, float from, float to, float thickness, Color color) {
  const ColliderShape& shape = BoneDef(bone).shape;
  const float top = shape.center.y + shape.height / 2;
  // For a collider of height 0.3 centred at 0, the stretch 0 to 0.6 gives y0 = 0.15 and y1 =
  // -0.03, so the capsule is centred at 0.06 with a half length of 0.09.
  const float y0 = top - from * shape.height, y1 = top - to * shape.height;
  const float diameter = 2 * shape.radius * thickness;
  // The y size is half the capsule's length. It is kept at no less than half the diameter, so a
  // short stretch such as a band becomes a round bead instead of a flattened one, and may cover
  // more than its fractions say.
  return On(bone, K::Capsule, {0, (y0 + y1) / 2, 0},
            {diameter, std::max((y0 - y1) / 2, diameter / 2), diameter}, color);
}

}  // namespace

// Modelled on the left foot only. The shape is symmetric in x, with a stripe on both sides, so the
// same mesh serves for either shoe.
std::vector<SkinPiece> SneakerPieces(int index) {
  const SneakerLook& look = kSneakers[static_cast<size_t>(index) % kSneakers.size()];
  std::vector<SkinPiece> shoe{
      On(B::LeftFoot, K::Box, {0, -0.085f, 0.05f}, {0.125f, 0.035f, 0.28f}, look.sole),
      On(B::LeftFoot, K::Box, {0, -0.045f, 0.04f}, {0.115f, 0.07f, 0.25f}, look.upper),
      On(B::LeftFoot, K::Sphere, {0, -0.05f, 0.15f}, {0.115f, 0.07f, 0.09f}, look.upper),
      On(B::LeftFoot, K::Box, {0.06f, -0.045f, 0.03f}, {0.01f, 0.03f, 0.14f}, look.accent),
      On(B::LeftFoot, K::Box, {-0.06f, -0.045f, 0.03f}, {0.01f, 0.03f, 0.14f}, look.accent),
  };
  if (look.highTop)
    shoe.push_back(
        On(B::LeftFoot, K::Cylinder, {0, 0.0f, -0.02f}, {0.12f, 0.05f, 0.12f}, look.upper));
  return shoe;
}

std::vector<SkinPiece> HatPieces(int index) {
  return Hat(index);
}

std::vector<SkinPiece> BagPieces(int index) {
  return Bag(index);
}

std::vector<SkinPiece> SleevePieces(int index) {
  const SleeveLook& look = kSleeves[static_cast<size_t>(index) % kSleeves.size()];
  std::vector<SkinPiece> sleeve;
  for (auto [upper, lower] : {std::pair{B::LeftUpperArm, B::LeftLowerArm},
                              std::pair{B::RightUpperArm, B::RightLowerArm}}) {
    // A short sleeve covers the top 0.6 of the upper arm. A full one covers the whole upper arm
    // here and the top 0.8 of the forearm below.
    sleeve.push_back(Over(upper, 0, look.full ? 1.0f : 0.6f, 1.3f, look.color));
    // The band overlaps the sleeve's lower end and is slightly thicker (1.35 against 1.3, or 1.25
    // against 1.2), since otherwise the sleeve would hide the overlap.
    sleeve.push_back(Over(look.full ? lower : upper, look.full ? 0.75f : 0.5f,
                          look.full ? 0.95f : 0.62f, look.full ? 1.25f : 1.35f, look.band));
    if (look.full) sleeve.push_back(Over(lower, 0, 0.8f, 1.2f, look.color));
  }
  return sleeve;
}

// Keeps just the left arm's pieces. With both arms, a model centred on its pieces would show two
// sleeves with an empty gap between them.
std::vector<SkinPiece> OneSleevePieces(int index) {
  std::vector<SkinPiece> left;
  for (const SkinPiece& piece : SleevePieces(index))
    if (piece.bone == B::LeftUpperArm || piece.bone == B::LeftLowerArm) left.push_back(piece);
  return left;
}

// Returns the first merged part's mesh alone, so all pieces must stay on the one bone. The index
// must not be negative, as it also selects from kGrowths.
std::shared_ptr<const Mesh> MonsterSleeveMesh(int index) {
  // Each look turns into its own hide: a thick cuff with spikes, ridges or knobs down it.
  constexpr MeshKind kGrowths[] = {K::Cone, K::Box, K::Sphere};
  const Color hide{0.3f, 0.7f, 0.25f, 1};  // the materials of the worn sleeve colour it
  std::vector<SkinPiece> pieces{
      On(B::LeftUpperArm, K::Capsule, {0, -0.13f, 0}, {0.14f, 0.13f, 0.14f}, hide)};
  const auto growth = LookMaterial(hide);
  // Gives three to five growths, so the division by count - 1 below is safe from zero. The same
  // remainder picks the shape: three cones, four boxes or five spheres.
  const int count = 3 + index % 3;
  for (int i = 0; i < count; ++i) {
    // Spreads the growths evenly from -0.04 down to -0.26; three of them land at -0.04, -0.15 and
    // -0.26.
    const float y = -0.04f - 0.22f * static_cast<float>(i) / static_cast<float>(count - 1);
    // The turn of -90 degrees about x points the growth toward negative z, straight out of the
    // back of the cuff.
    pieces.push_back({B::LeftUpperArm,
                      kGrowths[index % 3],
                      {0, y, -0.07f},
                      {0.05f, 0.08f, 0.05f},
                      {-90, 0, 0},
                      growth,
                      {}});
  }
  return MergeSkin(pieces).front().mesh;
}

// Merges all looks anew on each call, so the result is meant to be kept. Position i in a list is
// look i. A shoe is stored as one part because its pieces share a bone; the other lists keep a
// part list per look.
Wardrobe BuildWardrobe() {
  Wardrobe wardrobe;
  for (int i = 0; i < kSneakerLooks; ++i)
    wardrobe.shoes.push_back(MergeSkin(SneakerPieces(i)).front());
  for (int i = 0; i < kHatLooks; ++i) wardrobe.hats.push_back(MergeSkin(HatPieces(i)));
  for (int i = 0; i < kBagLooks; ++i) wardrobe.bags.push_back(MergeSkin(BagPieces(i)));
  // Both lists grow in the same pass, so a sleeve and its monster form share an index.
  for (int i = 0; i < kSleeveLooks; ++i) {
    wardrobe.sleeves.push_back(MergeSkin(SleevePieces(i)));
    wardrobe.monsterSleeves.push_back(MonsterSleeveMesh(i));
  }
  return wardrobe;
}

// The index only names the pair; the look comes from the shoe passed in. Left and Right share its
// mesh and materials and both stay at the pair's origin, so placing them is left to the caller.
Object& BuildSneakerPair(Object& parent, int index, const SkinPart& shoe) {
  World& world = parent.world();
  Object& pair = world.CreateObject("Sneaker " + std::to_string(index), &parent);
  for (const char* side : {"Left", "Right"}) {
    auto& renderer = world.CreateObject(side, &pair).AddComponent<MeshRenderer>();
    renderer.mesh = shoe.mesh;
    renderer.SetMaterials(shoe.materials);
  }
  return pair;
}

// Puts one renderer on root, showing the pieces as a single model centred on root's origin. An
// empty list returns early, before the division by its size, and leaves root without a renderer.
void BuildItemModel(Object& root, const std::vector<SkinPiece>& pieces, float scale, Color glow) {
  if (pieces.empty()) return;
  Vec3 centre(0);
  // Adding the bone's rest position brings pieces from different bones into one frame. The centre
  // is the plain average of the piece centres, so small details count as much as large shapes.
  for (const SkinPiece& piece : pieces) centre += RestPositionFromPelvis(piece.bone) + piece.offset;
  centre /= static_cast<float>(pieces.size());
  std::vector<SkinPiece> placed;
  // Taken by value, because the caller's list must keep its own offsets and bones.
  for (SkinPiece piece : pieces) {
    // Must come before the bone is replaced below, as it needs the original bone's rest position.
    // Two pieces at heights 0.5 and 0.7 have their centre at 0.6, so a scale of 5.4 puts them at
    // -0.54 and 0.54.
    piece.offset = (RestPositionFromPelvis(piece.bone) + piece.offset - centre) * scale;
    piece.size *= scale;
    // With a single bone for all pieces, the merge gives one part, and taking the front one loses
    // nothing.
    piece.bone = B::Pelvis;
    placed.push_back(std::move(piece));
  }
  const SkinPart model = MergeSkin(placed).front();
  auto& renderer = root.AddComponent<MeshRenderer>();
  renderer.mesh = model.mesh;
  // The look's materials are shared with everyone who wears it: a glowing model lights copies.
  std::vector<std::shared_ptr<Material>> materials;
  for (const auto& material : model.materials) {
    auto own = std::make_shared<Material>(*material);
    own->emission = glow;
    materials.push_back(std::move(own));
  }
  renderer.SetMaterials(std::move(materials));
}

}  // namespace rg
