/*
 * Assembles the companion's object tree in code: a root carrying the component, a holder below it,
 * and inside the holder the picture and three animator objects. The bob and the ride move the same
 * picture, while the ride and the fade-in write the same canvas group, so which of them runs last
 * decides what is seen. The finished component is returned with its references filled in.
 */
#include "meta/map/NarrativeMapRozazerTemplate.h"

#include <string>

#include "meta/map/MapArt.h"
#include "meta/map/NarrativeMapRozazer.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "ui/animation/SimpleAnimationCanvasGroupAlpha.h"
#include "ui/animation/SimpleAnimationPosition.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {
namespace {

AnimationCurve curve(std::initializer_list<std::pair<float, float>> points) {
  std::vector<Keyframe> keys;
  for (const auto& [time, value] : points) keys.push_back({time, value});
  return AnimationCurve(std::move(keys));
}

// Each animation gets an object of its own, which keeps its animator and the curve components
// added beside it apart from the other two.
SimpleAnimator* driver(const char* name, Transform* parent, float duration, bool loops) {
  GameObject* object = RectTransform::create(name, parent)->gameObject();
  auto* animator = object->addComponent<SimpleAnimator>();
  animator->duration = duration;
  animator->loops = loops;
  return animator;
}

}  // namespace

NarrativeMapRozazer* NarrativeMapRozazerTemplate::build(Transform* parent, MapArt& library) {
  RectTransform* root = RectTransform::create("MapCompanion", parent);
  root->sizeDelta = {0, 0};
  RectTransform* holder = RectTransform::create("CompanionHolder", root->transform());
  holder->sizeDelta = {0, 0};
  auto* group = holder->gameObject()->addComponent<CanvasGroup>();
  RectTransform* visual = RectTransform::create("Companion", holder->transform());
  visual->sizeDelta = {130, 210};
  auto* picture = visual->gameObject()->addComponent<Image>();
  if (const SvgDocument* document = library.find("map-art-common/companion")) picture->sprite = Sprite::fromVector(document);
  picture->raycastTarget = false;

  // The component sits on the root, not the holder, so hiding the holder or moving it under a
  // button leaves the component enabled and listening.
  auto* companion = root->gameObject()->addComponent<NarrativeMapRozazer>();
  companion->rozazerParent = Ref<Transform>(holder->transform());
  companion->rozazerVisual = Ref<Transform>(visual->transform());
  // Over the chat button, clear of the neighbouring section.
  companion->buttonOffset = {-40, 150, 0};

  SimpleAnimator* idle = driver("Idle", holder->transform(), 1.6f, true);
  auto* bob = idle->gameObject()->addComponent<SimpleAnimationPosition>();
  bob->targetTransform = Ref<Transform>(visual->transform());
  // Starts and ends at 0 over the full 1.6 of the duration, so the loop closes without a jump.
  bob->yOffset = curve({{0.0f, 0.0f}, {0.8f, 14.0f}, {1.6f, 0.0f}});
  companion->idleAnim = Ref<SimpleAnimator>(idle);

  SimpleAnimator* kidnap = driver("CarriedOff", holder->transform(), 1.4f, false);
  auto* rise = kidnap->gameObject()->addComponent<SimpleAnimationPosition>();
  rise->targetTransform = Ref<Transform>(visual->transform());
  // Dips by 12 until 0.35 before climbing to 760 at 1.4, which reads as a tug before the lift.
  rise->yOffset = curve({{0.0f, 0.0f}, {0.35f, -12.0f}, {1.4f, 760.0f}});
  rise->xOffset = curve({{0.0f, 0.0f}, {0.7f, 40.0f}, {1.4f, -30.0f}});
  auto* fadeAway = kidnap->gameObject()->addComponent<SimpleAnimationCanvasGroupAlpha>();
  fadeAway->canvasGroup = Ref<CanvasGroup>(group);
  fadeAway->alpha = curve({{0.0f, 1.0f}, {1.0f, 1.0f}, {1.4f, 0.0f}});
  companion->kidnapAnim = Ref<SimpleAnimator>(kidnap);

  SimpleAnimator* fade = driver("FadeIn", holder->transform(), 0.4f, false);
  auto* fadeIn = fade->gameObject()->addComponent<SimpleAnimationCanvasGroupAlpha>();
  fadeIn->canvasGroup = Ref<CanvasGroup>(group);
  // Ending at 1 undoes the alpha of 0 that a finished ride leaves on the shared group; without it
  // the next appearance would stay invisible.
  fadeIn->alpha = curve({{0.0f, 0.0f}, {0.4f, 1.0f}});
  companion->fadeAnim = Ref<SimpleAnimator>(fade);

  holder->gameObject()->setActive(false);
  return companion;
}

}  // namespace carom
