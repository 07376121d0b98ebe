#include <gtest/gtest.h>

#include "content/HumanoidAnimatorController.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/HumanoidRig.h"

namespace rg {
namespace {

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    Object& model = world.CreateObject("Model");
    BuildSkeleton(model);
    animator = &model.AddComponent<Animator>();
    pelvis = FindBone(model, bones::kPelvis);
    hand = FindBone(model, bones::kRightHand);
  }
  World world;
  Animator* animator = nullptr;
  Object* pelvis = nullptr;
  Object* hand = nullptr;
};

TEST_F(AnimatorTest, TriggerReachesTheNamedStateAndReturns) {
  world.StepFrames(3);
  EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");
  animator->SetTrigger("Block");
  world.Step();
  EXPECT_EQ(animator->GetCurrentStateName(0), "Blocking");
  EXPECT_FALSE(animator->GetBool("Block"));  // used up
  world.Advance(0.5);
  EXPECT_TRUE(animator->IsInState("Blocking"));
  EXPECT_GT(hand->transform().position().y, pelvis->transform().position().y + 1.0f);  // hand up
  world.Advance(1.0);
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, BoolsDriveRunAndResetReturnsToIdle) {
  animator->SetBool("Run", true);
  world.Step();
  EXPECT_EQ(animator->GetCurrentStateName(), "Run");
  animator->SetBool("Dunk", true);
  world.Step();
  EXPECT_EQ(animator->GetCurrentStateName(), "Dunk");
  animator->SetTrigger("Reset");
  animator->SetBool("Dunk", false);
  animator->SetBool("Run", false);
  world.Step();
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionUsesIt) {
  AnimatorController controller;
  controller.parameters = {{"Go", AnimatorParameter::Type::Trigger}};
  controller.states = {{"A", "Idle"}, {"B", "Run"}};
  controller.defaultState = "A";
  controller.transitions = {{"A", "B", {{"Go"}}, 1.0f, 0}};  // only at the end of A's clip
  Animator& a = world.CreateObject("Other").AddComponent<Animator>(controller);
  a.SetTrigger("Go");
  world.Advance(1.0);
  EXPECT_EQ(a.GetCurrentStateName(), "A");
  EXPECT_TRUE(a.GetBool("Go"));
  world.Advance(1.1);
  EXPECT_EQ(a.GetCurrentStateName(), "B");
  EXPECT_FALSE(a.GetBool("Go"));
}

// A one-transition graph from A to B, with "Go" triggered and "Held" on: which state a frame
// ends in, and whether "Go" is still set.
struct TransitionCase {
  const char* name;
  std::string from;
  std::vector<AnimatorCondition> conditions;
  const char* stateAfter;
  bool goAfter;
};

class AnimatorTransitionTest : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(AnimatorTransitionTest, FiresWhenItsStateAndConditionsHold) {
  const TransitionCase& c = GetParam();
  AnimatorController controller;
  controller.parameters = {{"Go", AnimatorParameter::Type::Trigger},
                           {"Held", AnimatorParameter::Type::Bool, true}};
  controller.states = {{"A", "Idle"}, {"B", "Run"}};
  controller.defaultState = "A";
  controller.transitions = {{c.from, "B", c.conditions, {}, 0}};
  World world;
  Animator& animator = world.CreateObject("Model").AddComponent<Animator>(controller);
  animator.SetTrigger("Go");
  world.Step();
  EXPECT_EQ(animator.GetCurrentStateName(), c.stateAfter);
  EXPECT_EQ(animator.GetBool("Go"), c.goAfter);
}

using Mode = AnimatorCondition::Mode;
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorTransitionTest,
    ::testing::Values(
        TransitionCase{"TriggerIsUsedUp", "A", {{"Go", Mode::If}}, "B", false},
        TransitionCase{"BoolStaysAndLeavesTheTrigger", "A", {{"Held", Mode::If}}, "B", true},
        TransitionCase{"BothMustHold", "A", {{"Go", Mode::If}, {"Held", Mode::IfNot}}, "A", true},
        TransitionCase{"UndeclaredReadsOff", "A", {{"Missing", Mode::If}}, "A", true},
        TransitionCase{"UndeclaredOffHolds", "A", {{"Missing", Mode::IfNot}}, "B", true},
        TransitionCase{"FromAnotherStateWaits", "B", {{"Go", Mode::If}}, "A", true},
        TransitionCase{"FromAnUnknownStateWaits", "Nowhere", {{"Go", Mode::If}}, "A", true},
        TransitionCase{
            "FromAnyState", AnimatorController::kAnyState, {{"Go", Mode::If}}, "B", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, UnknownParameterIsIgnored) {
  animator->SetTrigger("NoSuchThing");
  world.Step();
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

// Every state of the characters' graph plays a clip that exists, and every
// parameter the game uses is declared.
TEST(HumanoidAnimatorController, StatesHaveClipsAndParametersExist) {
  const AnimatorController& c = HumanoidAnimatorController();
  for (const auto& state : c.states)
    EXPECT_NE(AnimationLibrary::FindClip(state.clip), nullptr) << state.name;
  for (const char* name : {"Run", "Dunk", "Jump", "Shoot", "Win", "Lose", "Pass", "RightTurn",
                           "LeftTurn", "Block", "Reset", "Jumping", "BonusJump"}) {
    bool found = false;
    for (const auto& p : c.parameters) found |= p.name == name;
    EXPECT_TRUE(found) << name;
  }
}

}  // namespace
}  // namespace rg
