// The same seed and the same pointer input give the same world: every body's pose and velocity
// and the level's counters, bit for bit, after a few hundred frames of a level played through
// the pointer; twice in one process and in a second process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "LevelHost.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "match/GameController.h"
#include "match/LevelSliderController.h"
#include "opponents/EnemiesController.h"

namespace rg {
namespace {

constexpr long kSeed = 20270102;
constexpr int kFrames = 420;
using Swipes = std::vector<std::pair<int, Vec2>>;
// Frames at which the player swipes, and where to: up, a lunge at the runner, up and forward.
const Swipes kSwipes = {{60, {0, 1}}, {170, {-1, 0.2f}}, {300, {0.4f, 1}}};
// Set in the second process: where it writes its hash instead of comparing.
constexpr const char* kHashFileVariable = "RG_WORLD_HASH_FILE";

class WorldHash {
 public:
  void Add(const void* bytes, size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 1099511628211ull;
  }
  void Add(Vec3 v) { Add(&v, sizeof v); }
  void Add(Quat q) { Add(&q, sizeof q); }
  void Add(float f) { Add(&f, sizeof f); }
  void Add(int i) { Add(&i, sizeof i); }
  void Add(bool b) { Add(b ? 1 : 0); }
  uint64_t value() const { return value_; }

 private:
  uint64_t value_ = 14695981039346656037ull;
};

uint64_t HashOf(World& world) {
  WorldHash hash;
  for (const auto& root : world.roots())
    for (RigidBody* body : root->GetComponentsInChildren<RigidBody>(/*includeInactive=*/true)) {
      hash.Add(body->position());
      hash.Add(body->rotation());
      hash.Add(body->velocity());
      hash.Add(body->angularVelocity());
    }
  auto* level = world.FindWithTag(GameController::kTag)->GetComponent<GameController>();
  for (int counter :
       {level->level, level->BlockCount, level->FaulCount, level->heartCount, level->enemyCount})
    hash.Add(counter);
  for (bool flag : {level->isGameStarted, level->isGameOver, level->isLevelCompleted})
    hash.Add(flag);
  hash.Add(LevelSliderController::value);
  auto* squad = world.FindWithTag(EnemiesController::kTag)->GetComponent<EnemiesController>();
  hash.Add(static_cast<int>(squad->allEnemies.size()));
  return hash.value();
}

uint64_t PlayOnce(const Swipes& swipes = kSwipes) {
  LevelHost level({.level = 2, .seed = kSeed});
  level.StartLevel();
  size_t next = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    if (next < swipes.size() && swipes[next].first == frame)
      level.SwipeToward(swipes[next++].second);
    else
      level.Frame();
  }
  return HashOf(level.world());
}

uint64_t PlayInAnotherProcess() {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("rg-world-hash-" + std::to_string(getpid()));
  const std::string command = std::string(kHashFileVariable) + "=" + file.string() + " " +
                              std::filesystem::read_symlink("/proc/self/exe").string() +
                              " --gtest_filter=DeterminismTest.SameInAnotherProcess >/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  uint64_t hash = 0;
  std::ifstream(file) >> hash;
  std::filesystem::remove(file);
  return hash;
}

TEST(DeterminismTest, SameTwiceInOneProcess) {
  const uint64_t first = PlayOnce();
  EXPECT_EQ(PlayOnce(), first);
  // The hash sees what the input changed.
  EXPECT_NE(PlayOnce({}), first);
}

TEST(DeterminismTest, SameInAnotherProcess) {
  if (const char* file = std::getenv(kHashFileVariable)) {
    std::ofstream(file) << PlayOnce();
    return;
  }
  const uint64_t here = PlayOnce();
  EXPECT_EQ(PlayInAnotherProcess(), here);
}

}  // namespace
}  // namespace rg
