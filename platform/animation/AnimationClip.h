#pragma once

#include <any>
#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"

namespace carom {

// A call made when a clip's time passes `time`: the named message, with one argument, to the
// animated object's components.
struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
  std::any argument;
};

// One animated property: the object at `path` below the animated one ("" for itself, "a/b" for a
// grandchild) and the property's name (see AnimatedProperty for the names known).
struct AnimationCurveBinding {
  std::string path;
  std::string property;
  AnimationCurve curve;
};

// Keyframed properties of an object tree over `length` seconds, with events at set times.
struct AnimationClip {
  std::string name;
  float length = 1.0f;
  bool loop = false;
  std::vector<AnimationCurveBinding> curves;
  std::vector<AnimationEvent> events;
};

}  // namespace carom
