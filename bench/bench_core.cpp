// Cost of one frame of the engine core with 10,000 running routines and
// 10,000 running tweens: the per-frame overhead every scene pays for its
// timed behaviour.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/World.h"

namespace {

constexpr int kCount = 10000;
constexpr int kFrames = 600;

class Spinner : public rg::Component {
 public:
  std::string_view TypeName() const override { return "Spinner"; }
  rg::Routine Spin() {
    for (;;) {
      ++turns;
      co_await rg::NextFrame();
    }
  }
  // Waits a quarter second between resumptions, so while frames are shorter than that, these
  // routines mostly stay parked and the core pays for tracking them, not for resuming them.
  rg::Routine Pause() {
    for (;;) co_await rg::WaitSeconds(0.25);
  }
  // Shared by every Spin routine, since all of them run on one component; main reads it at the
  // end.
  long turns = 0;
};

struct Figures {
  double median = 0, p99 = 0;
};

Figures Measure(rg::World& world) {
  std::vector<double> micros;
  for (int i = 0; i < kFrames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    world.Step();
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(micros.begin(), micros.end());
  // Of 600 sorted samples, the median is index 300 and p99 is index 600 * 99 / 100 = 594, which
  // leaves five slower frames above it.
  return {micros[micros.size() / 2], micros[micros.size() * 99 / 100]};
}

}  // namespace

int main() {
  rg::World routines;
  auto& spinner = routines.CreateObject("spinner").AddComponent<Spinner>();
  // Even i spins and odd i pauses, which gives 5000 routines of each kind, all on the same
  // component.
  for (int i = 0; i < kCount; ++i)
    spinner.StartRoutine(i % 2 == 0 ? spinner.Spin() : spinner.Pause());
  const Figures routineFrame = Measure(routines);

  rg::World tweens;
  for (int i = 0; i < kCount; ++i) {
    rg::Object& o = tweens.CreateObject("t");
    // Long enough to run through the whole measurement.
    rg::tween::Move(o, {1, 2, 3}, 1000.0f);
  }
  const Figures tweenFrame = Measure(tweens);

  std::printf("core frame with %d routines: median %.1f us, p99 %.1f us\n", kCount,
              routineFrame.median, routineFrame.p99);
  std::printf("core frame with %d tweens:   median %.1f us, p99 %.1f us\n", kCount,
              tweenFrame.median, tweenFrame.p99);
  // A zero count means that no spinning routine ever ran, so the figures would describe an idle
  // world; the exit status reports that as a failure.
  return spinner.turns > 0 ? 0 : 1;
}
