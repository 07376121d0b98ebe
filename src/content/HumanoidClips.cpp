/*
 * Defines the characters' animation clips as hand-written key tables. MakeClips creates each clip
 * from its name, length in seconds, loop flag and bone keys, and for some clips also pelvis
 * offsets that raise or lower the body. Keys converts the rows from the order they are written in
 * to the order the engine's BoneKey takes. The clip names are the constants the animator
 * controller gives its states, which is how a state finds its clip. The list is built once and
 * then shared.
 */
#include "content/HumanoidClips.h"

namespace rg {
namespace {

using B = HumanoidBone;

// The keys below write each bone's angles (degrees, relative to its parent)
// in the order they apply: {z, x, y}. At rest the player stands facing +z
// with arms hanging. Negative x swings a leg or an arm forward (an arm at
// −180 points up); positive x bends a knee back; negative x bends an elbow
// forward; −z spreads a left limb out, +z a right one; y turns.
struct Key {
  // Seconds from the start of the clip. The tables list each bone's keys in ascending time, though
  // different bones may be interleaved.
  float time;
  HumanoidBone bone;
  Vec3 zxy;
};

std::vector<BoneKey> Keys(std::initializer_list<Key> keys) {
  std::vector<BoneKey> result;
  // The row's z, x and y sit in the vector's x, y and z slots, so this picks them out as a plain
  // (x, y, z). The dunk's raised arm, written {10, -175, 0}, becomes Vec3(-175, 0, 10): 175
  // degrees about x and 10 about z.
  for (const Key& k : keys) result.push_back({k.time, k.bone, Vec3(k.zxy.y, k.zxy.z, k.zxy.x)});
  return result;
}

std::vector<AnimationClip> MakeClips() {
  std::vector<AnimationClip> clips;
  // A looping clip must end on the values it starts with, as the spine does here with 2 degrees at
  // both 0 and 2 seconds, or the pose would jump at each repeat. The limbs have a single key and
  // keep still; only the spine and a pelvis movement of 0.01 suggest breathing. The leg angles of
  // -6, 10 and -4 add up to zero, which keeps the soles level.
  clips.emplace_back(std::string(clips::kIdle), 2.0f, true,
                     Keys({
                         {0.0f, B::Spine, {0, 2, 0}},
                         {1.0f, B::Spine, {0, -1, 0}},
                         {2.0f, B::Spine, {0, 2, 0}},
                         {0.0f, B::LeftUpperArm, {-8, 0, 0}},
                         {0.0f, B::RightUpperArm, {8, 0, 0}},
                         {0.0f, B::LeftLowerArm, {0, -15, 0}},
                         {0.0f, B::RightLowerArm, {0, -15, 0}},
                         {0.0f, B::LeftUpperLeg, {0, -6, 0}},
                         {0.0f, B::RightUpperLeg, {0, -6, 0}},
                         {0.0f, B::LeftLowerLeg, {0, 10, 0}},
                         {0.0f, B::RightLowerLeg, {0, 10, 0}},
                         {0.0f, B::LeftFoot, {0, -4, 0}},
                         {0.0f, B::RightFoot, {0, -4, 0}},
                     }),
                     std::vector<PelvisKey>{
                         {0.0f, {0, -0.01f, 0}}, {1.0f, {0, -0.02f, 0}}, {2.0f, {0, -0.01f, 0}}});
  // Two steps in 0.6 seconds. The thighs are half a cycle apart: the left is forward at 0 and the
  // right at 0.3. Each upper arm swings against the leg on its own side, so the left arm is back
  // at 35 while the left leg is forward at -40. A knee bends most, to 90 or 95 degrees, while its
  // leg is behind or coming forward, which lifts the foot. The pelvis dips twice, once per step.
  clips.emplace_back(
      std::string(clips::kRun), 0.6f, true,
      Keys({
          {0.0f, B::Spine, {0, 12, 0}},          {0.0f, B::LeftUpperLeg, {0, -40, 0}},
          {0.3f, B::LeftUpperLeg, {0, 25, 0}},   {0.6f, B::LeftUpperLeg, {0, -40, 0}},
          {0.0f, B::RightUpperLeg, {0, 25, 0}},  {0.3f, B::RightUpperLeg, {0, -40, 0}},
          {0.6f, B::RightUpperLeg, {0, 25, 0}},  {0.0f, B::LeftLowerLeg, {0, 25, 0}},
          {0.15f, B::LeftLowerLeg, {0, 15, 0}},  {0.45f, B::LeftLowerLeg, {0, 95, 0}},
          {0.6f, B::LeftLowerLeg, {0, 25, 0}},   {0.0f, B::RightLowerLeg, {0, 90, 0}},
          {0.3f, B::RightLowerLeg, {0, 25, 0}},  {0.45f, B::RightLowerLeg, {0, 15, 0}},
          {0.6f, B::RightLowerLeg, {0, 90, 0}},  {0.0f, B::LeftUpperArm, {-5, 35, 0}},
          {0.3f, B::LeftUpperArm, {-5, -40, 0}}, {0.6f, B::LeftUpperArm, {-5, 35, 0}},
          {0.0f, B::RightUpperArm, {5, -40, 0}}, {0.3f, B::RightUpperArm, {5, 35, 0}},
          {0.6f, B::RightUpperArm, {5, -40, 0}}, {0.0f, B::LeftLowerArm, {0, -85, 0}},
          {0.0f, B::RightLowerArm, {0, -85, 0}},
      }),
      std::vector<PelvisKey>{{0.0f, {0, 0, 0}},
                             {0.15f, {0, -0.05f, 0}},
                             {0.3f, {0, 0, 0}},
                             {0.45f, {0, -0.05f, 0}},
                             {0.6f, {0, 0, 0}}});
  // Starts in a crouch with thighs at -55, knees at 75 and arms swung back, stretches out by 0.3
  // seconds with the arms overhead, and bends the knees again by 0.9. Arms and spine have no key
  // after 0.3, so nothing in this table brings them down; the blend to the next state has to.
  const std::vector<BoneKey> jumping = Keys({
      {0.0f, B::LeftUpperLeg, {0, -55, 0}},
      {0.3f, B::LeftUpperLeg, {0, -5, 0}},
      {0.9f, B::LeftUpperLeg, {0, -30, 0}},
      {0.0f, B::RightUpperLeg, {0, -55, 0}},
      {0.3f, B::RightUpperLeg, {0, -5, 0}},
      {0.9f, B::RightUpperLeg, {0, -30, 0}},
      {0.0f, B::LeftLowerLeg, {0, 75, 0}},
      {0.3f, B::LeftLowerLeg, {0, 5, 0}},
      {0.9f, B::LeftLowerLeg, {0, 50, 0}},
      {0.0f, B::RightLowerLeg, {0, 75, 0}},
      {0.3f, B::RightLowerLeg, {0, 5, 0}},
      {0.9f, B::RightLowerLeg, {0, 50, 0}},
      {0.0f, B::LeftUpperArm, {0, 30, 0}},
      {0.3f, B::LeftUpperArm, {-15, -165, 0}},
      {0.0f, B::RightUpperArm, {0, 30, 0}},
      {0.3f, B::RightUpperArm, {15, -165, 0}},
      {0.0f, B::Spine, {0, 20, 0}},
      {0.3f, B::Spine, {0, -5, 0}},
  });
  // The pelvis starts 0.2 low because bent legs are shorter: without the offset the feet would
  // leave the ground in the crouch. It is back at 0 at 0.3, the moment the legs are stretched, so
  // the two timings should change together.
  clips.emplace_back(std::string(clips::kJumping), 0.9f, false, jumping,
                     std::vector<PelvisKey>{{0.0f, {0, -0.2f, 0}}, {0.3f, {0, 0, 0}}});
  // Uses the leg and pelvis keys of the jumping clip up to 0.3 seconds, then adds a tuck at 0.6
  // with thighs at -95 and knees at 120, and opens the legs again by 1.2. The arms spread 30
  // degrees to each side instead of 15.
  clips.emplace_back(
      std::string(clips::kBonusJump), 1.2f, false,
      Keys({
          {0.0f, B::LeftUpperLeg, {0, -55, 0}},  {0.3f, B::LeftUpperLeg, {0, -5, 0}},
          {0.6f, B::LeftUpperLeg, {0, -95, 0}},  {1.2f, B::LeftUpperLeg, {0, -30, 0}},
          {0.0f, B::RightUpperLeg, {0, -55, 0}}, {0.3f, B::RightUpperLeg, {0, -5, 0}},
          {0.6f, B::RightUpperLeg, {0, -95, 0}}, {1.2f, B::RightUpperLeg, {0, -30, 0}},
          {0.0f, B::LeftLowerLeg, {0, 75, 0}},   {0.3f, B::LeftLowerLeg, {0, 5, 0}},
          {0.6f, B::LeftLowerLeg, {0, 120, 0}},  {1.2f, B::LeftLowerLeg, {0, 50, 0}},
          {0.0f, B::RightLowerLeg, {0, 75, 0}},  {0.3f, B::RightLowerLeg, {0, 5, 0}},
          {0.6f, B::RightLowerLeg, {0, 120, 0}}, {1.2f, B::RightLowerLeg, {0, 50, 0}},
          {0.0f, B::LeftUpperArm, {0, 30, 0}},   {0.3f, B::LeftUpperArm, {-30, -170, 0}},
          {0.0f, B::RightUpperArm, {0, 30, 0}},  {0.3f, B::RightUpperArm, {30, -170, 0}},
          {0.0f, B::Spine, {0, 20, 0}},          {0.6f, B::Spine, {0, 25, 0}},
          {1.2f, B::Spine, {0, 5, 0}},
      }),
      std::vector<PelvisKey>{{0.0f, {0, -0.2f, 0}}, {0.3f, {0, 0, 0}}});
  // A one-handed dunk: the right arm goes up by 0.4 seconds, stays overhead until 1.45 and swings
  // down to -70 at the end, while the left arm rises only to -60. The legs push off unevenly, the
  // left thigh bending more than the right. There are no pelvis keys, so the clip itself adds no
  // height. The controller may leave this state as soon as the Dunk bool goes off, so the
  // downswing is not certain to play.
  clips.emplace_back(std::string(clips::kDunk), 1.7f, false,
                     Keys({
                         {0.0f, B::LeftUpperLeg, {0, -50, 0}},
                         {0.2f, B::LeftUpperLeg, {0, 0, 0}},
                         {1.0f, B::LeftUpperLeg, {0, -35, 0}},
                         {0.0f, B::RightUpperLeg, {0, -20, 0}},
                         {0.2f, B::RightUpperLeg, {0, 10, 0}},
                         {1.0f, B::RightUpperLeg, {0, -10, 0}},
                         {0.0f, B::LeftLowerLeg, {0, 70, 0}},
                         {0.2f, B::LeftLowerLeg, {0, 10, 0}},
                         {1.0f, B::LeftLowerLeg, {0, 80, 0}},
                         {0.0f, B::RightLowerLeg, {0, 40, 0}},
                         {0.2f, B::RightLowerLeg, {0, 5, 0}},
                         {1.0f, B::RightLowerLeg, {0, 60, 0}},
                         {0.0f, B::RightUpperArm, {0, 20, 0}},
                         {0.4f, B::RightUpperArm, {10, -175, 0}},
                         {1.45f, B::RightUpperArm, {10, -170, 0}},
                         {1.7f, B::RightUpperArm, {10, -70, 0}},
                         {0.0f, B::RightLowerArm, {0, -60, 0}},
                         {0.4f, B::RightLowerArm, {0, -10, 0}},
                         {0.0f, B::LeftUpperArm, {0, 20, 0}},
                         {0.4f, B::LeftUpperArm, {-20, -60, 0}},
                         {0.0f, B::Spine, {0, 15, 0}},
                         {0.4f, B::Spine, {0, -10, 0}},
                         {1.7f, B::Spine, {0, 15, 0}},
                     }));
  // The arms start half raised at -120, so they are up after only 0.2 seconds. The keys at 1.0
  // repeat those at 0.2, and that is what holds the block: without them the arms would start
  // sinking towards the 1.2 key straight away. The head's -15 tilts it back to look up.
  clips.emplace_back(std::string(clips::kBlocking), 1.2f, false,
                     Keys({
                         {0.0f, B::LeftUpperArm, {-20, -120, 0}},
                         {0.2f, B::LeftUpperArm, {-25, -170, 0}},
                         {1.0f, B::LeftUpperArm, {-25, -170, 0}},
                         {1.2f, B::LeftUpperArm, {-10, -90, 0}},
                         {0.0f, B::RightUpperArm, {20, -120, 0}},
                         {0.2f, B::RightUpperArm, {25, -175, 0}},
                         {1.0f, B::RightUpperArm, {25, -175, 0}},
                         {1.2f, B::RightUpperArm, {10, -90, 0}},
                         {0.0f, B::LeftLowerArm, {0, -30, 0}},
                         {0.2f, B::LeftLowerArm, {0, -5, 0}},
                         {0.0f, B::RightLowerArm, {0, -30, 0}},
                         {0.2f, B::RightLowerArm, {0, -5, 0}},
                         {0.0f, B::Spine, {0, -5, 0}},
                         {0.0f, B::Head, {0, -15, 0}},
                     }));
  // Loops because the Win state has no exit of its own. The raised arms wave between 20 and 40
  // degrees outwards while the knees bounce between 30 and 5. The pelvis moves in step with the
  // legs, lowest at -0.08 when the knees are most bent and highest at 0.02 when they are nearly
  // straight, so that the feet stay near the floor.
  clips.emplace_back(std::string(clips::kWin), 1.0f, true,
                     Keys({
                         {0.0f, B::LeftUpperArm, {-20, -160, 0}},
                         {0.5f, B::LeftUpperArm, {-40, -160, 0}},
                         {1.0f, B::LeftUpperArm, {-20, -160, 0}},
                         {0.0f, B::RightUpperArm, {20, -160, 0}},
                         {0.5f, B::RightUpperArm, {40, -160, 0}},
                         {1.0f, B::RightUpperArm, {20, -160, 0}},
                         {0.0f, B::LeftLowerLeg, {0, 30, 0}},
                         {0.5f, B::LeftLowerLeg, {0, 5, 0}},
                         {1.0f, B::LeftLowerLeg, {0, 30, 0}},
                         {0.0f, B::RightLowerLeg, {0, 30, 0}},
                         {0.5f, B::RightLowerLeg, {0, 5, 0}},
                         {1.0f, B::RightLowerLeg, {0, 30, 0}},
                         {0.0f, B::LeftUpperLeg, {0, -15, 0}},
                         {0.5f, B::LeftUpperLeg, {0, 0, 0}},
                         {1.0f, B::LeftUpperLeg, {0, -15, 0}},
                         {0.0f, B::RightUpperLeg, {0, -15, 0}},
                         {0.5f, B::RightUpperLeg, {0, 0, 0}},
                         {1.0f, B::RightUpperLeg, {0, -15, 0}},
                     }),
                     std::vector<PelvisKey>{
                         {0.0f, {0, -0.08f, 0}}, {0.5f, {0, 0.02f, 0}}, {1.0f, {0, -0.08f, 0}}});
  // Head, spine and upper body sink forward by 35, 15 and 10 degrees within 0.8 seconds, and the
  // pelvis drops slightly to go with the bent knees. No key comes later, so the last 1.2 seconds
  // add no movement. The clip does not loop, since a repeat would snap the character upright and
  // make it droop again.
  clips.emplace_back(std::string(clips::kLose), 2.0f, false,
                     Keys({
                         {0.0f, B::Head, {0, 0, 0}},
                         {0.8f, B::Head, {0, 35, 0}},
                         {0.0f, B::Spine, {0, 0, 0}},
                         {0.8f, B::Spine, {0, 15, 0}},
                         {0.0f, B::UpperBody, {0, 0, 0}},
                         {0.8f, B::UpperBody, {0, 10, 0}},
                         {0.8f, B::LeftLowerLeg, {0, 15, 0}},
                         {0.8f, B::RightLowerLeg, {0, 15, 0}},
                         {0.8f, B::LeftUpperLeg, {0, -8, 0}},
                         {0.8f, B::RightUpperLeg, {0, -8, 0}},
                     }),
                     std::vector<PelvisKey>{{0.0f, {0, 0, 0}}, {0.8f, {0, -0.04f, 0}}});
  // The legs load and release the shot: the knees bend to 60 at 0.35 seconds with the pelvis 0.12
  // down, and are straight at 0.75 with it 0.02 up. The right arm shoots. Its elbow stays bent
  // past 100 degrees until 0.6, then opens to 5 by 0.8 as the upper arm reaches -165, which makes
  // the flick. The left hand only guides, its elbow staying at 90.
  clips.emplace_back(
      std::string(clips::kShoot), 1.1f, false,
      Keys({
          {0.0f, B::LeftLowerLeg, {0, 10, 0}},     {0.35f, B::LeftLowerLeg, {0, 60, 0}},
          {0.75f, B::LeftLowerLeg, {0, 0, 0}},     {0.0f, B::RightLowerLeg, {0, 10, 0}},
          {0.35f, B::RightLowerLeg, {0, 60, 0}},   {0.75f, B::RightLowerLeg, {0, 0, 0}},
          {0.0f, B::LeftUpperLeg, {0, -5, 0}},     {0.35f, B::LeftUpperLeg, {0, -40, 0}},
          {0.75f, B::LeftUpperLeg, {0, 0, 0}},     {0.0f, B::RightUpperLeg, {0, -5, 0}},
          {0.35f, B::RightUpperLeg, {0, -40, 0}},  {0.75f, B::RightUpperLeg, {0, 0, 0}},
          {0.0f, B::RightUpperArm, {0, -60, 0}},   {0.35f, B::RightUpperArm, {0, -120, 0}},
          {0.8f, B::RightUpperArm, {0, -165, 0}},  {0.0f, B::RightLowerArm, {0, -100, 0}},
          {0.6f, B::RightLowerArm, {0, -110, 0}},  {0.8f, B::RightLowerArm, {0, -5, 0}},
          {0.0f, B::LeftUpperArm, {0, -60, 0}},    {0.35f, B::LeftUpperArm, {-10, -120, 0}},
          {0.8f, B::LeftUpperArm, {-20, -130, 0}}, {0.0f, B::LeftLowerArm, {0, -90, 0}},
      }),
      std::vector<PelvisKey>{
          {0.0f, {0, 0, 0}}, {0.35f, {0, -0.12f, 0}}, {0.75f, {0, 0.02f, 0}}, {1.1f, {0, 0, 0}}});
  // A two-handed chest pass: in the first 0.25 seconds the elbows open from 100 degrees to 5 while
  // the upper arms lift from -40 to -80 and the spine leans in. The other 0.55 seconds lower the
  // arms. Both sides use the same angles, with only the sign of z mirrored.
  clips.emplace_back(std::string(clips::kPass), 0.8f, false,
                     Keys({
                         {0.0f, B::LeftUpperArm, {0, -40, 0}},
                         {0.25f, B::LeftUpperArm, {-10, -80, 0}},
                         {0.8f, B::LeftUpperArm, {0, -10, 0}},
                         {0.0f, B::RightUpperArm, {0, -40, 0}},
                         {0.25f, B::RightUpperArm, {10, -80, 0}},
                         {0.8f, B::RightUpperArm, {0, -10, 0}},
                         {0.0f, B::LeftLowerArm, {0, -100, 0}},
                         {0.25f, B::LeftLowerArm, {0, -5, 0}},
                         {0.8f, B::LeftLowerArm, {0, -20, 0}},
                         {0.0f, B::RightLowerArm, {0, -100, 0}},
                         {0.25f, B::RightLowerArm, {0, -5, 0}},
                         {0.8f, B::RightLowerArm, {0, -20, 0}},
                         {0.0f, B::Spine, {0, 5, 0}},
                         {0.25f, B::Spine, {0, 15, 0}},
                         {0.8f, B::Spine, {0, 0, 0}},
                     }));
  // One table serves both turns: side is 1 for the right and -1 for the left, which flips the yaw
  // to 35 or -35 degrees and picks the leg that steps.
  for (int side : {1, -1}) {
    const float yaw = 35.0f * static_cast<float>(side);
    // The head reaches its full yaw at 0.15 seconds, the upper body at 0.2 and the pelvis at 0.25
    // with half the angle, 17.5 degrees, so the head leads the turn. Every bone is back at 0 at
    // the end: the clip shows the movement but leaves the character with no lasting change of
    // direction.
    clips.emplace_back(std::string(side > 0 ? clips::kTurnRight : clips::kTurnLeft), 0.5f, false,
                       Keys({
                           {0.0f, B::Pelvis, {0, 0, 0}},
                           {0.25f, B::Pelvis, {0, 0, yaw * 0.5f}},
                           {0.5f, B::Pelvis, {0, 0, 0}},
                           {0.0f, B::UpperBody, {0, 0, 0}},
                           {0.2f, B::UpperBody, {0, 0, yaw}},
                           {0.5f, B::UpperBody, {0, 0, 0}},
                           {0.0f, B::Head, {0, 0, 0}},
                           {0.15f, B::Head, {0, 0, yaw}},
                           {0.5f, B::Head, {0, 0, 0}},
                           {0.0f, side > 0 ? B::RightUpperLeg : B::LeftUpperLeg, {0, 0, 0}},
                           {0.25f, side > 0 ? B::RightUpperLeg : B::LeftUpperLeg, {0, -25, 0}},
                           {0.5f, side > 0 ? B::RightUpperLeg : B::LeftUpperLeg, {0, 0, 0}},
                       }));
  }
  return clips;
}

}  // namespace

// The list is built on the first call, never changes and lasts until the program ends, so callers
// may keep references to its clips.
const std::vector<AnimationClip>& HumanoidClips() {
  static const std::vector<AnimationClip> clips = MakeClips();
  return clips;
}

}  // namespace rg
