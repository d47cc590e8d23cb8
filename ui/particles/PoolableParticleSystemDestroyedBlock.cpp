/*
 * Turns the colours found at the source into one gradient shared by both systems each time the
 * copy is placed, then leaves the placing to the base class.
 */
#include "ui/particles/PoolableParticleSystemDestroyedBlock.h"

#include <cmath>

#include "platform/particles/ParticleSystem.h"
#include "ui/particles/ParticleSourceColours.h"

namespace carom {
namespace {

// Reduces a colour to a whole number from its channel sum, so different hues can match; (0.5, 0.5,
// 0.5) gives floor(499.95) = 499.
float colourCheck(Rgba colour) { return std::floor((colour.r + colour.g + colour.b) * 0.3333f * 1000.0f); }

bool sameColour(Rgba a, Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

void PoolableParticleSystemDestroyedBlock::setSource(Transform& source, float rotation, float zOffset) {
  takeColours(ParticleSourceColours::current().coloursAt(source));
  PoolableParticleSystem::setSource(source, rotation, zOffset);
}

void PoolableParticleSystemDestroyedBlock::takeColours(const std::vector<Rgba>& blockColors) {
  cullColorFloat = colourCheck(cullColor);
  colorKeys.clear();
  alphaKeys.clear();
  // The spacing counts all incoming colours, including those skipped later: with four colours of
  // which two are kept, the keys sit at 0.25 and 0.5.
  const float step = blockColors.empty() ? 0.0f : 1.0f / static_cast<float>(blockColors.size());
  float t = 0.0f;
  Rgba previous{0.0f, 0.0f, 0.0f, 0.0f};
  for (const Rgba& colour : blockColors) {
    if (colorKeys.size() >= Gradient::kMaxKeys) break;
    if (colourCheck(colour) == cullColorFloat) continue;
    if ((colour.r + colour.g + colour.b) / 3.0f >= 0.975f) continue;
    // Only a repeat of the last kept colour is dropped, so A, B, A still gives three keys.
    if (sameColour(colour, previous)) continue;
    t += step;
    colorKeys.push_back({colour, t});
    alphaKeys.push_back({1.0f, t});
    previous = colour;
  }
  // Without a colour the systems keep the colours they were authored with.
  if (colorKeys.empty()) return;
  const Gradient gradient(colorKeys, alphaKeys, GradientMode::Fixed);
  if (ParticleSystem* system = theSystem.get()) system->main.startColorGradient = gradient;
  if (ParticleSystem* debris = theDebrisSystem.get()) debris->main.startColorGradient = gradient;
}

}  // namespace carom
