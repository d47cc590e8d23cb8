#pragma once

namespace carom {

// The payload of "ShakeShake": how hard and how long (seconds) the gameplay camera shakes.
struct ShakeParams {
  float strength = 0.0f;
  float duration = 0.0f;
};

}  // namespace carom
