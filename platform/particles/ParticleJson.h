#pragma once

#include <optional>
#include <string_view>

#include "platform/animation/Gradient.h"
#include "platform/render/Rgba.h"

namespace carom {

class ParticleSystem;
class VectorImageLibrary;

// Sets a particle system from a JSON record; fields left out keep their values:
//   {"sprite": "demo_spark", "sortingLayer": "Particles Front",
//    "main": {"duration": 2, "loop": false, "startLifetime": 1.5, "startSpeed": 4, "startSize": 0.35,
//             "startColor": "#FFD54F", "startColorGradient": {...}, "gravityModifier": 0.4,
//             "simulationSpeed": 1, "maxParticles": 1000, "playOnAwake": true},
//    "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 40}]},
//    "shape": {"radius": 0, "angle": 180},
//    "velocityOverLifetime": {"x": [[t, v, in, out], ...], "y": [...]},
//    "colorOverLifetime": {...}, "sizeOverLifetime": [[t, v, in, out], ...]}
// A gradient is {"colors": [["#RRGGBB", time], ...], "alphas": [[alpha, time], ...], "mode": "blend"|"fixed"}.
// False (with a log line naming the problem) when the record is malformed; the system is then left
// as it was. A sprite name the library lacks is logged and drawn as plain quads.
class ParticleJson {
 public:
  static bool apply(std::string_view json, ParticleSystem& system, const VectorImageLibrary* art);
  // "#RRGGBB" or "#RRGGBBAA"; none when the text is not one.
  static std::optional<Rgba> colour(std::string_view text);
  // A gradient record as above; none (logged) when it does not read.
  static std::optional<Gradient> gradient(std::string_view json);
};

}  // namespace carom
