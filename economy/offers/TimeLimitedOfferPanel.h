#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "economy/catalogue/ScheduledIAPOffer.h"
#include "economy/shop/BundleDisplayItem.h"
#include "engine/collections/TypedObjectPool.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

struct EconomyItem;

// The sale of one scheduled offer (panel "TimeLimitedOfferPanel"): the item's name, upsell line,
// icon and price, its coins, its other contents in rows and its ball pattern if it has one, and a
// countdown that closes the panel within a second of the offer's end (or at once without trusted
// time). A bundle with a pattern plays the pattern's animal sound now and then. Main thread only.
class TimeLimitedOfferPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "TimeLimitedOfferPanel";
  static constexpr int kInitialRows = 4;

  std::optional<ScheduledIAPOffer> timedOffer;
  const EconomyItem* theItem = nullptr;
  // The fully crafted pattern the bundle gives; empty without one.
  std::string thePattern;
  Ref<GameObject> patternParent;
  Ref<BundleDisplayItem> bundleDisplayTemplate;
  Ref<GameObject> coinCountParent;
  Ref<Image> headerImage;
  Ref<Image> wumbleBallIcon;
  Ref<Image> decorationImage;
  Ref<Text> bundleName;
  Ref<Text> bundleUpsell;
  Ref<Text> coinCountDisplay;
  Ref<Text> bundleCost;
  Ref<Text> countdownTimerText;

  static void showTimedOfferToPurchase(const ScheduledIAPOffer& offer);

  TimeLimitedOfferPanel();
  ~TimeLimitedOfferPanel() override;

  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;
  void panelDidMoveIn() override;
  void panelWillMoveOut() override;
  void buyButtonWasPressed();

 private:
  Routine countdown();
  void fillContents();

  std::unique_ptr<TypedObjectPool<BundleDisplayItem>> bundleDisplayPool_;
  RoutineHandle counting_;
  RoutineHandle animalSounds_;
};

}  // namespace carom
