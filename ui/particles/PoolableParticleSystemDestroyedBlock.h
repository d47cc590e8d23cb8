#pragma once

#include <vector>

#include "platform/animation/Gradient.h"
#include "platform/render/Rgba.h"
#include "ui/particles/PoolableParticleSystem.h"

namespace carom {

// A block's destruction effect in that block's own colours: the colours of the block at the
// source, less its outline colour, near-white ones and repeats, become a stepped gradient (at
// most eight keys) that both systems draw their particles' colours from.
class PoolableParticleSystemDestroyedBlock : public PoolableParticleSystem {
 public:
  Ref<ParticleSystem> theDebrisSystem;
  Rgba cullColor;
  float cullColorFloat = 0.0f;
  std::vector<GradientColorKey> colorKeys;
  std::vector<GradientAlphaKey> alphaKeys;

  void setSource(Transform& source, float rotation, float zOffset) override;
  // The gradient of the colours, in order; none when no colour is taken.
  void takeColours(const std::vector<Rgba>& blockColors);
};

}  // namespace carom
