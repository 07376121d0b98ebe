#pragma once

#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"

namespace rg {

// The clips animator graphs name and the graph an Animator runs when it is given none. The
// game fills it in when it starts.
class AnimationLibrary {
 public:
  // A clip replaces one of the same name (animators already bound to it see the new one).
  static void AddClips(const std::vector<AnimationClip>& clips);
  // None for an unknown name.
  static const AnimationClip* FindClip(std::string_view name);
  static void SetDefaultGraph(AnimatorController graph);
  static const AnimatorController& DefaultGraph();
};

}  // namespace rg
