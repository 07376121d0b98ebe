/*
 * Checks how the squad queues its attackers, sends them one at a time, recovers from a foul and
 * ends the level. The attackers are fakes that count plays and resets, so a test steps simulated
 * time and reads those counts just before and just after a delay should run out. Attackers are
 * added first, then a frame runs, then the level is marked as started, and the delays count from
 * there. The tests call RunOtherEnemies, FoulHappened and SecondChance themselves, in the place of
 * a real play.
 */
#include <gtest/gtest.h>

#include "OpponentWorld.h"
#include "engine/core/Log.h"
#include "match/GameController.h"
#include "match/PlayerController.h"
#include "opponents/AttackerKinds.h"
#include "opponents/BallController.h"
#include "opponents/EnemiesController.h"

namespace rg {
namespace {

// One expected queue position. Without the trampoline x is 4.9 - 2 * slot, so slot 3 gives -1.1;
// with it x is -1 - 2 * slot, so slot 2 gives -5.
struct SlotCase {
  int slot;
  bool trampoline;
  float x;
};

TEST(SquadQueue, SlotsRunBackFromTheFrontTwoUnitsApart) {
  const SlotCase cases[] = {
      {0, false, 4.9f},  {1, false, 2.9f},  {2, false, 0.9f}, {3, false, -1.1f}, {4, false, -3.1f},
      {5, false, -5.1f}, {6, false, -7.1f}, {0, true, -1},    {1, true, -3},     {2, true, -5}};
  for (const SlotCase& c : cases) {
    const Vec3 slot = EnemiesController::QueueSlot(c.slot, c.trampoline);
    EXPECT_NEAR(slot.x, c.x, 1e-5f) << "slot " << c.slot << " trampoline " << c.trampoline;
    // Height and depth are the same for both layouts; only x depends on the slot.
    EXPECT_FLOAT_EQ(slot.y, 0.09799993f);
    EXPECT_FLOAT_EQ(slot.z, -0.25f);
  }
}

// A level whose squad starts empty. Tests add attackers before calling StartLevel, so that its
// frame already sees them as children of the squad.
class Squad : public ::testing::Test {
 protected:
  FakeAttacker& Add(AttackerKind kind = AttackerKind::Dunker) {
    FakeAttacker* added = nullptr;
    level.Build([&] {
      // Being a child of the squad's object is what places an attacker in the queue, and creation
      // order is queue order.
      Object& attacker = level.world.CreateObject("Attacker " + std::to_string(attackers.size()),
                                                  &level.squad().object());
      added = &attacker.AddComponent<FakeAttacker>(kind);
    });
    attackers.push_back(added);
    return *added;
  }
  void AddAttackers(int count) {
    for (int i = 0; i < count; ++i) Add();
  }
  // The frame runs while the level is still unstarted, so the initial pause is measured from the
  // flag and not from the first frame.
  void StartLevel() {
    level.Frame();
    level.level().isGameStarted = true;
  }
  // Also counts attackers that have left the queue, so a total of 1 proves that nobody else was
  // sent.
  int TotalPlays() const {
    int plays = 0;
    for (const FakeAttacker* a : attackers) plays += a->plays;
    return plays;
  }

