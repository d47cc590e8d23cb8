#pragma once

namespace carom {

// One key of an animation curve: the value at a time, with the slopes arriving and leaving.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

}  // namespace carom
