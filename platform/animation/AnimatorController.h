#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace carom {

struct AnimatorParameter {
  enum class Type { Float, Int, Bool, Trigger };
  std::string name;
  Type type = Type::Float;
  float defaultValue = 0.0f;
};

struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  Mode mode = Mode::If;
  std::string parameter;
  float threshold = 0.0f;
};

// A move to another state when every condition holds (and, with an exit time, once the state's
// normalised time reaches it), cross-fading over `duration` seconds.
struct AnimatorTransition {
  std::string destination;
  float duration = 0.1f;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  std::vector<AnimatorCondition> conditions;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1.0f;
  std::vector<AnimatorTransition> transitions;
};

// A layer of states. Layers above the first override the ones below by their weight.
struct AnimatorLayer {
  std::string name;
  float defaultWeight = 1.0f;
  // The state entered at start; the first state when empty.
  std::string defaultState;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;
};

// The data an Animator runs: parameters and layers of states.
struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;
};

}  // namespace carom
