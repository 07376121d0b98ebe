#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/HumanoidRig.h"
#include "engine/render/ProceduralMesh.h"

namespace rg {

class Animator;
struct Material;
class Mesh;
class Object;
class RagdollController;

enum class HairStyle { Bald, Buzz, Short, Afro, Mohawk, FlatTop, Bun };

// How one character looks. Every colour becomes one material shared by the
// character's pieces of that colour.
struct HumanoidLook {
  Color skin{0.78f, 0.57f, 0.42f, 1};
  Color hair{0.10f, 0.07f, 0.05f, 1};
  HairStyle hairStyle = HairStyle::Short;
  Color jersey{0.85f, 0.15f, 0.15f, 1};
  Color trim{1, 1, 1, 1};  // jersey collar, side stripes and number patch
  Color shorts{0.85f, 0.15f, 0.15f, 1};
  Color socks{1, 1, 1, 1};
  Color shoes{0.95f, 0.95f, 0.95f, 1};
  Color eyes{0.08f, 0.06f, 0.05f, 1};
  float heightScale = 1;   // the whole character (root scale), about 0.9 to 1.15
  float girth = 1;         // torso and limb thickness of the visual pieces, about 0.85 to 1.2
  bool headband = false;   // a band of the trim colour round the forehead
  bool wearsShoes = true;  // false leaves the feet bare for separately worn sneakers
};

// One low-poly piece of a character's look riding on a puppet bone. Offset and
// rotation are in the bone's frame, size is the mesh's scale (see MeshKind).
struct SkinPiece {
  HumanoidBone bone = HumanoidBone::Pelvis;
  MeshKind mesh = MeshKind::Box;
  Vec3 offset{0};
  Vec3 size{1};
  Vec3 eulerDegrees{0};
  std::shared_ptr<Material> material;
  std::string name;  // empty: named after the bone
};

// Pieces merged per bone: one mesh in the bone's frame, a sub-mesh per material. A look
// becomes a handful of draw calls however many pieces it has.
struct SkinPart {
  HumanoidBone bone = HumanoidBone::Pelvis;
  std::shared_ptr<const Mesh> mesh;
  std::vector<std::shared_ptr<Material>> materials;  // by sub-mesh
};
// Bones in the order the pieces first name them; materials told apart by identity.
std::vector<SkinPart> MergeSkin(const std::vector<SkinPiece>& pieces);

// What BuildHumanoidCharacter made. The layout is the rig's (HumanoidRig.h):
// root child 0 "Extras", child 1 "Ragdoll" (RagdollController; child 0 the
// pelvis = the body, whose child 2 is the upper body), child 2 "Model" with
// the Animator running the humanoid graph.
struct HumanoidBody {
  HumanoidParts parts;
  RagdollController* ragdoll = nullptr;
  Animator* animator = nullptr;
  Object* extras = nullptr;  // root child 0: the visuals and anything else the caller adds
  Object* skin = nullptr;    // "Skin": body, kit and shoes (a BoneSkin group under extras)
  Object* face = nullptr;    // "Face": eyes and brows (a BoneSkin group under extras)
  Object* hair = nullptr;    // "Hair" (a BoneSkin group under extras); none when bald

  // A puppet bone by its rig name.
  Object* Bone(HumanoidBone bone) const;
};

// Builds a whole character into an empty root: the physics layer's puppet and
// skeleton, low-poly visual pieces for every bone in the look's colours, and
// the animator on the model. The root is scaled by look.heightScale.
HumanoidBody BuildHumanoidCharacter(Object& root, const HumanoidLook& look,
                                    const HumanoidOptions& options = {});

// The two halves of that, for characters dressed later (only when first shown):
// the puppet, skeleton and animator of a character `heightScale` tall, and its
// skin, face and hair. HumanoidBodyOf reads the parts of a built character.
HumanoidBody BuildHumanoidRig(Object& root, float heightScale, const HumanoidOptions& options = {});
void DressHumanoid(HumanoidBody& body, const HumanoidLook& look);
HumanoidBody HumanoidBodyOf(Object& root);

// Adds a named group of pieces (a BoneSkin with one child per bone) under
// `parent`, which must lie inside the character (below its root). Callers use
// it for variants that are switched on and off as one object: sleeves, bags, a
// second face. Parts already merged can be shared by many characters.
Object& AddSkinGroup(Object& parent, std::string name, const std::vector<SkinPiece>& pieces);
Object& AddSkinGroup(Object& parent, std::string name, const std::vector<SkinPart>& parts);
// One hidden group per look, named "<name> 1", "<name> 2", ...: the variants a
// wearer switches between (hats, bags, sleeves).
std::vector<Ref<Object>> SkinVariants(Object& parent, const char* name,
                                      const std::vector<std::vector<SkinPart>>& looks);

// The pieces the builder uses for each part of a look, for callers that
// build variants of them (a monster body, a hat-flattened hairdo).
std::vector<SkinPiece> BodyPieces(const HumanoidLook& look);
std::vector<SkinPiece> FacePieces(const HumanoidLook& look);
std::vector<SkinPiece> HairPieces(HairStyle style, Color color);

// A plain lit material of this colour, for pieces.
std::shared_ptr<Material> LookMaterial(Color color);

}  // namespace rg
