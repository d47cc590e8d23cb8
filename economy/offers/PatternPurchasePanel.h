#pragma once

#include <any>
#include <optional>
#include <string>

#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

struct EconomyItem;

// What opens a ball-pattern offer panel: the offer's item, and for the purchase panel whether this is
// the offer's first showing.
struct PatternOfferContext {
  const EconomyItem* item = nullptr;
  bool isFirstTime = false;
};

// The ball-pattern offer while its timer runs (panel "PatternPurchasePanel"): the pattern's picture,
// the bundle's name, coins and price, and the time left (the whole duration on the first showing,
// a popup with a maybe-later choice and no close button). It closes itself within a second of the
// offer ending. Main thread only.
class PatternPurchasePanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "PatternPurchasePanel";

  const EconomyItem* theItem = nullptr;
  std::optional<std::string> thePattern;
  bool isFirstTime = false;
  Ref<Text> bundleName;
  Ref<Text> coinCountDisplay;
  Ref<Text> bundleCost;
  Ref<Text> countdownTimerText;
  Ref<Image> wumbleBallIcon;
  float delayBeforeMoveInStart = 0.5f;
  Ref<GameObject> maybeLaterOption;
  Ref<Text> maybeLaterLabel;
  Ref<SimpleAnimator> maybeLaterButtonAnimator;
  Ref<Button> backgroundButton;

  // The item of "early wumble ball iap offer"; anything but a ball-offer item opens nothing (logged).
  static void showPatternToPurchase(bool isFirstTime);

  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;
  void panelDidMoveIn() override;
  void panelWillMoveOut() override;
  void buyButtonWasPressed();
  // Puts the offer off: the popup's maybe-later button, and the back key on the popup.
  void maybeLaterButtonWasPressed();

 protected:
  void awake() override;

 private:
  Routine countdown();
  Routine maybeLaterIn();

  RoutineHandle counting_;
  RoutineHandle animalSounds_;
};

// The ball-pattern offer once more after its time ran out (panel "PatternLastChancePanel"); its
// buttons arrive a moment after the panel.
class PatternLastChancePanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "PatternLastChancePanel";

  const EconomyItem* theItem = nullptr;
  std::optional<std::string> thePattern;
  Ref<Text> bundleName;
  Ref<Text> coinCountDisplay;
  Ref<Text> bundleCost;
  Ref<Text> upsellText;
  Ref<Text> confirmButtonText;
  Ref<Image> wumbleBallIcon;
  float buttonMoveDelay = 2.0f;
  Ref<SimpleAnimator> buttonAnimator;

  // Clears the last-chance request, then opens the panel with the offer's item (or logs).
  static void showPatternLastChance();

  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;
  void panelDidMoveIn() override;
  void panelWillMoveOut() override;
  void buyButtonWasPressed();
  // Lets the offer go: the panel's own button, and the back key on the panel.
  void confirmOfferGoneButtonWasPressed();

 protected:
  void awake() override;

 private:
  Routine buttonsIn();

  RoutineHandle animalSounds_;
};

}  // namespace carom
