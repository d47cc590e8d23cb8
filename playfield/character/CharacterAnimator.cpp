/*
 * Drives the character's visible behaviour: animator states and flags, worn outfits, the entrance
 * movement and the sounds that go with them. Calls from the launcher and the game turn into
 * cross-fades and flag changes on one animator, while the waiting balls are handed on to `line`
 * together with the character's current x. Delayed steps run through AnimationHelper, and entrance
 * callbacks continue work when a movement ends. Most attached parts are optional, and a call skips
 * what is not set.
 */
#include "playfield/character/CharacterAnimator.h"

#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/character/CharacterBlink.h"
#include "playfield/character/CharacterFakeInertia.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/director/services/PlayfieldSound.h"
#include "playfield/relays/AnimationWumbleActivateObjects.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {

namespace {
constexpr float kContinueHappyDelay = 0.35f;
constexpr float kGrabDelay = 0.3f;
constexpr const char* kLowBlockWarning = "EVENT_Low_Block_Warning";
constexpr const char* kLowBlockWarningLoop = "EVENT_Low_Block_Warning_loop";
constexpr const char* kLeftHand = "EquipLeftHand_Override";
constexpr const char* kRightHand = "EquipRightHand_Override";
// The sunglasses go on the face: no hand holds them.
constexpr const char* kNoLayer = "";

// Without a director the level counts as unfinished, so the outfit changes that ask this go ahead.
bool levelIsComplete() {
  const PlaytimeOverseer* director = findObjectOfType<PlaytimeOverseer>();
  return director != nullptr && director->levelIsComplete;
}
}  // namespace

// The link runs both ways, so the old launcher is told to let go before the new one is given this
// character. Passing null just detaches.
void CharacterAnimator::attachTo(BallLauncher* launcher) {
  if (BallLauncher* old = launcher_.get()) old->setCharacter(nullptr);
  launcher_ = Ref<BallLauncher>(launcher);
  if (launcher) launcher->setCharacter(this);
}

// The launcher must not keep a pointer to a destroyed character.
void CharacterAnimator::onDestroy() {
  if (BallLauncher* launcher = launcher_.get()) launcher->setCharacter(nullptr);
}

float CharacterAnimator::characterX() const { return transform()->position().x; }

// An animator on an inactive object counts as not ready. crossFade checks only that an animator
// exists, so methods that need an active one must ask here first.
bool CharacterAnimator::isAnimatorReady() const {
  const Animator* animator = animatorController.get();
  return animator != nullptr && animator->gameObject()->activeInHierarchy();
}

void CharacterAnimator::crossFade(std::string_view state, float seconds) {
  if (Animator* animator = animatorController.get()) animator->crossFadeInFixedTime(state, seconds);
}

// Reset.

void CharacterAnimator::reset(bool resetStartingX, bool clearWaitingBalls) {
  if (clearWaitingBalls) line.clearFollowBalls();
  if (resetStartingX) {
    Vector3 at = transform()->localPosition();
    at.x = startingXOffset;
    transform()->setLocalPosition(at);
  }
  // The entrance plays at enterAnimSpeed just for this run. The callback carries its own copy of
  // the former speed and puts it back when the movement ends.
  if (SimpleAnimator* entrance = resetToCenter.get()) {
    saveCenterAnimSpeed = entrance->forwardSpeed;
    entrance->forwardSpeed = enterAnimSpeed;
    entrance->moveToFront();
    const Ref<SimpleAnimator> tween(entrance);
    entrance->goForward([tween, speed = saveCenterAnimSpeed] {
      if (SimpleAnimator* driver = tween.get()) driver->forwardSpeed = speed;
    });
  }
  resetAnimations();
  // Keeping the waiting balls means play continues, so the character cheers. The delay lets the
  // cheer start after the reset pose set just above, which would otherwise replace it.
  if (!clearWaitingBalls) showHappy(kContinueHappyDelay);
  if (SimpleAnimator* overlay = cutOutOverlay.get()) overlay->moveToFront();
  if (Transform* geo = characterGeo.get()) {
    Vector3 local = geo->localPosition();
    local.x = 0.0f;
    geo->setLocalPosition(local);
  }
}

// Returns the state machine to its starting pose: flags off, blinking resumed, extra layers
// hidden. An inactive animator is left as it was, so flags from earlier play stay set on it.
void CharacterAnimator::resetAnimations() {
  if (!isAnimatorReady()) return;
  Animator& animator = *animatorController;
  for (const char* flag : {"gameOver", "lowBlocks", "aim", "hasMallet"}) animator.setBool(flag, false);
  idleAnimation(false);
  if (CharacterBlink* blinker = characterBlinker.get()) blinker->pauseBlinking(false);
  // Starts at 1 because layer 0 is the base layer, which must keep its weight for the body to
  // animate.
  for (int layer = 1; layer < animator.layerCount(); ++layer) animator.setLayerWeight(layer, 0.0f);
  animator.crossFadeInFixedTime("Character_Reset", 0.0f);
  // A step of no time has the animator take up the reset state now, without moving the animation
  // forward.
  animator.step(0.0f);
}

