#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/input/PointerEventData.h"

namespace carom {

class Transform;

// Turns finger and mouse drags on the map into movement of the map's scroll parent along x: the
// strip follows the finger one to one, a released drag coasts to a stop, a strip dragged past either
// end snaps back, and centring brings an object to the middle of the view. After every movement it
// calls dragDidChange, where the map streams its sections. Positions are in this object's local
// units, which are the scroll parent's; the view's centre is this object's x. Main thread.
class MapScrollInput : public Component, public PointerHandler {
 public:
  static constexpr const char* kScrollingDidBegin = "MapScrollingDidBegin";
  static constexpr const char* kScrollingDidComplete = "MapScrollingDidComplete";
  static constexpr float kDragSmoothing = 0.75f;
  // Units one wheel notch moves the strip.
  static constexpr float kWheelStep = 160.0f;

  // Drags are taken only while true; the map switches it off while it rebuilds the strip.
  bool doLookForInput = true;
  Ref<Transform> dragTarget;
  Vector3 downPosition;
  Vector3 targetPosition;
  Vector3 lastDragPosition;
  std::function<void()> dragDidChange;
  // Smoothed x movement: per drag step while dragging, per frame while coasting.
  float dragSpeed = 0.0f;
  bool dragDidStart = false;
  Vector3 worldPosition;
  Vector3 worldPositionDelta;
  float dragStopSpeed = 0.1f;
  // Per-frame decay of the coasting speed; not scaled by the frame time.
  float dragFilter = 0.1f;
  bool shouldCoast = false;
  Ref<Transform> leftMapEdge;
  Ref<Transform> rightMapEdge;
  // Seconds a centring takes at speed multiplier 1; a normal centring plays at originalForwardSpeed,
  // a slow one at 1.
  float centerScrollDuration = 0.9f;
  float originalForwardSpeed = 1.5f;
  float centerCoolingOffTime = 1.0f;

  // Counted on game time, so a map hidden meanwhile does not hold it up.
  bool isCoolingOffFromCentering() const;
  // The centring is playing or its input cool-down runs.
  bool IsCenteringObject() const { return isCentering_ || isCoolingOffFromCentering(); }
  // The multiplier the last centring played at.
  float centerSpeedMultiplier() const { return speedMultiplier_; }

  void beginDragAtPosition(Vector2 screenPosition);
  void dragAtPosition(Vector2 screenPosition);
  // One drag step of dx units (positive moves the strip right, showing what lies left).
  void dragBy(float dx);
  void dragDidEnd();
  void snapToEdge();
  void snapToLeftEdge();
  void snapToRightEdge();
  // Animated; the cool-down, when asked for, runs centerCoolingOffTime from the start.
  void centerObject(const Transform& objectToPutInCenter, bool slowScroll, bool isInputCooldownNeeded);
  // At once, for a strip just rebuilt around the object.
  void jumpToCenter(const Transform& objectToPutInCenter);
  // +1 or -1: the strip jumps one view width.
  void scrollOneScreen(float direction);
  bool rightEdgeIsOnScreen() const;
  void forceStopCoasting();
  void stopCoasting() { forceStopCoasting(); }

  unsigned pointerEvents() const override { return kPointerDown | kBeginDrag | kDrag | kEndDrag; }
  void onPointerDown(PointerEventData&) override { forceStopCoasting(); }
  void onBeginDrag(PointerEventData& e) override { beginDragAtPosition(e.position); }
  void onDrag(PointerEventData& e) override { dragAtPosition(e.position); }
  void onEndDrag(PointerEventData&) override { dragDidEnd(); }

 protected:
  void update() override;
  // A turn of the mouse wheel scrolls the strip while no modal panel stands over the map.
  void scrollByWheel();
  // A hidden map drops its centring where it stands.
  void onDisable() override { isCentering_ = false; }

 private:
  Vector3 localPointFor(Vector2 screenPosition) const;
  float centerX() const;
  float viewWidth() const;
  void placeTarget();
  void changed();

  bool isCentering_ = false;
  double coolingOffUntil_ = -1.0;
  float speedMultiplier_ = 1.0f;
};

}  // namespace carom
