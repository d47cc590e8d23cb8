#pragma once

#include <vector>

#include "platform/render/Rgba.h"

namespace carom {

struct GradientColorKey {
  Rgba color;  // alpha ignored
  float time = 0.0f;
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
};

enum class GradientMode { Blend, Fixed };

// Colour over time from 0 to 1 as separate colour and alpha keys (up to eight of each). Blend
// interpolates between neighbouring keys; Fixed takes the first key at or after the time. Outside
// the keys the end keys hold; with no keys the gradient is white.
class Gradient {
 public:
  static constexpr std::size_t kMaxKeys = 8;

  Gradient() = default;
  // Keys beyond eight are dropped (logged); keys are sorted by time.
  Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
           GradientMode mode = GradientMode::Blend);

  Rgba evaluate(float time) const;
  const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
  GradientMode mode() const { return mode_; }

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
  GradientMode mode_ = GradientMode::Blend;
};

}  // namespace carom
