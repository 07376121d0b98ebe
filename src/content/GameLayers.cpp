#include "content/GameLayers.h"

#include <utility>

namespace rg {
namespace {

// The layer pairs that pass through each other; every other pair collides.
constexpr std::pair<int, int> kPassThrough[] = {
    // A downed attacker lies out of the defender's way...
    {layers::kRagdollDown, layers::kDefenderBody},
    // ...and of the attackers still running in behind it.
    {layers::kRagdollDown, layers::kRagdollInPlay},
    // ...and of each other: a puppet falls through those lying there while it is still in play,
    // and on turning down among them it would be shoved out with a jolt and tremble for long.
    {layers::kRagdollDown, layers::kRagdollDown},
    // The defender meets an attacker through his body box alone (below): a puppet gone limp in
    // the air or lying on the floor must not shove him off his spot into the runners' path.
    {layers::kRagdollInPlay, layers::kDefenderBody},
    // An attacker's body box stands for him against the defender and the balls; the puppets,
    // his own gone limp inside it included, pass through it.
    {layers::kAttackerBody, layers::kRagdollInPlay},
    {layers::kAttackerBody, layers::kRagdollDown},
};

constexpr std::pair<int, const char*> kNames[] = {
    {layers::kDefault, "Default"},
    {layers::kSeeThrough, "See Through"},
    {layers::kAttackerBody, "Attacker Body"},
    {layers::kRagdollInPlay, "Ragdoll In Play"},
    {layers::kRagdollDown, "Ragdoll Down"},
    {layers::kDefenderBody, "Defender Body"},
};

}  // namespace

LayerMatrix GameLayerMatrix() {
  LayerMatrix matrix;
  for (const auto& [a, b] : kPassThrough) matrix.SetCollides(a, b, false);
  return matrix;
}

void RegisterGameLayers() {
  PhysicsLayers::Names names;
  for (const auto& [layer, name] : kNames) names[static_cast<size_t>(layer)] = name;
  PhysicsLayers::Register(std::move(names), GameLayerMatrix());
}

}  // namespace rg
