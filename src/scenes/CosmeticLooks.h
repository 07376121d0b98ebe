#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scenes/HumanoidBuilder.h"

namespace rg {

class Mesh;
class Object;

// The wearable items of the shop's categories, as low-poly pieces on the
// defender's bones (offsets in the bone's frame). The item numbers are the
// shop's: sneakers 0..5 (0 the default pair), hats, bags and sleeves 1..11
// (0 is "none", so look i is item i + 1).
inline constexpr int kSneakerLooks = 6;
inline constexpr int kHatLooks = 11;
inline constexpr int kBagLooks = 11;
inline constexpr int kSleeveLooks = 11;

// One shoe of pair `index`, in the foot bone's frame (the bone field names the foot).
std::vector<SkinPiece> SneakerPieces(int index);
std::vector<SkinPiece> HatPieces(int index);     // on the head
std::vector<SkinPiece> BagPieces(int index);     // on the upper body, worn on the back
std::vector<SkinPiece> SleevePieces(int index);  // on both arms
// The left arm's sleeve alone: the item shown on its own (a pick-up, a reveal).
std::vector<SkinPiece> OneSleevePieces(int index);
// What sleeve look `index` becomes on a defender in fever mode: spikes and scales in an arm
// bone's frame, so that one mesh fits every part of the sleeve (upper and lower arms).
std::shared_ptr<const Mesh> MonsterSleeveMesh(int index);

// The wearable items merged once per scene and shared by every defender in it.
struct Wardrobe {
  std::vector<SkinPart> shoes;  // one shoe of each sneaker pair, in the foot's frame
  std::vector<std::vector<SkinPart>> hats, bags, sleeves;
  std::vector<std::shared_ptr<const Mesh>> monsterSleeves;
};
Wardrobe BuildWardrobe();

// A pair of sneakers named after its shop number: two children (left, right) that the
// defender puts on its feet each frame, each showing `shoe`.
Object& BuildSneakerPair(Object& parent, int index, const SkinPart& shoe);
// A free-standing copy of an item's pieces on `root` (pick-ups, reveals): one mesh, `scale`
// times its worn size, centred, the pieces placed as on a character at rest, lit from within
// by `glow` (added to the lit colour) so that it reads as a prize.
void BuildItemModel(Object& root, const std::vector<SkinPiece>& pieces, float scale, Color glow);

}  // namespace rg
