/*
 * Assembles the avatar's object tree in code. MapAvatar sits on the outer holder and shows or
 * hides the inner object, while the stand inside that carries the animator, the animation picker,
 * the shadow and the body that takes the press. MapAvatarAnimation needs its animator and its
 * frames list filled in here before it can play a clip.
 */
#include "meta/map/MapAvatarTemplate.h"

#include <memory>
#include <string>

#include "meta/map/MapArt.h"
#include "meta/map/MapAvatar.h"
#include "meta/map/MapAvatarAnimation.h"
#include "platform/animation/AnimationJson.h"
#include "platform/animation/Animator.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"

namespace carom {
namespace {

// Shifts the figure left of and above the point MapAvatar positions, so that it stands beside the
// button and does not cover it.
constexpr Vector2 kStandOffset{-96.0f, 96.0f};
constexpr Vector2 kBodySize{120.0f, 135.0f};

std::shared_ptr<AnimatorController> avatarAnimation() {
  // Loaded on the first call and shared by later avatars; a null result is kept as well.
  static const std::shared_ptr<AnimatorController> controller =
      AnimationJson::loadController(Files::contentFolder() / "animation" / "map_avatar.json");
  return controller;
}

Image* art(MapArt& library, const std::string& name, Transform* parent, const char* reference, Vector2 size,
           Vector2 at) {
  RectTransform* rect = RectTransform::create(name, parent);
  rect->sizeDelta = size;
  rect->setAnchoredPosition(at);
  auto* image = rect->gameObject()->addComponent<Image>();
  // Without a matching drawing the image stays, but gets no sprite.
  if (const SvgDocument* document = library.find(std::string("map-art-common/") + reference))
    image->sprite = Sprite::fromVector(document);
  // Off for each piece of art, so that the shadow takes no presses; build turns it on again for
  // the body.
  image->raycastTarget = false;
  return image;
}

}  // namespace

MapAvatar* MapAvatarTemplate::build(Transform* parent, MapArt& library) {
  RectTransform* holder = RectTransform::create("MapAvatar", parent);
  holder->sizeDelta = {0, 0};
  RectTransform* visible = RectTransform::create("Avatar", holder->transform());
  visible->sizeDelta = {0, 0};
  RectTransform* stand = RectTransform::create("Stand", visible->transform());
  stand->sizeDelta = {0, 0};
  stand->setAnchoredPosition(kStandOffset);
  // Half of the body's height of 135 puts the shadow's centre 67.5 below the body's centre, at its
  // lower edge.
  art(library, "Shadow", stand->transform(), "avatar_shadow", {110, 30}, {0, -kBodySize.y * 0.5f});
  Image* body = art(library, "Body", stand->transform(), "avatar", kBodySize, {0, 0});
  body->raycastTarget = true;
  auto* press = body->gameObject()->addComponent<Button>();

  auto* animator = stand->gameObject()->addComponent<Animator>();
  // The move takes from a local copy of the shared pointer, so the cached controller stays in
  // place.
  if (auto controller = avatarAnimation()) animator->setController(std::move(controller));
  auto* animation = stand->gameObject()->addComponent<MapAvatarAnimation>();
  animation->avatarAnimator = Ref<Animator>(animator);
  animation->frames = {{MapAvatarState::idle, "mapAvatar_Idle"},           {MapAvatarState::walking, "mapAvatar_Walk"},
                       {MapAvatarState::stars, "mapAvatar_Stars"},         {MapAvatarState::celebrate, "mapAvatar_Celebrate"},
                       {MapAvatarState::shock, "mapAvatar_Shock"},         {MapAvatarState::waveHello, "mapAvatar_Wave"}};

  auto* avatar = holder->gameObject()->addComponent<MapAvatar>();
  avatar->avatar = Ref<Transform>(visible->transform());
  press->onClick().connect([target = Ref<MapAvatar>(avatar)] {
    if (MapAvatar* pressed = target.get()) pressed->avatarWasPressed();
  });
  // Only the inner object is hidden; the holder with MapAvatar on it stays active.
  visible->gameObject()->setActive(false);
  return avatar;
}

}  // namespace carom
