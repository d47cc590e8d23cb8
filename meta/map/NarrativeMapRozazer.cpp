/*
 * Moves a companion under whichever button a notification names, then plays its departure and
 * hides it as the avatar reaches that button. The handlers run off notifications subscribed in
 * onEnable. The holder's parent and its active flag together record where the companion waits:
 * targetUpdated sets both, and the other two handlers act only when waitsAt finds them matching
 * the button in the note.
 */
#include "meta/map/NarrativeMapRozazer.h"

#include "engine/notifications/NotificationServer.h"
#include "meta/map/MapAvatar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "playfield/director/services/PlayfieldSound.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {
namespace {

// The pointer form of any_cast yields null instead of throwing, so a note with another payload
// type reads as no button.
GameObject* buttonOf(const std::any& note) {
  const auto* button = std::any_cast<Ref<GameObject>>(&note);
  return button ? button->get() : nullptr;
}

}  // namespace

void NarrativeMapRozazer::onEnable() {
  pictureToOrigin();
  if (SimpleAnimator* fade = fadeAnim.get()) fade->goForward(nullptr);
  NotificationServer& server = NotificationServer::instance();
  const auto on = [&](const char* name, void (NarrativeMapRozazer::*method)(const std::any&)) {
    // The callback captures this, so the subscriptions are held only between onEnable and
    // onDisable.
    subscriptions_.push_back(server.subscribe(gameObject(), name, NotificationServer::Action([this, method](const std::any& note) {
                                                (this->*method)(note);
                                              })));
  };
  on(kTargetUpdated, &NarrativeMapRozazer::targetUpdated);
  on(MapAvatar::kMoveTowardsLevelButton, &NarrativeMapRozazer::avatarMovesTowards);
  on(MapAvatar::kAtLevelButton, &NarrativeMapRozazer::avatarArrivedAt);
}

void NarrativeMapRozazer::onDisable() { subscriptions_.clear(); }

void NarrativeMapRozazer::pictureToOrigin() {
  if (Transform* picture = rozazerVisual.get()) picture->setLocalPosition({0, 0, 0});
}

bool NarrativeMapRozazer::waitsAt(const std::any& note) const {
  const GameObject* button = buttonOf(note);
  const Transform* holder = rozazerParent.get();
  return button != nullptr && holder != nullptr && holder->parent() == button->transform() &&
         holder->gameObject()->activeSelf();
}

void NarrativeMapRozazer::targetUpdated(const std::any& note) {
  GameObject* button = buttonOf(note);
  Transform* holder = rozazerParent.get();
  // A repeated note for the same button ends here, so the fade-in does not restart and a holder
  // hidden on arrival stays hidden.
  if (button == nullptr || holder == nullptr || holder->parent() == button->transform()) return;
  holder->setParent(button->transform(), false);
  if (isBehindButtons) {
    holder->setAsFirstSibling();
  } else {
    holder->setAsLastSibling();
  }
  // Set after the reparenting, because a local position is measured from the new parent.
  holder->setLocalPosition(buttonOffset);
  holder->gameObject()->setActive(true);
  pictureToOrigin();
  // Its fade-in lives in the holder, so it plays once the holder shows.
  if (SimpleAnimator* fade = fadeAnim.get()) {
    fade->stopAndMoveToFront();
    fade->playForward();
  }
  if (SimpleAnimator* idle = idleAnim.get()) idle->playForward();
}

void NarrativeMapRozazer::avatarMovesTowards(const std::any& note) {
  if (!waitsAt(note)) return;
  if (SimpleAnimator* idle = idleAnim.get()) idle->stop();
  pictureToOrigin();
  if (SimpleAnimator* kidnap = kidnapAnim.get()) {
    kidnap->stopAndMoveToFront();
    kidnap->playForward();
  }
  PlayfieldSound::current().playSoundEvent(kCarriedOffSound);
}

void NarrativeMapRozazer::avatarArrivedAt(const std::any& note) {
  if (!waitsAt(note)) return;
  if (SimpleAnimator* idle = idleAnim.get()) idle->stop();
  // waitsAt has already turned away a null holder, so the dereference needs no check of its own.
  rozazerParent->gameObject()->setActive(false);
  pictureToOrigin();
}

}  // namespace carom
