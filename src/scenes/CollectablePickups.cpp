/*
 * Builds the templates for the in-level pick-ups from the same piece lists that dress the
 * characters. Each category passes its piece function, its number of items and its first look to
 * one shared loop, and each resulting template holds a builder that makes the model, the bubble
 * and the trigger.
 */
#include "scenes/CollectablePickups.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "scenes/CosmeticLooks.h"

namespace rg {
namespace {

constexpr float kItemScale = 2.5f;
constexpr float kBubbleRadius = 0.75f;
constexpr Color kBubble{0.75f, 0.95f, 1, 0.25f};

// The builder captures just the function and the look number, so the pieces are made when the
// builder runs, not when the list of templates is made.
Template Pickup(std::string name, std::vector<SkinPiece> (*pieces)(int), int look) {
  return {std::move(name), [pieces, look](Object& root) {
            Object& item = root.world().CreateObject("Item", &root);
            BuildItemModel(item, pieces(look), kItemScale);
            Object& bubble = root.world().CreateObject("Bubble", &root);
            // Scaled by the diameter, 1.5, so that the visible bubble matches the trigger sphere
            // of radius 0.75.
            bubble.transform().SetLocalScale(Vec3(2 * kBubbleRadius));
            bubble
                .AddComponent<MeshRenderer>(GetMesh(MeshKind::Sphere),
                                            Material::Create(kBubble, true))
                .castShadows = false;
            root.AddComponent<SphereCollider>(kBubbleRadius).SetTrigger(true);
          }};
}

// Pick-up i shows shop item i + 1 (item 0 of each category is never collected). For
// sneakers the shop's item number is the look; for the others look i is item i + 1.
std::vector<Template> Pickups(const char* category, int count, int firstLook,
                              std::vector<SkinPiece> (*pieces)(int)) {
  std::vector<Template> templates;
  for (int i = 0; i < count; ++i)
    templates.push_back(Pickup("Collectable " + std::string(category) + " " + std::to_string(i + 1),
                               pieces, firstLook + i));
  return templates;
}

}  // namespace

std::vector<Template> SneakerPickups() {
  // Look 0 is skipped, so the count is one less and the numbering starts at look 1.
  return Pickups("Sneaker", kSneakerLooks - 1, 1, SneakerPieces);
}
std::vector<Template> HatPickups() {
  return Pickups("Hat", kHatLooks, 0, HatPieces);
}
std::vector<Template> SleevePickups() {
  return Pickups("Sleeve", kSleeveLooks, 0, SleevePieces);
}
std::vector<Template> BagPickups() {
  return Pickups("Bag", kBagLooks, 0, BagPieces);
}

}  // namespace rg
