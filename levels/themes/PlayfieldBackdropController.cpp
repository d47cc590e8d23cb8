/*
 * Picks the backdrop and frame art for the current theme and switches the event effects and the
 * darkening tween on and off. Notifications drive it after awake has subscribed; start then
 * applies the theme for the first time. Each theme reset also ends a running darkening and sets
 * the effects afresh, so nothing from the former look stays on.
 */
#include "levels/themes/PlayfieldBackdropController.h"

#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "levels/themes/BackdropDarkening.h"
#include "levels/themes/TilesetController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace carom {

void PlayfieldBackdropController::awake() {
  auto& bus = NotificationServer::instance();
  GameObject* owner = gameObject();
  observers_.push_back(bus.subscribe(owner, "ThemeDidChange", [this] { resetTheme(); }));
  // A payload that yields no bool leaves the darkening as it is.
  observers_.push_back(bus.subscribe(owner, "DocBlockDarkenTheme", [this](const std::any& payload) {
    if (const bool* on = NotificationServer::payloadAs<bool>(payload, "[PlayfieldBackdropController]"))
      darkenBackground(*on);
  }));
  observers_.push_back(bus.subscribe(owner, "SwapFrameSortingLayer", [this](const std::any& payload) {
    if (const auto* layer = NotificationServer::payloadAs<std::string>(payload, "[PlayfieldBackdropController]")) {
      overlaySortingLayer = *layer;
    }
  }));
  observers_.push_back(
      bus.subscribe(owner, "turnOnDiscoPartyEffects", [this] { setEffects(discoEventEffects, true); }));
  observers_.push_back(
      bus.subscribe(owner, "turnOnGalacticEffects", [this] { setEffects(galacticEventEffects, true); }));
  observers_.push_back(bus.subscribe(owner, "LevelDidEnd", [this] {
    setEffects(discoEventEffects, false);
    setEffects(galacticEventEffects, false);
  }));
}

void PlayfieldBackdropController::start() {
  if (GameObject* art = backdrop.get()) {
    Vector3 position = art->transform()->localPosition();
    // Centres the art sideways only; y and z stay as the scene placed them.
    position.x = 0.0f;
    art->transform()->setLocalPosition(position);
  }
  resetTheme();
}

void PlayfieldBackdropController::resetTheme() {
  // Without a theme the art chosen earlier stays, but the darkening and the effects below are
  // still reset.
  if (const auto theme = TilesetController::theme()) {
    KDebug::LogGreen("RESET THEME!!!!! " + theme->name);
    // Wide art needs both a wide screen and a theme that has it. Otherwise the standard art is
    // used together with its cutout frame, even on a wide screen.
    const bool wide = isWideScreen && isWideScreen() && theme->widescreenSvgAsset;
    backdropArt = wide ? theme->widescreenSvgAsset : theme->svgAsset;
    overlayArt = theme->backdropCutoutFrame;
    overlayVisible = !wide;
    if (GameObject* overlay = cutOutOverlay.get()) overlay->setActive(overlayVisible);
  }
  resetDarkening();
  setEffects(discoEventEffects, false);
  setEffects(galacticEventEffects, false);
  // Must follow the switch-off above, or the disco effects of a three-stage event would be turned
  // off again at once.
  if (levelIsThreeStageEvent && levelIsThreeStageEvent()) setEffects(discoEventEffects, true);
}

void PlayfieldBackdropController::darkenBackground(bool on) {
  // Looks the tween up on the backdrop when the scene has not set it, and tries again on later
  // calls while the reference is still empty.
  if (!darkenBackDropAnimator && backdrop) {
    darkenBackDropAnimator = Ref<BackdropDarkening>(backdrop.get()->getComponent<BackdropDarkening>());
  }
  BackdropDarkening* animator = darkenBackDropAnimator.get();
  if (on) {
    if (animator != nullptr) animator->goForward();
    hasAnimated = true;
    return;
  }
  // Nothing to lighten unless a darkening came first. The flag stays set until resetDarkening, so
  // it also covers a reverse run still under way.
  if (!hasAnimated) return;
  if (animator == nullptr) {
    resetDarkening();
    return;
  }
  // The reverse run may end after this component is gone, so the callback holds a Ref and checks
  // it instead of capturing this.
  const Ref<PlayfieldBackdropController> self(this);
  animator->goReverse([self] {
    if (auto* controller = self.get()) controller->resetDarkening();
  });
}

void PlayfieldBackdropController::resetDarkening() {
  if (BackdropDarkening* animator = darkenBackDropAnimator.get()) animator->stopAndMoveToFront();
  hasAnimated = false;
}

void PlayfieldBackdropController::setEffects(const Ref<GameObject>& effects, bool on) {
  if (GameObject* object = effects.get()) object->setActive(on);
}

}  // namespace carom
