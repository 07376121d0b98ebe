#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace rg {

class Object;

// The passer of an alley-oop level (tag "Passer"), standing near the basket. Each time the
// front dunker calls for it he takes a new ball in his hand, winds up and lobs it to the top of
// the dunker's leap; balls of earlier passes stay where they fell.
//
// Layout: root child 2 carries the Animator.
class PasserController : public Component {
 public:
  static constexpr std::string_view kTag = "Passer";
  std::string_view TypeName() const override { return "PasserController"; }
  void Describe(Inspector& inspector) override;

  static constexpr float kWindUpSeconds = 0.5f;
  // The held ball's world size on every axis, whatever the hand's scale.
  static constexpr float kBallWorldScale = 3;
  // The top of the lob, and the ball's place in the hand.
  static constexpr Vec3 kPassTarget{9.55f, 7.32f, 0.16f};
  static constexpr Vec3 kBallInHand{-0.03f, 0.112f, 0.234f};

  // Scene data: the ball every pass is a copy of, and the hand that holds it.
  Template ballObject;
  Ref<Object> hand;
  Ref<Object> ball;
  Ref<Object> enemies;
  float x = 1, y = 1, z = 1;

  void OnStart() override;

  void Pass();
  Routine PassBall();
};

}  // namespace rg
