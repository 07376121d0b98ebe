#pragma once

#include <vector>

#include "engine/core/Scene.h"

namespace rg {

class Camera;
class Object;
class World;

// The reward panels' stage, far below the arena and the shop's stage, on a layer of its own
// that the level's camera does not draw: the camera tagged "RewardCamera" at the stage's
// origin, looking down its -z axis, and a second one for the sneaker panel, both off until a
// panel switches them on. The models are placed in front of them by the panels.
inline constexpr int kRewardStageLayer = 21;

struct RewardStage {
  Object* root = nullptr;
  Camera* sneakerCamera = nullptr;
};
RewardStage BuildRewardStage(World& world);

// The models the panels reveal, model j standing for item j + 1: each category's collectable
// items on their own, large, and the characters in their own looks (the last one is
// character 0, after character 29).
std::vector<Template> SneakerRewardVisuals();
std::vector<Template> HatRewardVisuals();
std::vector<Template> SleeveRewardVisuals();
std::vector<Template> BagRewardVisuals();
std::vector<Template> CharacterRewardVisuals();

}  // namespace rg