// The state machine.

void CharacterAnimator::idleAnimation(bool lowBlocks) {
  if (!isAnimatorReady()) return;
  animatorController->setBool("aim", false);
  crossFade(lowBlocks ? "Character_LowBlocksScared" : "Character_Idle", 0.0f);
  animatorController->setBool("lowBlocks", lowBlocks);
}

void CharacterAnimator::aimAnimation(bool aiming) {
  if (isAnimatorReady()) animatorController->setBool("aim", aiming);
  // Outfits are refreshed when aiming begins, even if the animator was not ready to take the flag.
  if (!aiming) return;
  if (AnimationWumbleActivateObjects* props = wumbleAnimationObjectActivator.get()) props->updateActiveOutfits();
}

void CharacterAnimator::throwAnimation() {
  if (!isAnimatorReady()) return;
  animatorController->setBool("aim", false);
  crossFade(crossfadeAnim ? "Character_Throw_1" : "Character_Throw_2", 0.085f);
  // Flipped after each throw, so consecutive throws alternate between the two animations. A throw
  // skipped for an inactive animator does not use up a turn.
  crossfadeAnim = !crossfadeAnim;
}

void CharacterAnimator::lowBricks(bool low) {
  // Posted whether or not the animator is ready, so listeners still learn of the change while the
  // character is hidden.
  NotificationServer::instance().postNotification("IsHiding", low);
  if (isAnimatorReady()) animatorController->setBool("lowBlocks", low);
}

void CharacterAnimator::newBallAnimation() {
  if (!isAnimatorReady()) return;
  // A grab in progress is not interrupted; the sound is skipped along with the animation.
  if (animatorController->getCurrentAnimatorStateInfo(0).isName("Character_GrabObject")) return;
  PlayfieldSound::current().playSoundEvent("UI_Character_Positive_Wumble");
  crossFade("Character_NewBall", 0.05f);
}

void CharacterAnimator::showHappy(float delay) {
  // A delay of zero or less means no cheer at all, not an immediate one.
  if (delay <= 0.0f) return;
  AnimationHelper::playAfterDelay(this, delay, [this] {
    PlayfieldSound::current().playSoundEvent("UI_Character_Happy_Wumble");
    crossFade("Character_Happy", 0.05f);
  });
}

void CharacterAnimator::showScared() {
  if (Animator* animator = animatorController.get()) animator->setBool("lowBlocks", true);
}

void CharacterAnimator::setVisibleState(bool visible) {
  Transform* geo = characterGeo.get();
  if (geo == nullptr) return;
  // The sound belongs to the change from hidden to visible, so showing a character that is already
  // active stays silent.
  if (visible && !geo->gameObject()->activeSelf()) PlayfieldSound::current().playSoundEvent("UI_Character_Appear_Wumble");
  geo->gameObject()->setActive(visible);
}

void CharacterAnimator::playDeath() {
  // The side depends on where the character stands: at x = -2 or exactly 0 it plays the right-hand
  // death, at x = 2 the left-hand one.
  if (isAnimatorReady()) crossFade(characterX() <= 0.0f ? "Character_Death_Right" : "Character_Death_Left", 0.05f);
  line.dropBallsOnDeath();
  if (cutOutOverlay) {
    const Ref<SimpleAnimator> overlay = cutOutOverlay;
    AnimationHelper::playAfterDelay(this, cutoutOverlayDelay, [overlay] {
      if (SimpleAnimator* driver = overlay.get()) driver->playForward();
    });
  }
  NotificationServer::instance().postNotification("SwapFrameSortingLayer", std::string("Particles Front"));
  PlayfieldSound& sound = PlayfieldSound::current();
  // The low-block warning loops until told to stop, so it is ended here before the death sound.
  if (sound.isLoopingEvent(kLowBlockWarning)) sound.stopLoop(kLowBlockWarningLoop);
  sound.playSoundEvent("EVENT_Character_Die");
}

void CharacterAnimator::layoutBallsForVictoryLaunch(float x) {
  line.layoutBallsForVictoryLaunch(x);
  // The balls are laid out at once and launched 0.2 seconds later.
  AnimationHelper::playAfterDelay(this, 0.2f, [this] { line.fireWorks(); });
}

