#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rg {

// The graph an Animator runs: plain data, so that characters can share,
// read and change it.

struct AnimatorParameter {
  enum class Type { Bool, Trigger };
  std::string name;
  Type type = Type::Trigger;
  bool defaultValue = false;
};

struct AnimatorCondition {
  enum class Mode { If, IfNot };  // a trigger counts as a bool that If consumes
  std::string parameter;
  Mode mode = Mode::If;
};

struct AnimatorState {
  std::string name;
  std::string clip;  // a clip name (AnimationLibrary)
  float speed = 1;
};

// From a state (or kAnyState) to another when every condition holds and,
// with an exit time, once the source state has played that fraction of its
// clip. Blending takes `blendSeconds`; the destination becomes the current
// state at once.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  std::optional<float> exitTime;  // normalised time of the source state
  float blendSeconds = 0.1f;
};

struct AnimatorController {
  static constexpr const char* kAnyState = "Any State";
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::string defaultState;
  // Checked in order; the first that holds wins. Any-state transitions first.
  std::vector<AnimatorTransition> transitions;
};

}  // namespace rg
