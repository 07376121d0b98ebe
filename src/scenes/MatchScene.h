#pragma once

#include <vector>

#include "scenes/CameraRig.h"

namespace rg {

class GameController;
class Object;
class World;

struct MatchSceneOptions {
  bool isBoss = false;       // the boss scene (no collectable)
  bool isRecording = false;  // a pointer image follows the finger, for promotional footage
  CameraFraming framing = kCourtFraming;
};

// The match core's part of a level scene: the court (the ground), the five arena dressings,
// the level controller "Game Controller" with its nine sounds, floating block text, confetti
// and collectable pick-ups, one defender body per selectable character, the courtside boards and
// the camera rig, whose main camera shows the boards see-through where they hide the defender.
//
// Build it inside the scene's creation (the scene build runs in one creation batch), and before
// the batch ends give the controller what the other parts own: `enemies` (the squad) and the
// attacker templates (`enemyTypes`, `passerTypes`, `singleBosses`, `ballStand`). The controller
// decides the level when the batch ends.
struct MatchScene {
  GameController* controller = nullptr;
  Object* court = nullptr;
  Object* environments = nullptr;
  std::vector<Object*> defenders;
  CameraRig camera;
};

MatchScene BuildMatchScene(World& world, const MatchSceneOptions& options = {});

}  // namespace rg
