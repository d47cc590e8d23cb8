#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/boot/SingletonComponent.h"
#include "engine/bridges/AndroidUtils.h"
#include "engine/slots/ServiceSlot.h"
#include "meta/mapscreen/MapPanelGate.h"
#include "meta/mapscreen/MapStarChest.h"
#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class GameObject;

// The map screen, the panel "MapPanel" over the level map between levels: every arrival refreshes
// the level buttons, posts "MapPanelDidShowNotification", fills the daily item and offer callout
// slots, shows at most one pending popup and otherwise lets the star chest collect and walks the
// avatar on. It is also the single gate of every level start. Main thread.
class MapPanel : public SingletonComponent<MapPanel, PanelComponent> {
 public:
  static constexpr const char* kPanelName = "MapPanel";
  static constexpr const char* kDidShowNotification = "MapPanelDidShowNotification";
  static constexpr const char* kGameViewGroup = "GameViewDelegate";
  static constexpr const char* kEventButtonTutorialKey = "eventButtonTutorialNeedsToBeShown";
  static constexpr const char* kCraftingButtonTutorialKey = "craftingButtonTutorialNeedsToBeShown";
  static constexpr const char* kWumbleOfferCalloutKey = "wumbleOfferCalloutNeedsToBeShown";
  static constexpr const char* kWumbleOfferLastChanceKey = "wumbleOfferLastChanceNeedsToBeShown";

  // The callout slot and its four callouts, in the order ball-pattern offer, special offer,
  // time-limited offer, calendar offer.
  Ref<GameObject> calloutSlot;
  Ref<GameObject> wumbleBallOfferButtonParent;
  Ref<GameObject> currentSpecialOfferButtonParent;
  Ref<GameObject> timedOfferButtonParent;
  Ref<GameObject> calendarOfferButtonParent;
  std::vector<Ref<GameObject>> calloutItems;
  Ref<GameObject> itemBeingCalledOut;
  // The daily item slot and its three items.
  Ref<GameObject> freeThingSlot;
  Ref<GameObject> freeGiftNoAd;
  Ref<GameObject> freeGiftWithAd;
  Ref<GameObject> dailyChallengeButtonParent;
  Ref<GameObject> starChestSlot;
  Ref<GameObject> facebookTab;
  Ref<GameObject> leaderboardTab;
  int scrollTo = -1;
  bool firstTime = true;
  bool hasCheckedFreeStorageSpace = false;
  // Free storage in megabytes; -1 when the device cannot tell.
  std::function<long long()> freeStorageSpace = [] { return static_cast<long long>(AndroidUtils::GetFreeStorageSpaceMB()); };

  static void switchToMapMain();
  static void levelButtonWasPressed(int levelNumber);
  static void tryStartLevel(int levelNumber, const std::string& revision, const std::string& map);
  static void forceStartLevel(int levelNumber, const std::string& revision, const std::string& map);
  static void StartLevel(int levelNumber, const std::string& revision, const std::string& map);
  static void clearToGameAndStart();
  static bool needsToShowCraftingTutorial();
  static bool needsToShowWumbleBallOffer();
  static bool needsToShowWumbleBallOfferLastChance();
  static bool hasMapCalloutsToShow();
  static void setTestLevel(const std::string& fakeLevelId);
  static void setTestLevel(int levelNumber, const std::string& rev, const std::string& map);

  void panelWillMoveIn() override;
  void panelDidMoveIn() override;
  void panelWillMoveOut() override;
  // Shown again over the stack, the map runs its arrival again.
  void panelWillReShow() override { panelDidMoveIn(); }
  void hideTabs();
  void showTabs();
  void tryAwardStars();
  void doPanelMoveInScrolling();
  bool didUnlockNewLevel();
  void getAvatarToLevelButton();
  bool canShowDailyGift();
  bool needsToShowFreeStorageSpaceWarning();
  void updateDailyItem();
  void updateCalloutItem();
  void activateCalloutItem(GameObject* target);
  // Schedules the first pending popup for the next frame; false when none is pending.
  bool tryShowPopup();
  void challengeButtonWasPressed();
  void wumbleOfferButtonWasPressed();
  void freeGiftWasPressed();
  void freeGiftWithAdWasPressed();

  // The number of the director's level, else of the highest unlocked level of the current map; none
  // when neither is known.
  std::optional<int> lastLevelPlayed() const;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void setPanelContext(const std::any& context) override;
  void schedulePopup(std::function<void()> popup);
  void buildCalloutItems();

  bool hasBuiltCallouts_ = false;
  bool calloutShown_ = false;
  MapPanelGate gate_;
  SlotHandle gateSlot_;
  MapStarChest starChest_;
  SlotHandle starChestSlot_;
};

}  // namespace carom
