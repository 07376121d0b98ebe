/*
 * Checks when coroutines started on a component run, wait, resume and end. Runner and Waiter hold
 * the routine bodies, and their counters show how far each body got. StartRoutine runs a body up
 * to its first wait, after which the world's frames resume it. A routine ends by returning, by
 * StopRoutine, or when its object is deactivated or destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"

namespace rg {
namespace {

class Runner : public Component {
 public:
  std::string_view TypeName() const override { return "Runner"; }
  Routine Scaled(double seconds) {
    co_await WaitSeconds(seconds);
    ++scaledDone;
  }
  Routine Real(double seconds) {
    co_await WaitRealSeconds(seconds);
    ++realDone;
  }
  Routine Frames() {
    for (;;) {
      ++frames;
      co_await NextFrame();
    }
  }
  Routine AtEndOfFrame(std::vector<int>& order) {
    co_await EndOfFrame();
    order.push_back(2);
  }
  Routine StopsItself() {
    // This wait lets StartRoutine return, so the test can store the handle in self before the next
    // line uses it.
    co_await NextFrame();
    ++scaledDone;
    // Stopping does not cut the body off here: it runs on to the next co_await and is not resumed
    // from there.
    StopRoutine(self);
    co_await NextFrame();
    ++scaledDone;  // never reached
  }
  int scaledDone = 0;
  int realDone = 0;
  int frames = 0;
  RoutineHandle self;
};

struct DrawMarker : WorldSystem {
  // Must be set before the first frame runs, since AfterFrame writes through it.
  std::vector<int>* order;
  void AfterFrame() override { order->push_back(1); }
};

TEST(Routine, ScaledWaitsFreezeAtTimeScaleZeroButRealWaitsRun) {
  World world;
  auto& r = world.CreateObject("r").AddComponent<Runner>();
  r.StartRoutine(r.Scaled(0.5));
  r.StartRoutine(r.Real(0.5));
  world.time().timeScale = 0;
  world.Advance(1.0);
  EXPECT_EQ(r.scaledDone, 0);
  EXPECT_EQ(r.realDone, 1);
  world.time().timeScale = 1;
  // The frozen second counted for nothing. Scaled time is now 0.45, short of 0.5, and the next
  // advance brings it to 0.55.
  world.Advance(0.45);
  EXPECT_EQ(r.scaledDone, 0);
  world.Advance(0.1);
  EXPECT_EQ(r.scaledDone, 1);
}

TEST(Routine, RunsAtOnceUntilItsFirstWaitThenOncePerFrame) {
  World world;
  auto& r = world.CreateObject("r").AddComponent<Runner>();
  r.StartRoutine(r.Frames());
  EXPECT_EQ(r.frames, 1);
  world.StepFrames(3);
  EXPECT_EQ(r.frames, 4);
}

TEST(Routine, EndOfFrameWaitResumesAfterDrawing) {
  World world;
  std::vector<int> order;
  DrawMarker marker;
  marker.order = &order;
  world.AddSystem(&marker);
  auto& r = world.CreateObject("r").AddComponent<Runner>();
  r.StartRoutine(r.AtEndOfFrame(order));
  world.Step();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  // The marker is declared after the world and so is destroyed before it. Removing it keeps the
  // world from holding a pointer to a dead system.
  world.RemoveSystem(&marker);
}

TEST(Routine, StopsWithDeactivationAndStoppingEmptyHandlesDoesNothing) {
  World world;
  Object& o = world.CreateObject("r");
  auto& r = o.AddComponent<Runner>();
  RoutineHandle never;
  r.StopRoutine(never);
  RoutineHandle handle = r.StartRoutine(r.Frames());
  world.StepFrames(2);
  o.SetActive(false);
  EXPECT_FALSE(handle.running());
  o.SetActive(true);
  world.StepFrames(2);
  // One run at the start plus two frames make 3. Reactivating the object does not revive the
  // routine, so the last two frames add none.
  EXPECT_EQ(r.frames, 3);
  r.StopRoutine(handle);  // already finished: nothing happens
}

TEST(Routine, CanStopItselfWhileRunning) {
  World world;
  auto& r = world.CreateObject("r").AddComponent<Runner>();
  r.self = r.StartRoutine(r.StopsItself());
  world.StepFrames(3);
  EXPECT_EQ(r.scaledDone, 1);
  EXPECT_EQ(world.routines().count(), 0u);
}

TEST(Routine, DiesWithItsObject) {
  World world;
  Object& o = world.CreateObject("r");
  auto& r = o.AddComponent<Runner>();
  RoutineHandle handle = r.StartRoutine(r.Frames());
  o.Destroy();
  world.Step();
  EXPECT_FALSE(handle.running());
}

}  // namespace
}  // namespace rg

namespace rg {
namespace {

class Waiter : public Component {
 public:
  std::string_view TypeName() const override { return "Waiter"; }
  Routine UntilFlag(const bool* flag) {
    // The pointer is captured, not the value, so the test's later write to its flag is seen when
    // the condition is tested again.
    co_await WaitUntil([flag, this] { return *flag && enabled(); });
    ++done;
  }
  int done = 0;
};

TEST(Routine, WaitUntilHoldsItsConditionUntilItIsMet) {
  World world;
  auto& w = world.CreateObject("w").AddComponent<Waiter>();
  bool flag = false;
  w.StartRoutine(w.UntilFlag(&flag));
  world.StepFrames(3);
  EXPECT_EQ(w.done, 0);
  flag = true;
  world.StepFrames(1);
  EXPECT_EQ(w.done, 1);
}

}  // namespace
}  // namespace rg
