#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/animation/Gradient.h"
#include "platform/core/Signal.h"
#include "platform/core/Vector.h"
#include "platform/render/Renderer.h"
#include "platform/render/Rgba.h"
#include "platform/render/Sprite.h"

namespace carom {

struct ParticleBurst {
  float time = 0.0f;
  int count = 10;
};

// A small particle emitter drawn as sprites in world space: a rate over time and bursts, a
// lifetime, a start size, speed and colour (or a random colour from a gradient), gravity, velocity
// and colour over the particle's life, a simulation speed. A system that does not loop stops by
// itself once its duration is over and its last particle has died, then does its stop action.
// Time is game time. Random draws come from its own seeded generator, so runs repeat.
class ParticleSystem : public Renderer {
 public:
  enum class StopAction { None, Disable, Destroy, Callback };

  struct MainModule {
    float duration = 5.0f;
    bool loop = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Rgba startColor = Rgba::white();
    // When set, each particle takes a random colour from it instead of startColor.
    std::optional<Gradient> startColorGradient;
    float gravityModifier = 0.0f;
    float simulationSpeed = 1.0f;
    int maxParticles = 1000;
    bool playOnAwake = true;
    StopAction stopAction = StopAction::None;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
  };
  // Particles leave from a circle of `radius` within `angle` degrees either side of the object's up.
  struct ShapeModule {
    float radius = 0.0f;
    float angle = 25.0f;
  };
  struct VelocityOverLifetimeModule {
    bool enabled = false;
    // Added velocity in world units per second over normalised life.
    AnimationCurve x;
    AnimationCurve y;
  };

  static constexpr float kGravity = -9.81f;

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  VelocityOverLifetimeModule velocityOverLifetime;
  std::optional<Gradient> colorOverLifetime;
  std::optional<AnimationCurve> sizeOverLifetime;
  Sprite sprite;
  std::uint32_t randomSeed = 1;

  void play(bool withChildren = true);
  // Stops emitting; with clear, the live particles go too.
  void stop(bool withChildren = true, bool clearParticles = false);
  void clear(bool withChildren = true);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle.
  float time() const { return time_; }
  struct Particle {
    Vector2 position;
    Vector2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Rgba color;
  };
  const std::vector<Particle>& particles() const { return particles_; }

  // Raised when the system has stopped by itself with the Callback stop action.
  Signal<>& stopped() { return stopped_; }

  // Advances by `seconds` of game time (before the simulation speed).
  void simulate(float seconds);
  void submit(RenderContext& context) override;

 protected:
  void start() override;
  void update() override;

 private:
  void emit(int count);
  void finish();
  std::vector<ParticleSystem*> family(bool withChildren);

  std::vector<Particle> particles_;
  std::mt19937 random_{1};
  bool seeded_ = false;
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0;
  float emissionDebt_ = 0;
  std::size_t nextBurst_ = 0;
  Signal<> stopped_;
};

}  // namespace carom
