#include "scenes/BallTemplate.h"

#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "opponents/BallController.h"
#include "scenes/BallSkins.h"

namespace rg {

namespace {

constexpr float kBallMassKilograms = 1;
constexpr float kBallRadius = kBallMeshDiameter / 2;
// A ball knocked away rolls to a stop within a few metres instead of rolling on
// (and keeping whatever it touches awake) to the end of the level.
constexpr float kBallRollingFrictionMetres = 0.01f;
// A rolling ball turns at its speed over its radius: slower than this
// (metres per second) both ways, it may fall asleep.
constexpr float kBallSleepSpeed = 0.8f;
constexpr Color kFeverBurstColor{1.0f, 0.35f, 0.9f, 1};

}  // namespace

void BuildBall(Object& ball) {
  ball.SetTag(std::string(BallController::kTag));
  const BallSkins& skins = GetBallSkins();
  auto& renderer = ball.AddComponent<MeshRenderer>();
  renderer.mesh = skins.meshes[0];
  renderer.SetMaterials(skins.materials[0]);
  auto& collider = ball.AddComponent<SphereCollider>(kBallRadius);
  collider.SetTrigger(true);
  collider.SetRollingFriction(kBallRollingFrictionMetres);
  auto& body = ball.AddComponent<RigidBody>();
  body.SetMass(kBallMassKilograms);
  body.SetKinematic(true);
  body.SetSleepThresholds(kBallSleepSpeed, kBallSleepSpeed / kBallRadius);
  auto& controller = ball.AddComponent<BallController>();
  controller.ballMeshes = skins.meshes;
  controller.ballMaterials = skins.materials;
  controller.blockBallEffect = BlockBallEffectTemplate();
}

Template BallTemplate() {
  return {"Ball", BuildBall};
}

Template BlockBallEffectTemplate() {
  return {"Block Ball Effect", [](Object& effect) {
            ParticleSettings burst = ParticleSettings::Sparkles(kFeverBurstColor);
            burst.playOnEnable = true;
            effect.AddComponent<ParticleSystem>(burst);
          }};
}

}  // namespace rg
