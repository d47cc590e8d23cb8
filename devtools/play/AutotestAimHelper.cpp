/*
 * Plays one automated shot: it puts the finger down at the launch point, drags to the aim point,
 * sweeps through a range of angles while recording the shot at each frame, settles on the best one
 * and lets go. The steps are chained through delayed and interpolated callbacks, each holding the
 * serial of its aim, so a new beginAim makes the callbacks of an earlier one do nothing. Meanwhile
 * lateUpdate records and drags while isAiming and scanning are both set. Without assisted aiming,
 * a random angle replaces the sweep.
 */
#include "devtools/play/AutotestAimHelper.h"

#include <utility>

#include "devtools/bot/AutotestController.h"
#include "engine/scheduling/AnimationHelper.h"
#include "engine/scheduling/SharedCurves.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/PlatformRandom.h"
#include "platform/core/Transform.h"
#include "playfield/aim/AimView.h"
#include "playfield/aim/DottedArrowPointer.h"
#include "playfield/aim/DragInput.h"
#include "playfield/aim/ForwardDragControl.h"
#include "playfield/aim/ReverseDragControl.h"

namespace carom {
namespace {

Vector2 screenOf(Vector3 world) {
  const Vector3 screen = AimView::worldToScreenPoint(world);
  return {screen.x, screen.y};
}

ForwardDragControl* aimControl(DragInput& input) {
  // The reverse control is used only when that style is active and the control exists; otherwise
  // the forward one is returned, which callers check for null.
  if (!DragInput::UseForwardControlStyle() && input.reverseControl) return input.reverseControl;
  return input.forwardControl;
}

}  // namespace

DragInput* AutotestAimHelper::dragInput() const { return findObjectOfType<DragInput>(); }

float AutotestAimHelper::chooseRandom() const { return PlatformRandom::range(rotStart, rotEnd); }

void AutotestAimHelper::recordShot(AutotestDragInfo shot) {
  // The points are read first because the shot is moved into the list on the next line.
  const int points = shot.points();
  dragInfoList.push_back(std::move(shot));
  // The comparison is strict and starts from 0: scores of 0, 30, 30 and 20 keep the second shot,
  // and a scan that never scores leaves bestShot empty.
  if (points > highestPoints) {
    highestPoints = points;
    bestShot = dragInfoList.back();
  }
}

void AutotestAimHelper::turnTo(float angle) {
  // The angle is remembered because moveToAngle starts its turn from it.
  myAngle = angle;
  transform()->setRotation(angle);
}

Vector2 AutotestAimHelper::aimPointScreen() const {
  const GameObject* marker = aimPoint.get();
  // Without a marker the helper's own position stands in for the aim point.
  return screenOf(marker ? marker->transform()->position() : transform()->position());
}

void AutotestAimHelper::showFingerAt(Vector3 world) {
  AutotestController* bot = findObjectOfType<AutotestController>();
  if (bot == nullptr) return;
  bot->downFinger();
  bot->moveFingerToScreenPoint(screenOf(world), 0.0f);
  bot->downFinger();
}

void AutotestAimHelper::beginAim(Completion completion) {
  // Raising the serial first disables all pending callbacks of the previous aim, whose results are
  // then cleared.
  const long serial = ++aimSerial_;
  highestPoints = 0;
  bestShot.reset();
  dragInfoList.clear();
  complete = std::move(completion);
  scanning = true;
  // Recording waits until approach has finished and sets this flag.
  isAiming = false;
  if (launchPoint) {
    // When the launch point yields no position, the helper stays where it is.
    if (const std::optional<Vector3> at = launchPoint()) transform()->setPosition(*at);
  }
  turnTo(rotStart);
  // This is read after the move above, so that the drag begins at the new launch position.
  destinationPosition = transform()->position();
  if (DragInput* input = dragInput()) input->beginDragAtPosition(screenOf(destinationPosition), false, 0.0f);
  showFingerAt(destinationPosition);

  const Ref<AutotestAimHelper> self(this);
  AnimationHelper::playAfterDelay(this, kApproachDelay, [self, serial] {
    if (self && self->aimSerial_ == serial) self->approach();
  });
  // Both delays count from beginAim, so this one must cover the approach delay plus its duration;
  // otherwise the first angles of the sweep pass before lateUpdate starts recording.
  AnimationHelper::playAfterDelay(this, kSweepDelay, [self, serial] {
    AutotestAimHelper* helper = self.get();
    if (helper == nullptr || helper->aimSerial_ != serial) return;
    const AutotestController* bot = findObjectOfType<AutotestController>();
    if (bot != nullptr && bot->useAssistedAiming) {
      helper->sweep();
    } else {
      // scanning stays set on this path, so lateUpdate goes on dragging to the aim point during
      // the turn.
      helper->moveToAngle(helper->chooseRandom(), false);
    }
  });
}

void AutotestAimHelper::approach() {
  const Ref<AutotestAimHelper> self(this);
  const long serial = aimSerial_;
  const Vector3 from = transform()->position();
  AnimationHelper::lerpMe(
      this, kApproachSeconds,
      [self, serial, from](float t) {
        AutotestAimHelper* helper = self.get();
        if (helper == nullptr || helper->aimSerial_ != serial || !helper->aimPoint) return;
        // The start is fixed but the aim point is read at each step, so the drag follows a marker
        // that moves.
        helper->destinationPosition = Vector3::lerp(from, helper->aimPoint->transform()->position(), t);
        if (DragInput* input = helper->dragInput()) input->dragAtPosition(screenOf(helper->destinationPosition), false);
        helper->showFingerAt(helper->destinationPosition);
      },
      [self, serial] {
        if (!self || self->aimSerial_ != serial) return;
        // This runs even without an aim point, in which case the approach made no drag.
        self->isAiming = true;
        self->scanning = true;
      });
}

void AutotestAimHelper::dragToAimPoint() {
  if (!aimPoint) return;
  destinationPosition = aimPoint->transform()->position();
  if (DragInput* input = dragInput()) input->dragAtPosition(aimPointScreen(), false);
}

void AutotestAimHelper::lateUpdate() {
  if (!isAiming) return;
  if (scanning) {
    // The shot is read before this frame's drag is sent, and each record holds its own launchAngle
    // for moveToBestShot.
    if (DottedArrowPointer* pointer = findObjectOfType<DottedArrowPointer>(true)) recordShot(pointer->dragInfoForShot());
    dragToAimPoint();
  } else if (aimPoint) {
    // After scanning, only the displayed finger follows the marker; no drag is sent that could
    // compete with the angle set by moveToAngle.
    destinationPosition = aimPoint->transform()->position();
  }
  showFingerAt(destinationPosition);
}

void AutotestAimHelper::sweep() {
  const Ref<AutotestAimHelper> self(this);
  const long serial = aimSerial_;
  // The limits are copied, so changing the fields during the sweep does not bend it.
  const float from = rotStart;
  const float to = rotEnd;
  AnimationHelper::lerpMe(
      this, scanTime, AnimationHelper::sharedCurve(AnimationCurveType::linear),
      [self, serial, from, to](float t) {
        if (self && self->aimSerial_ == serial) self->turnTo(AnimationHelper::lerpNoClamp(from, to, t));
      },
      [self, serial] {
        AutotestAimHelper* helper = self.get();
        if (helper == nullptr || helper->aimSerial_ != serial) return;
        if (helper->doubleScan) {
          // scanning stays set, so the return pass adds to the same list and competes for the same
          // best shot.
          helper->sweepBack();
          return;
        }
        helper->scanning = false;
        helper->moveToBestShot();
      });
}

void AutotestAimHelper::sweepBack() {
  const Ref<AutotestAimHelper> self(this);
  const long serial = aimSerial_;
  // Starting 0.5 past the end shifts the sampled angles. With limits 10 and 50 the return runs
  // from 50.5 to 10 and is at 30.25 halfway, where the first pass was at 30.
  const float from = rotEnd + 0.5f;
  const float to = rotStart;
  AnimationHelper::lerpMe(
      this, scanTime + kReturnSweepExtra, AnimationHelper::sharedCurve(AnimationCurveType::linear),
      [self, serial, from, to](float t) {
        if (self && self->aimSerial_ == serial) self->turnTo(AnimationHelper::lerpNoClamp(from, to, t));
      },
      [self, serial] {
        if (!self || self->aimSerial_ != serial) return;
        // Recording and dragging must stop before the turn to the chosen angle begins.
        self->scanning = false;
        self->moveToBestShot();
      });
}

void AutotestAimHelper::moveToBestShot() {
  // bestShot is empty when no recorded shot scored above 0, and a random angle is used instead.
  const float angle = bestShot ? bestShot->launchAngle : chooseRandom();
  moveToAngle(angle, true);
}

void AutotestAimHelper::moveToAngle(float endAngle, bool withScreenshot) {
  const Ref<AutotestAimHelper> self(this);
  const long serial = aimSerial_;
  const float from = myAngle;
  AnimationHelper::lerpMe(
      this, kSettleSeconds,
      [self, serial, from, endAngle](float t) {
        AutotestAimHelper* helper = self.get();
        if (helper == nullptr || helper->aimSerial_ != serial) return;
        if (DragInput* input = helper->dragInput()) {
          // The control gets the final angle at every step; only the helper's own rotation is
          // interpolated.
          if (ForwardDragControl* control = aimControl(*input)) control->setDragAngle(endAngle, false);
        }
        helper->turnTo(AnimationHelper::lerpNoClamp(from, endAngle, t));
      },
      [self, serial, endAngle, withScreenshot] {
        AutotestAimHelper* helper = self.get();
        if (helper == nullptr || helper->aimSerial_ != serial) return;
        if (DragInput* input = helper->dragInput()) {
          if (ForwardDragControl* control = aimControl(*input)) control->setDragAngle(endAngle, true);
        }
        AutotestController* bot = findObjectOfType<AutotestController>();
        // The capture comes before endAim, while the finger is still down. Only the path through
        // moveToBestShot asks for it.
        if (withScreenshot && bot != nullptr && bot->screenCapAimDown) bot->screenCapture();
        helper->endAim();
      });
}

// isAiming stays set during the delay, so lateUpdate keeps showing the finger until the release.
void AutotestAimHelper::endAim() {
  const Ref<AutotestAimHelper> self(this);
  const long serial = aimSerial_;
  AnimationHelper::playAfterDelay(this, kReleaseDelay, [self, serial] {
    AutotestAimHelper* helper = self.get();
    if (helper == nullptr || helper->aimSerial_ != serial) return;
    // This is cleared before the finger is lifted; otherwise the next lateUpdate would put it down
    // again.
    helper->isAiming = false;
    if (DragInput* input = helper->dragInput()) input->dragDidEnd(false);
    if (AutotestController* bot = findObjectOfType<AutotestController>()) {
      bot->upFinger();
      bot->activateFinger(false);
    }
    // The callback is moved into a local first, so it can call beginAim, which assigns complete,
    // without replacing the function being run.
    if (Completion done = std::move(helper->complete)) done();
  });
}

}  // namespace carom
