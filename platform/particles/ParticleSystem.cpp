/*
 * Moves an emitter's particles each frame and turns them into world-space quads. update() passes
 * game time to simulate(), which ages and moves the live particles, drops the expired ones and
 * spawns new ones through emit(); submit() then draws what particles_ holds. emitting_ says new
 * particles may appear and playing_ that the simulation runs at all, so an emitter that stops
 * emitting keeps playing until its last particle is gone. Nothing moves until play() has set both.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderContext.h"

namespace carom {
namespace {

constexpr float kLargestStep = 0.1f;

}  // namespace

std::vector<ParticleSystem*> ParticleSystem::family(bool withChildren) {
  if (!withChildren) return {this};
  return gameObject()->getComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::play(bool withChildren) {
  for (ParticleSystem* system : family(withChildren)) {
    // Seeded only on the first play(); later plays carry on the same random sequence instead of
    // repeating the first run.
    if (!system->seeded_) {
      system->random_.seed(system->randomSeed);
      system->seeded_ = true;
    }
    // The clock restarts only from rest. A play() while old particles are still dying out resumes
    // emission at the cycle time already reached.
    if (!system->playing_) {
      system->time_ = 0;
      system->emissionDebt_ = 0;
      system->nextBurst_ = 0;
    }
    system->playing_ = true;
    system->emitting_ = true;
  }
}

void ParticleSystem::stop(bool withChildren, bool clearParticles) {
  for (ParticleSystem* system : family(withChildren)) {
    system->emitting_ = false;
    if (clearParticles) system->particles_.clear();
    // Live particles keep playing_ set, so simulate() moves them to their end and then calls
    // finish(). A system that is already empty ends here, without its stop action.
    if (system->particles_.empty()) system->playing_ = false;
  }
}

void ParticleSystem::clear(bool withChildren) {
  for (ParticleSystem* system : family(withChildren)) system->particles_.clear();
}

void ParticleSystem::start() {
  if (main.playOnAwake && !playing_) play(false);
}

void ParticleSystem::update() { simulate(Time::deltaTime()); }

void ParticleSystem::emit(int count) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const Vector2 origin = transform()->position().xy();
  // Rotation 0 means up, hence the added 90 degrees: the direction becomes (0, 1).
  const float facing = (transform()->rotation() + 90.0f) * std::numbers::pi_v<float> / 180.0f;
  // Whatever exceeds maxParticles is dropped, not put off: with 990 alive and a limit of 1000, a
  // burst of 40 adds 10.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < main.maxParticles; ++i) {
    Particle p;
    // Maps a draw from 0..1 to -angle..angle: 0.75 with an angle of 25 gives 12.5 degrees. The
    // order of the draws in this loop is part of what makes a seeded run repeat.
    const float spread = (unit(random_) * 2 - 1) * shape.angle * std::numbers::pi_v<float> / 180.0f;
    const Vector2 direction{std::cos(facing + spread), std::sin(facing + spread)};
    const float around = unit(random_) * 2 * std::numbers::pi_v<float>;
    // The square root spreads particles evenly over the area: a draw of 0.25 gives half the
    // radius, which encloses a quarter of the circle.
    const float reach = shape.radius * std::sqrt(unit(random_));
    p.position = origin + Vector2{std::cos(around), std::sin(around)} * reach;
    p.velocity = direction * main.startSpeed;
    // Keeps age / lifetime from dividing by zero.
    p.lifetime = std::max(0.001f, main.startLifetime);
    p.size = main.startSize;
    p.color = main.startColorGradient ? main.startColorGradient->evaluate(unit(random_)) : main.startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::simulate(float seconds) {
  if (!playing_) return;
  float remaining = std::max(0.0f, seconds * main.simulationSpeed);
  // Long frames run as several steps so bursts and gravity stay even.
  while (remaining > 0.0f && playing_) {
    // A frame of 0.25 seconds runs as steps of 0.1, 0.1 and 0.05.
    const float dt = std::min(remaining, kLargestStep);
    remaining -= dt;
    for (Particle& p : particles_) {
      p.age += dt;
      p.velocity.y += kGravity * main.gravityModifier * dt;
      // Added to this step's movement only and never stored in velocity, so the curve sets a speed
      // and does not build up.
      Vector2 extra;
      if (velocityOverLifetime.enabled) {
        const float life = p.age / p.lifetime;
        extra = {velocityOverLifetime.x.evaluate(life), velocityOverLifetime.y.evaluate(life)};
      }
      p.position += (p.velocity + extra) * dt;
    }
    // Expired particles go before emission, which frees their places under maxParticles for this
    // step's new ones.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (emitting_) {
      const float before = time_;
      time_ += dt;
      if (emission.enabled) {
        // Carries fractions of a particle between steps: at rate 10 and 0.016 seconds the debt
        // grows by 0.16, so the seventh step reaches 1.12, emits one and keeps 0.12.
        emissionDebt_ += emission.rateOverTime * dt;
        const int whole = static_cast<int>(emissionDebt_);
        emissionDebt_ -= static_cast<float>(whole);
        emit(whole);
        for (const ParticleBurst& burst : emission.bursts) {
          // The window includes its start but not its end, so a burst on the edge between two
          // steps fires once, and one at time 0 fires in the first step.
          if (burst.time >= before && burst.time < time_) emit(burst.count);
        }
      }
      if (time_ >= main.duration) {
        if (main.loop) {
          // The overshoot carries over: with a duration of 2, a time of 2.05 becomes 0.05. The
          // next window starts there, so a burst at 0 has to go out now. The lower bound keeps
          // fmod from a zero divisor.
          time_ = std::fmod(time_, std::max(main.duration, 0.001f));
          for (const ParticleBurst& burst : emission.bursts) {
            if (burst.time < time_) emit(burst.count);
          }
        } else {
          emitting_ = false;
        }
      }
    }
    if (!emitting_ && particles_.empty()) finish();
  }
}

void ParticleSystem::finish() {
  // Cleared before the stop action, so a handler of stopped() that calls play() starts a fresh
  // cycle and is not undone here.
  playing_ = false;
  switch (main.stopAction) {
    case StopAction::None:
      break;
    case StopAction::Disable:
      gameObject()->setActive(false);
      break;
    case StopAction::Destroy:
      destroy(gameObject());
      break;
    case StopAction::Callback:
      stopped_.emit();
      break;
  }
}

void ParticleSystem::submit(RenderContext& context) {
  if (particles_.empty()) return;
  const Rgba tint = sharedMaterial()->modulation();
  // One texture for every particle, rasterised at the start size and scaled per quad, so the
  // whole system stays one run of one texture however its particles grow or shrink.
  const float pixels = main.startSize * context.pixelsPerUnit;
  SDL_Texture* texture = context.texture(sprite, pixels, pixels);
  // A null texture is accepted only when no sprite is set; otherwise nothing is drawn.
  if (!texture && !sprite.empty()) return;
  for (const Particle& p : particles_) {
    const float life = p.age / p.lifetime;
    const float size = p.size * (sizeOverLifetime ? sizeOverLifetime->evaluate(life) : 1.0f);
    if (size <= 0.0f) continue;
    Rgba colour = p.color * tint;
    if (colorOverLifetime) colour = colour * colorOverLifetime->evaluate(life);
    if (colour.a <= 0.0f) continue;
    const float h = size * 0.5f;
    DrawList::Quad quad;
    quad.corners[0] = {p.position.x - h, p.position.y - h};
    quad.corners[1] = {p.position.x + h, p.position.y - h};
    quad.corners[2] = {p.position.x + h, p.position.y + h};
    quad.corners[3] = {p.position.x - h, p.position.y + h};
    quad.colour = colour;
    context.draws.addWorldQuad(texture, quad, drawKey(), layerBit());
  }
}

}  // namespace carom
