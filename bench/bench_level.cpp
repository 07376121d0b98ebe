// Normal levels (and then levels of every other kind) played by the autoplay player, headless at
// the fixed frame time, with every system of a run (physics, UI, audio, services): game seconds
// simulated per wall second, the median and 99th-percentile cost of a frame (also over the first
// and the last seconds of each level: downed attackers freeze once at rest, so the end costs about
// what the start does), the cost of opening the level scene, and the process's peak memory.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "LevelRun.h"
#include "content/GameContent.h"

namespace {

using namespace rg;
using bench::Run;
using Clock = std::chrono::steady_clock;

// Normal levels of different dressings and squads of dunkers and shooters (the level number seeds
// the squad).
constexpr int kLevels[] = {1, 6, 11, 16, 21, 26, 31, 36};
constexpr double kLevelTimeout = 90;  // game seconds; a level takes 20 to 40
constexpr double kGoal = 200;         // game seconds per wall second
constexpr double kEdgeSeconds = 5;    // the start and the end of a level, compared

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  const auto index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1));
  return values[index];
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;  // kilobytes on Linux
}

struct LevelResult {
  bool won = false;
  double gameSeconds = 0;
};

struct Costs {
  std::vector<double> frameMs, firstMs, lastMs, openMs;
};

LevelResult PlayLevel(Run& run, int level, Costs& costs, int scene = kNormalScene) {
  World& world = run.world;
  const auto openStart = Clock::now();
  bench::OpenLevel(run, level, scene);
  costs.openMs.push_back(Milliseconds(Clock::now() - openStart));
  const GameController* controller = bench::StartLevel(world);
  if (!controller) return {};
  const double start = world.time().time;
  std::vector<std::pair<double, double>> frames;  // (game time into the level, cost)
  while (!controller->isLevelCompleted && !controller->isGameOver &&
         world.time().time - start < kLevelTimeout) {
    const auto frameStart = Clock::now();
    world.Step();
    frames.emplace_back(world.time().time - start, Milliseconds(Clock::now() - frameStart));
  }
  const double length = world.time().time - start;
  for (auto [at, ms] : frames) {
    costs.frameMs.push_back(ms);
    if (at <= kEdgeSeconds) costs.firstMs.push_back(ms);
    if (at >= length - kEdgeSeconds) costs.lastMs.push_back(ms);
  }
  return {controller->isLevelCompleted, length};
}

// The other level kinds played by autoplay the same way, each with its own tuning values: the
// alley-oop and the trampoline levels, the ball machine and the boss in both forms.
struct OtherKind {
  const char* name;
  int scene;
  const char* config;
};
constexpr OtherKind kOtherKinds[] = {
    {"alley-oop", kAlleyOopScene,
     R"({"Show Tutorial": false, "Level Order": "AlleyOop,AlleyOop,AlleyOop,AlleyOop,AlleyOop"})"},
    {"trampoline", kTrambolineScene,
     R"({"Show Tutorial": false, "Level Order": "Tramboline,Tramboline,Tramboline,Tramboline,Tramboline"})"},
    {"ball machine", kBallMachineScene,
     R"({"Show Tutorial": false, "Level Order": "BallMachine,BallMachine,BallMachine,BallMachine,BallMachine"})"},
    {"single boss", kBossScene,
     R"({"Show Tutorial": false, "Level Order": "Boss,Boss,Boss,Boss,Boss", "Use Single Boss": true})"},
    {"boss with health", kBossScene,
     R"({"Show Tutorial": false, "Level Order": "Boss,Boss,Boss,Boss,Boss", "Use Single Boss": false})"},
};
constexpr int kOtherKindLevels[] = {5, 10, 15, 20};

void PlayOtherKinds(Run& run) {
  for (const OtherKind& kind : kOtherKinds) {
    RemoteVariables::Reset();
    RemoteVariables::Install(*RemoteConfig::Parse(kind.config));
    Costs costs;
    int won = 0;
    double gameSeconds = 0;
    for (int level : kOtherKindLevels) {
      const LevelResult result = PlayLevel(run, level, costs, kind.scene);
      won += result.won;
      gameSeconds += result.gameSeconds;
    }
    double playSeconds = 0;
    for (double ms : costs.frameMs) playSeconds += ms / 1000;
    const double speed = gameSeconds / playSeconds;
    std::printf("%-16s %d levels (won %d): %.0f game seconds per wall second (goal >= %.0f: %s)\n",
                kind.name, static_cast<int>(std::size(kOtherKindLevels)), won, speed, kGoal,
                speed >= kGoal ? "met" : "NOT MET");
  }
}

}  // namespace

int main() {
  RegisterGameContent();
  Run run;
  Costs costs;
  int won = 0;
  double gameSeconds = 0;
  const auto start = Clock::now();
  for (int level : kLevels) {
    const LevelResult result = PlayLevel(run, level, costs);
    won += result.won;
    gameSeconds += result.gameSeconds;
  }
  const double wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  const double playSeconds = [&] {
    double sum = 0;
    for (double ms : costs.frameMs) sum += ms;
    return sum / 1000;
  }();
  const double speed = gameSeconds / playSeconds;

  std::printf("levels played by autoplay         %d (won %d)\n",
              static_cast<int>(std::size(kLevels)), won);
  std::printf("game seconds played               %.1f in %d frames\n", gameSeconds,
              static_cast<int>(costs.frameMs.size()));
  std::printf("game seconds per wall second      %.0f (goal >= %.0f: %s)\n", speed, kGoal,
              speed >= kGoal ? "met" : "NOT MET");
  std::printf("  with the scene openings         %.0f\n", gameSeconds / wallSeconds);
  std::printf("frame cost median                 %.3f ms\n", Percentile(costs.frameMs, 0.5));
  std::printf("frame cost p99                    %.3f ms\n", Percentile(costs.frameMs, 0.99));
  std::printf("  median, first %.0f s of a level    %.3f ms\n", kEdgeSeconds,
              Percentile(costs.firstMs, 0.5));
  std::printf("  median, last %.0f s of a level     %.3f ms\n", kEdgeSeconds,
              Percentile(costs.lastMs, 0.5));
  std::printf("level scene opening median        %.1f ms\n", Percentile(costs.openMs, 0.5));
  std::printf("peak memory (max RSS)             %.1f MB\n", PeakMegabytes());
  PlayOtherKinds(run);
  return 0;
}
