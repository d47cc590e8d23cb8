/*
 * Builds the sidekick as a small tree: a root at the feet that carries the controller, a figure
 * below it that the moods move, and the art below that. moodTween adds one child of the root per
 * mood, holding an animator and the track with its curves. The tracks share the one figure, so two
 * moods running together would overwrite each other's pose; SidekickController stops one before it
 * plays the next.
 */
#include "playfield/character/SidekickTemplate.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/vector/VectorImageLibrary.h"
#include "playfield/character/SidekickController.h"
#include "playfield/character/SidekickMoodTrack.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {
namespace {

constexpr float kSize = 1.5f;
// Behind the character, which may walk past it.
constexpr int kOrder = 16;

// Keys keep the order given. Times run from 0 to 1, because the track divides the tween's time by
// its duration before it evaluates a curve.
AnimationCurve sidekickCurve(std::initializer_list<std::pair<float, float>> points) {
  std::vector<Keyframe> keys;
  for (const auto& [time, value] : points) keys.push_back({time, value});
  return AnimationCurve(std::move(keys));
}

struct Mood {
  const char* name;
  float seconds;
  AnimationCurve height;
  AnimationCurve squash;
  AnimationCurve tilt;
};

// The mood is taken by value so that its curves can be moved into the track; the figure is only
// referred to, as the moods share it.
SimpleAnimator* moodTween(GameObject& sidekick, Transform& figure, Mood mood) {
  GameObject* object = GameObject::create(mood.name, sidekick.transform());
  auto* tween = object->addComponent<SimpleAnimator>();
  tween->duration = mood.seconds;
  tween->loops = true;
  auto* track = object->addComponent<SidekickMoodTrack>();
  track->figure = Ref<Transform>(&figure);
  track->height = std::move(mood.height);
  track->squash = std::move(mood.squash);
  track->tilt = std::move(mood.tilt);
  return tween;
}

}  // namespace

SidekickController* SidekickTemplate::build(Transform* parent, Vector3 feet) {
  GameObject* sidekick = GameObject::create("sidekick", parent);
  sidekick->transform()->setPosition(feet);
  GameObject* figure = GameObject::create("figure", sidekick->transform());
  GameObject* art = GameObject::create("art", figure->transform());
  // Raised by half of kSize, 0.75 units, so that a centred sprite stands on the figure's origin
  // and a squash presses it towards the feet.
  art->transform()->setLocalPosition({0.0f, kSize * 0.5f, 0.0f});
  auto* renderer = art->addComponent<SpriteRenderer>();
  // Without a render system or the image the renderer gets no sprite, yet the tree and its moods
  // are still built.
  if (RenderSystem* render = RenderSystem::current(); render && render->vectorImages().contains("sidekick_body")) {
    renderer->sprite = Sprite::fromVector(render->vectorImages().find("sidekick_body"));
  }
  renderer->size = {kSize, kSize};
  renderer->sortingOrder = kOrder;

  auto* controller = sidekick->addComponent<SidekickController>();
  Transform& body = *figure->transform();
  const AnimationCurve level = sidekickCurve({{0.0f, 0.0f}});
  controller->idleAnimator = Ref<SimpleAnimator>(moodTween(
      *sidekick, body,
      {"idle", 1.6f, level, sidekickCurve({{0.0f, 1.0f}, {0.5f, 0.96f}, {1.0f, 1.0f}}), level}));
  // The first and last keys of each curve agree, so the loop has no jump. Halfway through the hop
  // is 0.45 units high and the scale is 1.06 tall by 2 - 1.06 = 0.94 wide.
  controller->happyAnimator = Ref<SimpleAnimator>(moodTween(
      *sidekick, body,
      {"happy", 0.6f, sidekickCurve({{0.0f, 0.0f}, {0.5f, 0.45f}, {1.0f, 0.0f}}),
       sidekickCurve({{0.0f, 0.88f}, {0.15f, 1.06f}, {0.85f, 1.06f}, {1.0f, 0.88f}}), level}));
  controller->excitedAnimator = Ref<SimpleAnimator>(moodTween(
      *sidekick, body,
      {"excited", 0.36f, sidekickCurve({{0.0f, 0.0f}, {0.5f, 0.7f}, {1.0f, 0.0f}}),
       sidekickCurve({{0.0f, 0.82f}, {0.2f, 1.1f}, {0.8f, 1.1f}, {1.0f, 0.82f}}),
       sidekickCurve({{0.0f, -8.0f}, {0.5f, 8.0f}, {1.0f, -8.0f}})}));
  controller->scaredAnimator = Ref<SimpleAnimator>(moodTween(
      *sidekick, body,
      {"scared", 0.2f, level, sidekickCurve({{0.0f, 0.9f}}), sidekickCurve({{0.0f, -4.0f}, {0.5f, 4.0f}, {1.0f, -4.0f}})}));
  sidekick->setActive(false);
  return controller;
}

}  // namespace carom
