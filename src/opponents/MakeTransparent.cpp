/*
 * Casts rays between the camera and the player in each physics step and swaps the materials of the
 * scenery they hit. ObjectsBetweenCamera is rebuilt every step, while AlreadyTransparent carries
 * over and records what has been swapped. Objects only in the first list are made see-through,
 * those only in the second are restored. The ray pass must therefore run before the other two,
 * which compare against its result.
 */
#include "opponents/MakeTransparent.h"

#include <algorithm>

#include "content/GameLayers.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace rg {
namespace {

bool Contains(const std::vector<Ref<Object>>& list, const Object* object) {
  return std::any_of(list.begin(), list.end(),
                     [object](const Ref<Object>& entry) { return entry.get() == object; });
}

}  // namespace

void MakeTransparent::Describe(Inspector& inspector) {
  inspector.Field("ObjectsBetweenCamera", ObjectsBetweenCamera);
  inspector.Field("AlreadyTransparent", AlreadyTransparent);
  inspector.Field("player", player);
  inspector.Field("cam", cam);
  inspector.Field("materialPairs",
                  static_cast<int>(std::min(opaqueMaterials.size(), transparentMaterials.size())));
}

void MakeTransparent::OnCreate() {
  ObjectsBetweenCamera.clear();
  AlreadyTransparent.clear();
  cam = &object();
}

void MakeTransparent::OnPhysicsStep() {
  // Without a player the lists are left as they are, so anything see-through at that moment stays
  // so until a player is set again.
  if (!player || !cam) return;
  GetAllObjectsBetweenTheCamera();
  MakeObjectsTransparent();
  MakeObjectsSolid();
}

// Both ways along the line, since a ray that starts inside a piece of scenery does not see it.
void MakeTransparent::GetAllObjectsBetweenTheCamera() {
  ObjectsBetweenCamera.clear();
  const auto* physics = world().Get<PhysicsWorld>();
  // The list is already empty here, so without a physics world MakeObjectsSolid restores
  // everything that was see-through.
  if (!physics) return;
  const Vec3 camera = cam->transform().position();
  const Vec3 defender = player->transform().position();
  const float distance = glm::length(defender - camera);
  const LayerMask seeThrough = LayerBit(layers::kSeeThrough);
  // The two rays usually meet the same objects, so the Contains test is what keeps each one listed
  // once.
  for (auto [from, to] : {std::pair{camera, defender}, std::pair{defender, camera}})
    for (const RaycastHit& hit : physics->RaycastAll(from, to - from, distance, seeThrough))
      if (hit.object && !Contains(ObjectsBetweenCamera, hit.object.get()))
        ObjectsBetweenCamera.emplace_back(hit.object);
}

void MakeTransparent::MakeObjectsTransparent() {
  for (const Ref<Object>& obj : ObjectsBetweenCamera)
    if (obj && !Contains(AlreadyTransparent, obj.get())) SetTrancparent(*obj);
}

// Over a copy, last first: restoring takes the object out of the list being walked.
void MakeTransparent::MakeObjectsSolid() {
  const std::vector<Ref<Object>> shown = AlreadyTransparent;
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    if (!*it) {
      std::erase(AlreadyTransparent, *it);  // destroyed: nothing left to restore
      continue;
    }
    if (!Contains(ObjectsBetweenCamera, it->get())) SetOpaque(**it);
  }
}

// An object without a MeshRenderer is listed too, although nothing is swapped; otherwise it would
// be tried again in every step while in the way.
void MakeTransparent::SetTrancparent(Object& obj) {
  if (auto* renderer = obj.GetComponent<MeshRenderer>())
    Swap(*renderer, opaqueMaterials, transparentMaterials);
  if (!Contains(AlreadyTransparent, &obj)) AlreadyTransparent.emplace_back(&obj);
}

void MakeTransparent::SetOpaque(Object& obj) {
  if (auto* renderer = obj.GetComponent<MeshRenderer>())
    Swap(*renderer, transparentMaterials, opaqueMaterials);
  std::erase_if(AlreadyTransparent,
                [&obj](const Ref<Object>& entry) { return entry.get() == &obj; });
}

void MakeTransparent::Swap(MeshRenderer& renderer, const Materials& from,
                           const Materials& to) const {
  // Entries past the shorter list have no partner: with 5 and 3 materials only indices 0 to 2 are
  // tried.
  const size_t pairs = std::min(from.size(), to.size());
  Materials swapped = renderer.materials();
  for (auto& slot : swapped) {
    if (!slot) continue;
    // Counts down so that the last match wins: with 3 pairs j runs 2, 1, 0, and a colour found at
    // both 0 and 2 takes entry 2. The test comes before the decrement because size_t cannot go
    // below zero; with no pairs the body never runs.
    for (size_t j = pairs; j-- > 0;) {
      // Colours must be exactly equal, and a pair with a null half is passed over. Leaving at the
      // first hit keeps the new material from being matched again and swapped a second time.
      if (from[j] && to[j] && from[j]->color == slot->color) {
        slot = to[j];
        break;
      }
    }
  }
  renderer.SetMaterials(std::move(swapped));
}

}  // namespace rg
