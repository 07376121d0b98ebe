#include <gtest/gtest.h>

#include "content/GameContent.h"

namespace {

// The game's registries filled before any test runs, as the game host fills them.
class GameContentEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { rg::RegisterGameContent(); }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GameContentEnvironment);

}  // namespace
