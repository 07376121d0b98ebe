/*
 * Flattens the active scene tree into the lists the renderer draws from. Collect empties the lists
 * and starts Visit at each active root; Visit sorts an object's enabled components by type and
 * goes on to its children, handing down the outline in force. The results point into the world's
 * objects, so they hold only while those objects exist.
 */
#include "engine/render/RenderScene.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SwipeLine.h"

namespace rg {
namespace {

// The renderer must have a mesh; Visit checks that first.
MeshItem MakeMeshItem(const MeshRenderer& renderer, const Object& object, unsigned layerBit,
                      const Outline* outline) {
  MeshItem item;
  item.renderer = &renderer;
  item.model = object.transform().localToWorld();
  // The inverse transpose keeps normals perpendicular to their surfaces when the scale is uneven.
  item.normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
  const Vec3 lo = renderer.mesh->boundsMin();
  const Vec3 hi = renderer.mesh->boundsMax();
  item.centre = Vec3(item.model * Vec4((lo + hi) * 0.5f, 1));
  const Vec3 half = (hi - lo) * 0.5f;
  // The largest axis scale keeps the sphere around the mesh: a unit cube scaled (1, 3, 1) gets
  // 0.87 × 3 = 2.6.
  const float scale =
      glm::max(glm::length(Vec3(item.model[0])),
               glm::max(glm::length(Vec3(item.model[1])), glm::length(Vec3(item.model[2]))));
  item.radius = glm::length(half) * scale;
  item.layerBit = layerBit;
  item.outline = outline;
  return item;
}

}  // namespace

void RenderScene::Collect(const World& world) {
  meshes.clear();
  particles.clear();
  lines.clear();
  cameras.clear();
  sun = nullptr;
  for (const auto& root : world.roots())
    if (root->activeSelf() && !root->IsDestroyed()) Visit(*root, nullptr);
}

void RenderScene::Visit(const Object& object, const Outline* outline) {
  // The mask keeps the shift within 32 bits, so layer 33 shares its bit with layer 1.
  const unsigned layerBit = 1u << (object.layer() & 31);
  // Outlines are found before the other components, since one may come after the mesh renderer it
  // applies to.
  for (const auto& component : object.components())
    if (auto* o = dynamic_cast<const Outline*>(component.get()); o && o->enabled()) outline = o;
  for (const auto& component : object.components()) {
    Component* c = component.get();
    if (!c->enabled()) continue;
    if (auto* r = dynamic_cast<const MeshRenderer*>(c)) {
      if (r->mesh && !r->materials().empty())
        meshes.push_back(MakeMeshItem(*r, object, layerBit, outline));
    } else if (auto* p = dynamic_cast<const ParticleSystem*>(c)) {
      if (!p->particles().empty()) particles.push_back({p, layerBit});
    } else if (auto* l = dynamic_cast<const SwipeLine*>(c)) {
      lines.push_back(l);
    } else if (auto* camera = dynamic_cast<Camera*>(c)) {
      cameras.push_back(camera);
    } else if (auto* light = dynamic_cast<const Light*>(c)) {
      // The first enabled light in tree order wins.
      if (!sun) sun = light;
    }
  }
  for (int i = 0; i < object.childCount(); ++i) {
    const Object* child = object.child(i);
    if (child->activeSelf() && !child->IsDestroyed()) Visit(*child, outline);
  }
}

}  // namespace rg
