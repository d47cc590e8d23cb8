/*
 * Measures a frame that simulates and draws 2,000 live particles. One scene, built on first use
 * and shared by later runs, holds ten systems and has drawn its first picture before timing
 * starts. Each iteration requests a drawing and steps the game; the counters are read after the
 * loop.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "platform/app/Game.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/ScratchFolder.h"

using namespace carom;

namespace {

constexpr int kSystems = 10;
constexpr int kParticlesEach = 200;

// A headless game with ten block-break-sized effects alive at once: 2,000 particles of one
// vector sprite, fading and shrinking over their life.
class ParticleField {
 public:
  // Members are built in declaration order, so folder must stay ahead of game, whose options take
  // its path, and game ahead of render, which refers to the system added to it.
  ParticleField() : game(options(folder)), render(game.addSystem<RenderSystem>()) {
    GameObject::create("Main Camera")->addComponent<Camera>()->orthographicSize = 9.6f;
    const SvgDocument* dot = render.vectorImages().find("particle_dot");
    for (int i = 0; i < kSystems; ++i) {
      GameObject* object = GameObject::create("effect " + std::to_string(i));
      // Two rows of five: system 7 has column 2 and row 1, which puts it at x = 0, y = 3.
      object->transform()->setPosition({-4.0f + (i % 5) * 2.0f, -3.0f + (i / 5) * 6.0f, 0});
      auto* system = object->addComponent<ParticleSystem>();
      system->sprite = Sprite::fromVector(dot);
      system->setSortingLayerName("Particles Front");
      system->randomSeed = static_cast<std::uint32_t>(i + 1);
      system->main.loop = true;
      system->main.startLifetime = 1.0e6f;
      system->main.startSpeed = 0.5f;
      system->main.startSize = 0.4f;
      system->main.maxParticles = kParticlesEach;
      system->main.playOnAwake = false;
      system->emission.rateOverTime = 0.0f;
      system->emission.bursts = {{0.0f, kParticlesEach}};
      system->shape.angle = 180.0f;
      system->shape.radius = 1.5f;
      system->colorOverLifetime = Gradient({}, {{1.0f, 0.0f}, {0.2f, 1.0f}});
      system->sizeOverLifetime = AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.2f, 0.0f, 0.0f}});
      system->play();
      // The burst is due at time 0, so this small step brings the particles out before the first
      // picture.
      system->simulate(0.01f);
      systems[i] = system;
    }
    render.renderFrame();
  }

  static GameOptions options(const ScratchFolder& in) {
    GameOptions o;
    o.headless = true;
    o.logToFile = false;
    o.dataFolder = in.path();
    return o;
  }

  int liveParticles() const {
    int live = 0;
    for (const ParticleSystem* system : systems) live += system->particleCount();
    return live;
  }

  ScratchFolder folder;
  Game game;
  RenderSystem& render;
  ParticleSystem* systems[kSystems] = {};
};

ParticleField& field() {
  // The lambda's result is built straight into the static, so the scene is never moved and render
  // keeps referring to a live system.
  static ParticleField made = [] {
    Log::setEchoToStderr(false);
    return ParticleField();
  }();
  return made;
}

void BM_TwoThousandParticlesSimulatedAndDrawn(benchmark::State& state) {
  ParticleField& scene = field();
  // As the game runs them: each frame steps the systems and draws, so art at rest is rasterised
  // at the size it is shown.
  for (auto _ : state) {
    // A headless frame is drawn only on request; without this the loop would time the simulation
    // alone.
    scene.render.requestFrame();
    scene.game.step();
  }
  state.counters["particles"] = scene.liveParticles();
  state.counters["geometry calls"] = static_cast<double>(scene.render.lastDraws().geometryCalls());
  // A running total since the scene was built, so the untimed first picture is included.
  state.counters["rasterisations"] = static_cast<double>(scene.render.vectorTextures().rasterisations());
}
BENCHMARK(BM_TwoThousandParticlesSimulatedAndDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
