// The courtside boards in a real level: the board that hides the standing defender is drawn in
// its see-through form, solid again while the camera rises over it with his jump, and
// see-through once more when he is back on his spot.
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelHost.h"
#include "content/GameLayers.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "match/PlayerController.h"
#include "opponents/MakeTransparent.h"

namespace rg {
namespace {

bool SeeThrough(const Object& piece) {
  const auto& looks = piece.GetComponent<MeshRenderer>()->materials();
  return std::all_of(looks.begin(), looks.end(), [](const auto& m) { return m->seeThrough; });
}

bool Listed(const MakeTransparent& view, const Object& piece) {
  return std::any_of(view.AlreadyTransparent.begin(), view.AlreadyTransparent.end(),
                     [&](const Ref<Object>& entry) { return entry.get() == &piece; });
}

TEST(CourtsideBoards, TheBoardHidingTheDefenderIsSeenThroughWhileItHidesHim) {
  LevelHost level;
  level.StartLevel();
  level.Frame();
  auto& view =
      *level.world().FindByName(PlayerController::kMainCameraName)->GetComponent<MakeTransparent>();
  EXPECT_EQ(view.player.get(), &level.defender().object());
  ASSERT_FALSE(view.AlreadyTransparent.empty()) << "no board stands before the defender";
  Object& board = *view.AlreadyTransparent.front();
  EXPECT_EQ(board.layer(), layers::kSeeThrough);
  EXPECT_TRUE(SeeThrough(board));
  const Object& boards = *level.world().FindByName("Courtside Boards");
  for (int i = 0; i < boards.childCount(); ++i) {
    const Object& piece = *boards.child(i);
    EXPECT_EQ(SeeThrough(piece), Listed(view, piece)) << "board piece " << i;
  }

  level.SwipeToward({0, 1});
  ASSERT_TRUE(level.RunUntil([&] { return !Listed(view, board); }, 1.5))
      << "the camera rising with the jump still looks through the board";
  EXPECT_FALSE(SeeThrough(board));
  ASSERT_TRUE(level.RunUntil([&] { return Listed(view, board); }, 5));
  EXPECT_TRUE(SeeThrough(board));
}

}  // namespace
}  // namespace rg
