/*
 * Has components write each hook call to a journal and compares it, order included, with what the
 * world should call in a frame: starts, physics steps, frames, then late frames, with render
 * preparation only on request. Callbacks on some components change others in the middle of a pass.
 * Where starts are not the subject, a test runs a first frame and clears the journal before it
 * looks. The last test stands apart and checks how components are found by class or interface.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace rg {
namespace {

using Journal = std::vector<std::string>;

// A component with no per-frame hooks: the passes leave it after its first visit.
class Quiet : public Component {
 public:
  std::string_view TypeName() const override { return "Quiet"; }
};

// Writes "<label>.<hook>" for the hooks its subclass implements; the others keep their defaults.
class Journaling : public Quiet {
 public:
  Journaling(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

 protected:
  // Held by reference, so the tests declare the journal before the world that owns the components.
  Journal& journal_;
  std::string label_;
};

class FrameOnly : public Journaling {
 public:
  using Journaling::Journaling;
  std::string_view TypeName() const override { return "FrameOnly"; }
  void OnFrame() override {
    journal_.push_back(label_ + ".frame");
    // Runs after the entry is written, so its effects show only in the entries that follow.
    if (onFrame) onFrame();
  }
  std::function<void()> onFrame;
};

// Adds every other hook to what it inherits.
class EveryHook : public FrameOnly {
 public:
  using FrameOnly::FrameOnly;
  std::string_view TypeName() const override { return "EveryHook"; }
  void OnStart() override {
    journal_.push_back(label_ + ".start");
    if (onStart) onStart();
  }
  void OnPhysicsStep() override { journal_.push_back(label_ + ".step"); }
  void OnLateFrame() override { journal_.push_back(label_ + ".late"); }
  void OnBeforeRender() override { journal_.push_back(label_ + ".render"); }
  void OnApplicationPause(bool) override { journal_.push_back(label_ + ".pause"); }
  std::function<void()> onStart;
};

// Has no OnFrame, so being dropped from the frame pass must not cost it its place in the late
// pass.
class LateOnly : public Journaling {
 public:
  using Journaling::Journaling;
  std::string_view TypeName() const override { return "LateOnly"; }
  void OnLateFrame() override { journal_.push_back(label_ + ".late"); }
};

// Its one hook runs outside the frame, so it must stay reachable for PrepareRender however many
// frames go by without a call.
class RenderOnly : public Journaling {
 public:
  using Journaling::Journaling;
  std::string_view TypeName() const override { return "RenderOnly"; }
  void OnBeforeRender() override { journal_.push_back(label_ + ".render"); }
};

// A frame of 1/50 s runs exactly one physics step.
constexpr float kOneStepFrame = 0.02f;

TEST(FramePass, EachPassCallsItsImplementersInCreationOrderFrameAfterFrame) {
  Journal journal;
  World world;
  // Quiet components stand before and between the others, so that dropping them would show if it
  // disturbed the order.
  world.CreateObject("q0").AddComponent<Quiet>();
  world.CreateObject("r").AddComponent<RenderOnly>(journal, "r");
  world.CreateObject("a").AddComponent<FrameOnly>(journal, "a");
  world.CreateObject("b").AddComponent<EveryHook>(journal, "b");
  world.CreateObject("q1").AddComponent<Quiet>();
  world.CreateObject("c").AddComponent<LateOnly>(journal, "c");
  world.CreateObject("d").AddComponent<FrameOnly>(journal, "d");
  world.Step(kOneStepFrame);
  journal.clear();
  // Later frames, once the passes have left the quiet hooks, keep the same calls and order. A
  // frame never prepares the drawing: that runs only when asked for, as often as asked.
  for (int frame = 0; frame < 3; ++frame) {
    world.Step(kOneStepFrame);
    // b appears in the step, frame and late passes because it has all these hooks. Within a pass
    // creation order decides, which gives a, b, d for the frames and b, c for the late ones.
    EXPECT_EQ(journal, (Journal{"b.step", "a.frame", "b.frame", "d.frame", "b.late", "c.late"}))
        << "frame " << frame;
    journal.clear();
    // Prepares the drawing 0, 1 and 2 times in the three rounds, so a count tied to the frames
    // would be caught.
    for (int drawing = 0; drawing < frame; ++drawing) {
      world.PrepareRender();
      EXPECT_EQ(journal, (Journal{"r.render", "b.render"})) << "frame " << frame;
      journal.clear();
    }
  }
  // The pause call reaches components at once, without a step.
  world.NotifyApplicationPause(true);
  EXPECT_EQ(journal, (Journal{"b.pause"}));
}

// What a component does to the others during a pass, and what the rest of that frame and the
// next frame then call, each frame drawn as a window draws it (prepared after the frame).
struct MidFrameCase {
  const char* name;
  // Runs inside the first component's OnFrame. By then the frame's physics step is over, so
  // thisFrame begins with later.step in each case, while the OnFrame of later is still to come.
  std::function<void(World&, Component& later)> act;
  Journal thisFrame;
  Journal nextFrame;
};

class FramePassMidFrame : public ::testing::TestWithParam<MidFrameCase> {};

TEST_P(FramePassMidFrame, ChangesTakeEffectAsTheLifecycleSays) {
  const MidFrameCase& c = GetParam();
  Journal journal;
  World world;
  // The first component acts, the second is acted on, and the third shows that the passes carry on
  // beyond the changed one.
  auto& first = world.CreateObject("first").AddComponent<FrameOnly>(journal, "first");
  auto& later = world.CreateObject("later").AddComponent<EveryHook>(journal, "later");
  world.CreateObject("last").AddComponent<LateOnly>(journal, "last");
  const auto drawnFrame = [&world] {
    world.Step(kOneStepFrame);
    world.PrepareRender();
  };
  drawnFrame();
  journal.clear();
  bool acted = false;
  first.onFrame = [&] {
    // Without the flag the change would be made again in the next frame and blur what nextFrame is
    // meant to show.
    if (!acted) c.act(world, later);
    acted = true;
  };
  drawnFrame();
  EXPECT_EQ(journal, c.thisFrame);
  journal.clear();
  drawnFrame();
  EXPECT_EQ(journal, c.nextFrame);
}

// A disabled or deactivated component has had its step but loses its frame, late and render calls.
// Switching it off and on before the pass reaches it leaves no trace, not even a second start. A
// destroyed one still gets its frame and late calls but no render call, since it is gone by the
// time the drawing is prepared after the frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, FramePassMidFrame,
    ::testing::Values(
        MidFrameCase{"DisabledIsSkippedAtOnce",
                     [](World&, Component& later) { later.SetEnabled(false); },
                     {"later.step", "first.frame", "last.late"},
                     {"first.frame", "last.late"}},
        MidFrameCase{
            "ReenabledKeepsItsPlaceInTheSamePass",
            [](World&, Component& later) {
              later.SetEnabled(false);
              later.SetEnabled(true);
            },
            {"later.step", "first.frame", "later.frame", "later.late", "last.late", "later.render"},
            {"later.step", "first.frame", "later.frame", "later.late", "last.late",
             "later.render"}},
        MidFrameCase{"DestroyedRunsToTheEndOfTheFrame",
                     [](World&, Component& later) { later.object().Destroy(); },
                     {"later.step", "first.frame", "later.frame", "later.late", "last.late"},
                     {"first.frame", "last.late"}},
        MidFrameCase{"DeactivatedObjectIsSkippedAtOnce",
                     [](World&, Component& later) { later.object().SetActive(false); },
                     {"later.step", "first.frame", "last.late"},
                     {"first.frame", "last.late"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FramePass, ComponentEnabledOrCreatedMidFrameStartsNextFrameInCreationOrder) {
  Journal journal;
  World world;
  auto& first = world.CreateObject("first").AddComponent<FrameOnly>(journal, "first");
  auto& dormant = world.CreateObject("dormant").AddComponent<EveryHook>(journal, "dormant");
  // Disabled before the first step, so its start has not run and is still owed when it is enabled.
  dormant.SetEnabled(false);
  world.CreateObject("last").AddComponent<FrameOnly>(journal, "last");
  world.Step(kOneStepFrame);
  journal.clear();
  first.onFrame = [&] {
    // Dormant stays enabled from the first call on, so this also keeps later frames from creating
    // another newcomer.
    if (dormant.enabled()) return;
    dormant.SetEnabled(true);
    world.CreateObject("newcomer").AddComponent<EveryHook>(journal, "newcomer");
  };
  world.Step(kOneStepFrame);
  // Dormant lies between the two and was enabled before the pass got there, yet it has no frame
  // call because it has not started. The start pass of this frame was already over.
  EXPECT_EQ(journal, (Journal{"first.frame", "last.frame"}));
  journal.clear();
  world.Step(kOneStepFrame);
  // Both starts come before any other hook. After that dormant runs between first and last, where
  // it was created, and not at the end, where its late enabling might have put it.
  EXPECT_EQ(journal, (Journal{"dormant.start", "newcomer.start", "dormant.step", "newcomer.step",
                              "first.frame", "dormant.frame", "last.frame", "newcomer.frame",
                              "dormant.late", "newcomer.late"}));
}

TEST(FramePass, ComponentEnabledBetweenFramesStartsInTheNextFrame) {
  Journal journal;
  World world;
  world.CreateObject("first").AddComponent<FrameOnly>(journal, "first");
  world.StepFrames(2);
  auto& late = world.CreateObject("late").AddComponent<EveryHook>(journal, "late");
  // Two frames go by with this component disabled, so enabling it must bring it back into passes
  // that have already skipped it.
  late.SetEnabled(false);
  world.StepFrames(2);
  journal.clear();
  late.SetEnabled(true);
  world.Step(kOneStepFrame);
  EXPECT_EQ(journal,
            (Journal{"late.start", "late.step", "first.frame", "late.frame", "late.late"}));
}

// The start pass goes in creation order: what a start enables further on starts in the same
// pass, what it enables behind it waits for the next frame.
TEST(FramePass, StartEnablingOthersStartsThoseCreatedAfterItInTheSamePass) {
  Journal journal;
  World world;
  auto& before = world.CreateObject("before").AddComponent<EveryHook>(journal, "before");
  auto& starter = world.CreateObject("starter").AddComponent<EveryHook>(journal, "starter");
  auto& after = world.CreateObject("after").AddComponent<EveryHook>(journal, "after");
  before.SetEnabled(false);
  after.SetEnabled(false);
  starter.onStart = [&] {
    before.SetEnabled(true);
    after.SetEnabled(true);
  };
  world.Step(kOneStepFrame);
  // Before is enabled by now but has not started, so it is missing from the step, frame and late
  // passes too, not just from the starts.
  EXPECT_EQ(journal, (Journal{"starter.start", "after.start", "starter.step", "after.step",
                              "starter.frame", "after.frame", "starter.late", "after.late"}));
  journal.clear();
  world.Step(kOneStepFrame);
  // Before leads each pass because it was created first, although it started last. The other two
  // do not start again.
  EXPECT_EQ(journal,
            (Journal{"before.start", "before.step", "starter.step", "after.step", "before.frame",
                     "starter.frame", "after.frame", "before.late", "starter.late", "after.late"}));
}

// An interface beside Component, as UI event handlers are.
class Pressable {
 public:
  virtual ~Pressable() = default;
};

class Base : public Component {
 public:
  std::string_view TypeName() const override { return "Base"; }
};
// The second base usually lies at its own address within the object, so a lookup for Pressable
// must return an adjusted pointer and not the one to the Component. The casts in the test below
// make the same adjustment for the expected values.
class Derived : public Base, public Pressable {
 public:
  std::string_view TypeName() const override { return "Derived"; }
};
class Other : public Component {
 public:
  std::string_view TypeName() const override { return "Other"; }
};

TEST(ComponentLookup, FindsTheFirstComponentOfTheAskedClassOrAClassBelowIt) {
  World world;
  Object& top = world.CreateObject("top");
  Object& onlyBase = world.CreateObject("onlyBase", &top);
  Object& derived = world.CreateObject("derived", &top);
  auto& base = onlyBase.AddComponent<Base>();
  // Added ahead of Derived on the same object, so a lookup for Component must return this one,
  // while a lookup for Base has to pass over it.
  auto& other = derived.AddComponent<Other>();
  auto& below = derived.AddComponent<Derived>();
  // Asked twice: the second answer comes from what the first worked out about each class.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(onlyBase.GetComponent<Base>(), &base);
    // The match goes one way only: a Derived is found as a Base, but a Base is not found as a
    // Derived.
    EXPECT_EQ(onlyBase.GetComponent<Derived>(), nullptr);
    EXPECT_EQ(onlyBase.GetComponent<Pressable>(), nullptr);
    EXPECT_EQ(derived.GetComponent<Base>(), static_cast<Base*>(&below));
    EXPECT_EQ(derived.GetComponent<Derived>(), &below);
    EXPECT_EQ(derived.GetComponent<Pressable>(), static_cast<Pressable*>(&below));
    EXPECT_EQ(derived.GetComponent<Other>(), &other);
    EXPECT_EQ(derived.GetComponent<Component>(), &other);
    // Results follow the order of the children, and the Derived counts as a Base.
    EXPECT_EQ(top.GetComponentsInChildren<Base>(),
              (std::vector<Base*>{&base, static_cast<Base*>(&below)}));
    EXPECT_EQ(top.GetComponentInChildren<Pressable>(), static_cast<Pressable*>(&below));
    EXPECT_EQ(top.GetComponentInChildren<Other>(), &other);
    // The top object has no component of its own, and GetComponent does not look into the children
    // as the calls above do.
    EXPECT_EQ(top.GetComponent<Base>(), nullptr);
  }
}

}  // namespace
}  // namespace rg
