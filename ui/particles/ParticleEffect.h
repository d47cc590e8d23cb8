#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/Gradient.h"
#include "platform/render/Rgba.h"

namespace carom {

class GameObject;

// One effect file of assets/particles, read once; builds the effect's object tree as often as a
// pool needs a copy:
//   {"kind": "plain" | "colourPicker" | "gradientPicker" | "destroyedBlock",
//    "totalDuration": 1, "soundEvent": "",
//    "systems": [record, ...],          the first on the root, the others on children below it
//    "startColour": ["#RRGGBB", ...],   colourPicker
//    "startGradient": [gradient, ...],  gradientPicker
//    "customize": [0, 1],               the pickers' systems by index (default: all)
//    "cullColor": "#RRGGBB"}            destroyedBlock: the outline colour; the second system is the debris
// A record is a ParticleJson record; a gradient as ParticleJson reads it.
class ParticleEffect {
 public:
  enum class Kind { Plain, ColourPicker, GradientPicker, DestroyedBlock };

  // None (logged with the effect's name) when the file does not read.
  static std::optional<ParticleEffect> parse(std::string_view json, std::string_view name);
  // Puts the systems and the poolable part on root; the root's systems do not start by themselves.
  void build(GameObject& root) const;

  Kind kind = Kind::Plain;
  float totalDuration = 1.0f;
  std::string soundEvent;
  std::vector<std::string> systems;
  std::vector<Rgba> startColour;
  std::vector<Gradient> startGradient;
  std::vector<int> customize;
  Rgba cullColor{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace carom
