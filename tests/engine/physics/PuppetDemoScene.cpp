/*
 * Assembles a court and a physically simulated puppet in the caller's world and hands back
 * pointers to the pieces a test needs. BuildHumanoid must run before the lines after it, which add
 * to the model, body and upper body it returns.
 */
#include "PuppetDemoScene.h"

#include "content/GameLayers.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"

namespace rg::test {

PuppetDemo BuildPuppetDemo(World& world, Vec3 at) {
  PuppetDemo demo;
  demo.court = &world.CreateObject("Court");
  demo.court->SetTag("Ground");
  demo.court->transform().SetPosition({0, -0.5f, 0});
  // Centre -0.5 plus half the height of 1 puts the court's top at y = 0.
  demo.court->AddComponent<BoxCollider>(Vec3(60, 1, 20));

  demo.character = &world.CreateObject("Defender");
  demo.character->transform().SetPosition(at);
  HumanoidOptions options;
  options.layer = layers::kDefenderBody;
  options.tag = "Player";
  options.kinematic = false;
  options.pinWeight = 1;
  demo.parts = BuildHumanoid(*demo.character, options);
  demo.parts.model->AddComponent<Animator>();
  demo.parts.body->GetComponent<RigidBody>()->SetConstraints(120);
  demo.upright = &demo.parts.upperBody->AddComponent<ConstantForce>();
  demo.upright->force = Vec3(0, 300, 0);
  return demo;
}

}  // namespace rg::test