  OpponentWorld level;
  // Not owning, in creation order. It does not shrink with allEnemies, so attackers[0] still names
  // the first attacker after it has committed.
  std::vector<FakeAttacker*> attackers;
};

TEST_F(Squad, LinesChildrenUpAndWritesTheirHomes) {
  AddAttackers(7);
  level.Frame();
  for (int k = 0; k < 7; ++k) {
    const Vec3 slot = EnemiesController::QueueSlot(k, false);
    EXPECT_EQ(attackers[k]->Position, slot);
    EXPECT_EQ(attackers[k]->transform().position(), slot);
  }
  // The shooter's location is the x of slot 0 in the layout without a trampoline.
  EXPECT_FLOAT_EQ(level.squad().ShooterLocation, 4.9f);
  EXPECT_EQ(level.squad().allEnemies.size(), 7u);
}

TEST_F(Squad, WaitsForTheLevelStartThenSendsTheFirstAfterTheInitialPause) {
  AddAttackers(3);
  // Time before the start must not count toward the pause, or the check at 0.7 s would already
  // find a play.
  level.Seconds(3);
  EXPECT_EQ(TotalPlays(), 0);
  StartLevel();
  level.Seconds(0.7);
  EXPECT_EQ(TotalPlays(), 0);
  level.Seconds(0.1);
  EXPECT_EQ(attackers[0]->plays, 1);
  EXPECT_EQ(TotalPlays(), 1);
}

TEST_F(Squad, ACommitMovesTheQueueUpAndSendsTheNextAfterAdvanceAndPause) {
  AddAttackers(3);
  StartLevel();
  level.Seconds(0.8);
  // Commits the front attacker: it leaves allEnemies at once, and the homes shift by +2, from 4.9,
  // 2.9 and 0.9 to 6.9, 4.9 and 2.9. The transforms only arrive there after the walk.
  level.squad().RunOtherEnemies();
  ASSERT_EQ(level.squad().allEnemies.size(), 2u);
  EXPECT_EQ(level.squad().allEnemies.front().get(), &attackers[1]->object());
  EXPECT_NEAR(attackers[0]->Position.x, 6.9f, 1e-5f);  // the committed one moved up too
  EXPECT_NEAR(attackers[1]->Position.x, 4.9f, 1e-5f);
  EXPECT_NEAR(attackers[2]->Position.x, 2.9f, 1e-5f);
  level.Seconds(2.0);  // 1 s advance walk, then most of the 1.5 s pause
  EXPECT_NEAR(attackers[1]->transform().position().x, 4.9f, 1e-4f);
  EXPECT_NEAR(attackers[2]->transform().position().x, 2.9f, 1e-4f);
  EXPECT_EQ(attackers[1]->plays, 0);
  // Walk and pause end 2.5 s after the commit, between the checks at 2.0 s and 2.6 s.
  level.Seconds(0.6);
  EXPECT_EQ(attackers[1]->plays, 1);
  EXPECT_EQ(attackers[2]->plays, 0);
}

TEST(SquadEnd, AnEmptyQueueWinsTheLevelOnlyOutsideTheBossScene) {
  for (bool boss : {false, true}) {
    // A new world for each case, so a level won in the first run cannot leak into the second.
    OpponentWorld run;
    FakeAttacker* only = nullptr;
    run.Build([&] {
      Object& attacker = run.world.CreateObject("Attacker", &run.squad().object());
      only = &attacker.AddComponent<FakeAttacker>();
    });
    run.level().isBoss = boss;
    run.Frame();
    run.level().isGameStarted = true;
    run.Seconds(0.8);
    ASSERT_EQ(only->plays, 1);
    run.squad().RunOtherEnemies();
    run.Seconds(3.9);  // advance 1 s + pause 1.5 s + 1.4 s of the closing 1.5 s
    EXPECT_FALSE(run.level().isLevelCompleted);
    // Now 4.1 s have passed since the commit, against 1 + 1.5 + 1.5 = 4.0 s until the win. The
    // boss scene must still be open at that point.
    run.Seconds(0.2);
    EXPECT_EQ(run.level().isLevelCompleted, !boss) << "boss scene " << boss;
  }
}

// A squad that was empty from the start is not one that ran out: 10 s is far beyond the time a win
// would take, and it only logs a message.
TEST_F(Squad, AnEmptySquadSendsNothingAndNeverFinishes) {
  LogCapture log;
  StartLevel();
  level.Seconds(10);
  EXPECT_FALSE(level.level().isLevelCompleted);
  EXPECT_TRUE(level.squad().allEnemies.empty());
  EXPECT_TRUE(log.Contains("no attackers"));
}

TEST_F(Squad, OneFoulResetsThePlayOnceAndSendsAgainAfterTheInitialPause) {
  AddAttackers(3);
  attackers[2]->canFaul = false;  // already committed: left where it is
  StartLevel();
  level.Seconds(0.8);
  // Puts the level in the state of a fouled play, so the later checks can see that the reset
  // restored both flags.
  level.level().canDraw = false;
  level.level().faulGiven = true;
  level.squad().FoulHappened();
  level.squad().FoulHappened();  // a second attacker in the same incident
  // Movement stops within the call itself, before any time passes, and the repeated call adds
  // nothing. Positions follow about 2 s later, between the checks at 1.9 s and 2.1 s.
  EXPECT_EQ(attackers[0]->movementResets, 1);
  EXPECT_EQ(attackers[1]->movementResets, 1);
  EXPECT_EQ(attackers[2]->movementResets, 0);
  level.Seconds(1.9);
  EXPECT_EQ(attackers[0]->positionResets, 0);
  level.Seconds(0.2);
  EXPECT_EQ(attackers[0]->positionResets, 1);
  EXPECT_EQ(attackers[2]->positionResets, 0);
  EXPECT_TRUE(level.level().canDraw);  // the defender's reset
  EXPECT_FALSE(level.level().faulGiven);
  EXPECT_FALSE(level.squad().faul);
  // The initial pause runs again from the reset at about 2.0 s, so nothing is sent by 2.7 s and
  // the second play has come by 2.8 s.
  level.Seconds(0.6);
  EXPECT_EQ(attackers[0]->plays, 1);
  level.Seconds(0.1);
  EXPECT_EQ(attackers[0]->plays, 2);
}

TEST_F(Squad, AFoulDuringTheAdvanceKeepsTheMovedQueue) {
  AddAttackers(3);
  StartLevel();
  level.Seconds(0.8);
  level.squad().RunOtherEnemies();
  level.Seconds(0.5);
  // Half way through the 1 s walk. The reset must put attacker 1 on its new home at 4.9, not back
  // at 2.9.
  level.squad().FoulHappened();
  level.Seconds(2.1);
  EXPECT_EQ(level.squad().allEnemies.size(), 2u);
  EXPECT_EQ(attackers[1]->transform().position(), attackers[1]->Position);
  EXPECT_NEAR(attackers[1]->Position.x, 4.9f, 1e-5f);
  level.Seconds(0.8);
  // Exactly one play also shows that the interrupted advance sent nobody: its own send was due 2.5
  // s after the commit, which is 2.0 s after the foul.
  EXPECT_EQ(attackers[1]->plays, 1);
}

TEST_F(Squad, AGameOverDuringTheResetLeavesThePlayStopped) {
  AddAttackers(2);
  StartLevel();
  level.Seconds(0.8);
  level.squad().FoulHappened();
  level.Seconds(1);
  // One second into the 2 s wait, so the position reset is still pending and must be dropped. The
  // single play counted below is the one from before the foul.
  level.level().GameOver("Hearth Ended");
  level.Seconds(5);
  EXPECT_EQ(attackers[0]->positionResets, 0);
  EXPECT_EQ(TotalPlays(), 1);
}

TEST_F(Squad, ASecondChanceDuringAResetReplacesIt) {
  AddAttackers(2);
  StartLevel();
  level.Seconds(0.8);
  level.squad().FoulHappened();
  level.Seconds(1);
  level.level().GameOver("Faul");
  // Starts the 2 s wait anew one second after the foul, so positions reset at about 3.0 s: not yet
  // at 2.5 s, done by 3.1 s.
  level.squad().SecondChance();
  EXPECT_FALSE(level.level().isGameOver);
  EXPECT_EQ(level.level().FaulCount, 0);
  level.Seconds(1.5);  // the first reset's step would have come here
  EXPECT_EQ(attackers[0]->positionResets, 0);
  level.Seconds(0.6);
  EXPECT_EQ(attackers[0]->positionResets, 1);
  level.Seconds(1);
  EXPECT_EQ(attackers[0]->plays, 2);  // sent once again, not twice
}

TEST(SquadEnd, ASecondChanceWithBothCountersOffDoesNotRestart) {
  OpponentWorld run(R"({"Activate Foul Counter": false, "Activate Heart Counter": false})");
  FakeAttacker* only = nullptr;
  run.Build([&] {
    only = &run.world.CreateObject("Attacker", &run.squad().object()).AddComponent<FakeAttacker>();
  });
  run.Frame();
  run.level().isGameStarted = true;
  run.Seconds(0.8);
  run.level().GameOver("Faul");
  // With both counters off this must neither stop movement nor send again; the one play is from
  // before the game over.
  run.squad().SecondChance();
  run.Seconds(5);
  EXPECT_EQ(only->movementResets, 0);
  EXPECT_EQ(only->plays, 1);
}

TEST(AttackerKinds, AreHandledInTableOrderWithTheBossOfTheMode) {
  World world;
  Object& attacker = world.CreateObject("Everything");
  // Added in a different order from the one expected below, so the result cannot simply follow
  // component order. The flag picks which boss is listed, and the other is left out.
  auto& bossV1 = attacker.AddComponent<FakeAttacker>(AttackerKind::BossV1);
  auto& dunker = attacker.AddComponent<FakeAttacker>(AttackerKind::Dunker);
  auto& bossV2 = attacker.AddComponent<FakeAttacker>(AttackerKind::BossV2);
  auto& shooter = attacker.AddComponent<FakeAttacker>(AttackerKind::Shooter);
  EXPECT_EQ(AttackerKindsOf(attacker, false), (std::vector<Attacker*>{&shooter, &dunker, &bossV1}));
  EXPECT_EQ(AttackerKindsOf(attacker, true), (std::vector<Attacker*>{&shooter, &dunker, &bossV2}));
}

TEST_F(Squad, AnAttackerWhoseBallIsInFlightIsNotSentUnlessItsBallIsThePass) {
  FakeAttacker& dunker = Add(AttackerKind::Dunker);
  BallController* ball = nullptr;
  level.Build([&] {
    ball = &level.world.CreateObject("Ball").AddComponent<BallController>();
    // Both kinds sit on one object and share one ball, so only the kind can explain why one is
    // sent and the other is not.
    dunker.ball = &ball->object();
    auto& alleyOop = dunker.object().AddComponent<FakeAttacker>(AttackerKind::AlleyOopDunker);
    alleyOop.ball = &ball->object();
  });
  auto* alleyOop =
      dynamic_cast<FakeAttacker*>(FindAttackerKind(dunker.object(), AttackerKind::AlleyOopDunker));
  StartLevel();
  // Set before the first send is due, so the squad meets a ball already in flight when it chooses
  // whom to send.
  ball->isShooting = true;
  level.Seconds(0.8);
  EXPECT_EQ(dunker.plays, 0);
  EXPECT_EQ(alleyOop->plays, 1);
}

}  // namespace
}  // namespace rg

namespace rg {
namespace {

TEST(MissingLevelController, EveryOpponentLogsItAndDoesNothing) {
  // Captures from before the world exists, so messages logged during creation or the first frames
  // are included.
  LogCapture log;
  World world;
  FakeAttacker* attacker = nullptr;
  world.BeginCreation();
  Object& squad = world.CreateObject("Enemies");
  squad.SetTag("Enemies");
  auto& enemies = squad.AddComponent<EnemiesController>();
  attacker = &world.CreateObject("Attacker", &squad).AddComponent<FakeAttacker>();
  auto& ball = world.CreateObject("Ball").AddComponent<BallController>();
  world.EndCreation();
  world.StepFrames(120);
  ball.isShooting = true;
  // Each of these would normally start a timed sequence; the 300 frames after them give a delayed
  // step the chance to show up in the counts.
  enemies.FoulHappened();
  enemies.SecondChance();
  enemies.RunOtherEnemies();
  world.StepFrames(300);
  EXPECT_EQ(attacker->plays, 0);
  EXPECT_EQ(attacker->movementResets, 0);
  EXPECT_TRUE(log.Contains("GameController"));
}

}  // namespace
}  // namespace rg
