/*
 * Passes the launcher's aim-preview calls on to the root path node, which carries them down its
 * chain, and refreshes the arrow's look when the arrow mode changes; with no root node set, the
 * calls draw nothing.
 */
#include "playfield/aim/DottedArrowPointer.h"

#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "playfield/aim/BallPathNode.h"

namespace carom {

void DottedArrowPointer::awake() {
  if (pointerNode) pointerNode->setActive(false);
  arrowModeChanged_ = NotificationServer::instance().subscribe(
      gameObject(), "ArrowModeDidChange", NotificationServer::SimpleAction([this] { setArrowMode(); }));
}

void DottedArrowPointer::setArrowMode() {
  if (megascopeRootNode) megascopeRootNode->setArrowMaterial();
}

void DottedArrowPointer::showArrow() {
  if (megascopeRootNode) megascopeRootNode->showArrow(maxArrowDistance);
}

void DottedArrowPointer::hideArrow() {
  if (megascopeRootNode) megascopeRootNode->hideArrow();
  gameObject()->setActive(false);
}

void DottedArrowPointer::calculateArrow() {
  if (megascopeRootNode) megascopeRootNode->setLaunchAngle(ballRadiusForBounceCalculation);
}

void DottedArrowPointer::initializeLaunchAngle() { calculateArrow(); }

// Walks from the root until processNode returns false or the chain ends; with no launcher the shot
// is built with an angle of 0.
AutotestDragInfo DottedArrowPointer::dragInfoForShot() {
  AutotestDragInfo shot(launcher ? launcher->destinationLaunchAngle() : 0.0f);
  for (BallPathNode* node = megascopeRootNode.get(); node != nullptr && shot.processNode(node);
       node = node->nextNode.get()) {
  }
  return shot;
}

}  // namespace carom