void CharacterAnimator::celebrateVictory() {
  // Noted before the entrance moves the character, so the victory balls are laid out around the
  // place where it stood when the level was won.
  const float notedX = transform()->localPosition().x;
  const auto cheer = [this, notedX] {
    if (SimpleAnimator* entrance = resetToCenter.get()) entrance->forwardSpeed = enterAnimSpeed;
    layoutBallsForVictoryLaunch(notedX);
    crossFade("Character_Victory", 0.05f);
  };
  SimpleAnimator* entrance = resetToCenter.get();
  // With no entrance to wait for, the celebration starts immediately.
  if (entrance == nullptr) {
    cheer();
    return;
  }
  entrance->forwardSpeed = 2.0f;
  entrance->moveToFront();
  // The cheer uses a plain `this`, so the callback checks that the character still exists before
  // running it.
  const Ref<CharacterAnimator> self(this);
  entrance->goForward([self, cheer] {
    if (self) cheer();
  });
}

// Outfits.

void CharacterAnimator::wear(CharacterOutfit outfit, const char* layer, bool on) {
  // Puts an outfit on or takes it off on the named animator layer. Removal has to name the same
  // layer as the equip call, which is why each outfit keeps to one layer constant.
  AnimationWumbleActivateObjects* props = wumbleAnimationObjectActivator.get();
  if (props == nullptr) return;
  if (on)
    props->addToCurrentOutfits(outfit, layer);
  else
    props->removeOutfit(outfit, layer);
}

bool CharacterAnimator::isWearing(CharacterOutfit outfit) const {
  const AnimationWumbleActivateObjects* props = wumbleAnimationObjectActivator.get();
  return props != nullptr && std::ranges::find(props->currentOutfits, outfit) != props->currentOutfits.end();
}

void CharacterAnimator::removeAllOutfits() {
  if (AnimationWumbleActivateObjects* props = wumbleAnimationObjectActivator.get()) props->removeAllOutfits();
}

void CharacterAnimator::equipHammerAnimation() {
  wear(CharacterOutfit::Mallet, kLeftHand, true);
  if (Animator* animator = animatorController.get()) animator->setBool("hasMallet", true);
  // The outfit and the flag change at once, while the grab animation follows 0.3 seconds later.
  AnimationHelper::playAfterDelay(this, kGrabDelay, [this] { crossFade("Character_GrabObject", 0.05f); });
}

void CharacterAnimator::unequipMallet() {
  // After the level is complete the mallet stays in hand, and no drop animation cuts into the one
  // playing.
  if (levelIsComplete()) return;
  wear(CharacterOutfit::Mallet, kLeftHand, false);
  if (Animator* animator = animatorController.get()) animator->setBool("hasMallet", false);
  crossFade("Character_DropObject", 0.1f);
}

void CharacterAnimator::equipSunglassesAnimation() {
  wear(CharacterOutfit::Sunglasses, kNoLayer, true);
  crossFade("Character_GrabObject", 0.05f);
  // Blinking stays paused while the glasses are on; resetAnimations resumes it.
  if (CharacterBlink* blinker = characterBlinker.get()) blinker->pauseBlinking(true);
}

void CharacterAnimator::equipTrafficOutfitAnimation(bool equip) {
  // Applies to putting on as well as taking off: a finished level keeps the outfit it ended with.
  if (levelIsComplete()) return;
  wear(CharacterOutfit::TrafficPerson, kRightHand, equip);
  if (equip) {
    crossFade("Character_GrabObject", 0.05f);
  } else if (Animator* animator = animatorController.get()) {
    animator->play("Character_DropObject");
  }
}

void CharacterAnimator::affectTrafficStop() { crossFade("Character_TrafficStop_HaltBlocks", 0.1f); }

// The launcher's calls.

void CharacterAnimator::addFollowBall(Physics2DBall& ballToMimic, bool layout, bool wandering) {
  line.addFollowBall(ballToMimic, layout, wandering, characterX());
}

void CharacterAnimator::removeFollowBall() { line.removeFollowBall(characterX()); }

// Shifts the drawn character inside its parent near the right edge, leaving the position that
// characterX reports unchanged. Below maxRightSideExtent the shift is 0; from there on the curve
// gives it, and it replaces the previous shift rather than adding to it.
void CharacterAnimator::checkCharacterScreenEdge() {
  Transform* geo = characterGeo.get();
  if (geo == nullptr) return;
  const float x = characterX();
  Vector3 local = geo->localPosition();
  local.x = x < maxRightSideExtent ? 0.0f : characterXOffset.evaluate(x);
  geo->setLocalPosition(local);
}

float CharacterAnimator::adjustedXPositionForScreenEdge(float sourceX) {
  // The curve gives an offset, not a position: a value of -0.5 at x = 6 yields 5.5. Nothing is
  // moved here.
  return sourceX + characterXOffset.evaluate(sourceX);
}

void CharacterAnimator::goRight(float timeA, float timeB) {
  // The lean is an optional extra, so without that part the call does nothing.
  if (CharacterFakeInertia* lean = fakeInertia.get()) lean->goRight(timeA, timeB);
}

void CharacterAnimator::goLeft(float timeA, float timeB) {
  if (CharacterFakeInertia* lean = fakeInertia.get()) lean->goLeft(timeA, timeB);
}

}  // namespace carom
