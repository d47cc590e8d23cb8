/*
 * Moves the scroll parent along x for a drag, the coasting after it, the wheel and centring. Drags
 * and coasting keep the wanted place in targetPosition and write it through placeTarget, while
 * centring, jumping and paging set the scroll parent's position directly. Coasting advances in
 * update until its speed dies or an edge passes the centre. The map's callback runs on each
 * applied drag or coasting step, but for a centring only once it finishes.
 */
#include "meta/map/MapScrollInput.h"

#include <cmath>

#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelMover.h"

namespace carom {
namespace {

void post(const char* name) { NotificationServer::instance().postNotification(name); }

}  // namespace

void MapScrollInput::beginDragAtPosition(Vector2 screenPosition) {
  if (!doLookForInput || dragDidStart) return;
  forceStopCoasting();
  dragDidStart = true;
  downPosition = lastDragPosition = worldPosition = localPointFor(screenPosition);
  // Centring and paging move the strip without touching targetPosition, so it is read afresh or
  // the first step would throw the strip back.
  if (const Transform* target = dragTarget.get()) targetPosition = target->localPosition();
  post(kScrollingDidBegin);
}

void MapScrollInput::dragAtPosition(Vector2 screenPosition) {
  if (!doLookForInput || !dragDidStart) return;
  const Vector3 point = localPointFor(screenPosition);
  // Measured in this object's space, which stays put while the strip below it moves, so the
  // strip's own movement does not feed back into the delta.
  worldPositionDelta = point - lastDragPosition;
  lastDragPosition = worldPosition = point;
  dragBy(worldPositionDelta.x);
}

void MapScrollInput::dragBy(float dx) {
  if (!doLookForInput) return;
  // A step outside a finger's drag (the map's own tests and tools) starts from where the strip is.
  if (!dragDidStart) {
    if (const Transform* target = dragTarget.get()) targetPosition = target->localPosition();
  }
  targetPosition.x += dx;
  // From rest, two steps of 40 give 30 and then 37.5, so the speed at release leans on the latest
  // steps.
  dragSpeed += (dx - dragSpeed) * kDragSmoothing;
  placeTarget();
  changed();
}

void MapScrollInput::dragDidEnd() {
  if (!doLookForInput) return;
  dragDidStart = false;
  changed();
  snapToEdge();
}

void MapScrollInput::snapToEdge() {
  // An edge past the centre wins over the speed at release; coasting can start only with the
  // centre between both edges.
  const float center = centerX();
  if (const Transform* left = leftMapEdge.get(); left && left->position().x > center) {
    snapToLeftEdge();
    return;
  }
  if (const Transform* right = rightMapEdge.get(); right && right->position().x < center) {
    snapToRightEdge();
    KDebug::LogGreen("SNAP TO RIGHT EDGE!!!!");
    return;
  }
  if (std::fabs(dragSpeed) > dragStopSpeed) shouldCoast = true;
}

void MapScrollInput::snapToLeftEdge() {
  if (const Transform* left = leftMapEdge.get()) centerObject(*left, false, false);
}

void MapScrollInput::snapToRightEdge() {
  if (const Transform* right = rightMapEdge.get()) centerObject(*right, false, false);
}

bool MapScrollInput::isCoolingOffFromCentering() const { return Time::time() < coolingOffUntil_; }

void MapScrollInput::centerObject(const Transform& objectToPutInCenter, bool slowScroll, bool isInputCooldownNeeded) {
  coolingOffUntil_ = -1.0;
  // Earlier routines go first, so two centrings cannot pull the strip in different directions.
  stopAllRoutines();
  forceStopCoasting();
  Transform* target = dragTarget.get();
  if (target == nullptr) return;
  speedMultiplier_ = slowScroll ? 1.0f : originalForwardSpeed;
  const Vector3 start = target->localPosition();
  Vector3 destination = start;
  // With the centre at 0 and the object at 300, the strip moves 300 to the left.
  destination.x += centerX() - objectToPutInCenter.position().x;
  isCentering_ = true;
  // The callbacks run later and reach the component through this reference, so one destroyed
  // meanwhile is left alone.
  const Ref<MapScrollInput> self(this);
  // With the defaults a normal centring takes 0.9 / 1.5 = 0.6 seconds and a slow one 0.9; the
  // floor prevents a division by zero.
  const float duration = centerScrollDuration / std::max(speedMultiplier_, 0.01f);
  AnimationHelper::lerpMe(
      this, duration,
      [self, start, destination](float t) {
        MapScrollInput* input = self.get();
        Transform* moved = input ? input->dragTarget.get() : nullptr;
        if (moved == nullptr) return;
        // The lerp does not clamp, so t is capped here to keep a late frame from overshooting the
        // destination.
        moved->setLocalPosition(AnimationHelper::lerpNoClamp(start, destination, std::min(t, 1.0f)));
      },
      [self] {
        MapScrollInput* input = self.get();
        if (input == nullptr) return;
        input->isCentering_ = false;
        input->changed();
        post(kScrollingDidComplete);
      });
  if (isInputCooldownNeeded) coolingOffUntil_ = Time::time() + centerCoolingOffTime;
}

void MapScrollInput::jumpToCenter(const Transform& objectToPutInCenter) {
  Transform* target = dragTarget.get();
  if (target == nullptr) return;
  Vector3 position = target->localPosition();
  position.x += centerX() - objectToPutInCenter.position().x;
  target->setLocalPosition(position);
  changed();
}

void MapScrollInput::scrollOneScreen(float direction) {
  stopAllRoutines();
  // Cleared by hand, because a stopped centring never reaches the callback that would clear it.
  isCentering_ = false;
  coolingOffUntil_ = -1.0;
  forceStopCoasting();
  if (Transform* target = dragTarget.get()) {
    Vector3 position = target->localPosition();
    position.x += viewWidth() * direction;
    target->setLocalPosition(position);
  }
  forceStopCoasting();
  changed();
  post(kScrollingDidComplete);
}

bool MapScrollInput::rightEdgeIsOnScreen() const {
  const Transform* right = rightMapEdge.get();
  // Also true once the edge has gone past the left of the view, as only the right-hand bound is
  // tested.
  return right != nullptr && right->position().x <= centerX() + viewWidth() * 0.5f;
}

void MapScrollInput::forceStopCoasting() {
  dragSpeed = 0.0f;
  shouldCoast = false;
}

void MapScrollInput::scrollByWheel() {
  const InputSystem* input = InputSystem::current();
  if (input == nullptr || !doLookForInput || dragDidStart || isCentering_) return;
  const Vector2 wheel = input->wheelDelta();
  if (wheel.x == 0.0f && wheel.y == 0.0f) return;
  if (const MenuController* menu = MenuController::instance()) {
    for (const PanelMover* panel : menu->currentPanels()) {
      if (panel != nullptr && panel->panelIsModal) return;
    }
  }
  // Turning the wheel away from the player goes back along the path, towards it goes on.
  dragBy((wheel.y - wheel.x) * kWheelStep);
  // The speed dragBy has just built up is dropped, so a wheel turn does not coast and snapToEdge
  // only pulls back an overrun.
  forceStopCoasting();
  snapToEdge();
}

void MapScrollInput::update() {
  scrollByWheel();
  if (!shouldCoast) return;
  targetPosition.x += dragSpeed;
  const float center = centerX();
  const Transform* left = leftMapEdge.get();
  const Transform* right = rightMapEdge.get();
  // The edges still stand where the last applied step left them, so an overrun is noticed on the
  // frame after it happens.
  if ((left && left->position().x > center) || (right && right->position().x < center)) {
    // This frame's advance is not applied.
    shouldCoast = false;
    snapToEdge();
    return;
  }
  placeTarget();
  // At the default filter a speed of 20 falls to 18, then 16.2, and gets below 0.1 after 51
  // frames.
  dragSpeed *= 1.0f - dragFilter;
  if (std::fabs(dragSpeed) < dragStopSpeed) shouldCoast = false;
  changed();
}

Vector3 MapScrollInput::localPointFor(Vector2 screenPosition) const {
  Vector2 local{screenPosition.x, screenPosition.y};
  if (const RectTransform* rect = gameObject()->getComponent<RectTransform>()) rect->screenPointToLocalPoint(screenPosition, local);
  return {local.x, local.y, 0.0f};
}

float MapScrollInput::centerX() const { return transform()->position().x; }

float MapScrollInput::viewWidth() const {
  const RectTransform* rect = gameObject()->getComponent<RectTransform>();
  return rect ? rect->rect().width : 0.0f;
}

void MapScrollInput::placeTarget() {
  Transform* target = dragTarget.get();
  if (target == nullptr) return;
  Vector3 position = target->localPosition();
  // Only x is replaced; the strip keeps its own y and z.
  position.x = targetPosition.x;
  target->setLocalPosition(position);
}

void MapScrollInput::changed() {
  if (dragDidChange) dragDidChange();
}

}  // namespace carom
