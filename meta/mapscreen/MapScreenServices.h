#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/slots/ServiceSlot.h"

namespace carom {

class GameObject;
struct ScheduledIAPOffer;

// What the map screen asks of the screens and controllers that are not in the game yet: the event
// callouts, the lessons, crafting, offers, the free gift, the star chest, the avatar, the bottom bar
// and the adverts. The neutral form has nothing pending, shows nothing and lets the star chest
// award nothing; it says once that it stands in. Its advert questions go to the advert network and
// its last-heart offer opens "LastLifeAdPanel".
class MapScreenServices : public ServiceSlot<MapScreenServices> {
 public:
  virtual ~MapScreenServices() = default;

  // The popup chain's conditions and popups, in the chain's order.
  virtual bool canShowEventModeUnlockingSoonCallout();
  virtual void showIntroUnlockSoon();
  virtual bool canShowEventModeNowActiveCallout();
  virtual void showIntroNowUnlocked();
  virtual void teachEvents();
  // Draws and records the map pattern drop of the level; true when a pattern dropped.
  virtual bool tryLevelPatternDrop(int levelNumber);
  virtual void showPatternUnlockPanel();
  virtual void teachCrafting();
  // The star chest lesson; it unlocks "starChestTutorial" when it has run.
  virtual void teachStarChest();
  virtual bool canSpecialEventCalloutBeShown();
  virtual void showEventCallout();
  virtual void showPatternLastChance();
  virtual void showPatternToPurchase(bool firstTime);
  virtual bool hasPatternToUnlock();
  virtual void showPatternUnlock();
  virtual void showTimedOfferToPurchase(const ScheduledIAPOffer& offer);
  virtual bool shouldShowOfferPanel();
  virtual void showOffer();

  // The side slots.
  virtual bool canShowFreeGiftInUI();
  virtual bool isFreeGiftFeatureEnabled();
  virtual bool isShowingSpecialWumbleBallOffer();
  virtual bool isTodaysCalendarEventItemActive();
  virtual bool shouldShowOfferCallout();
  virtual bool isVideoAdAvailable();
  virtual bool adPlacementIsAvailable(const std::string& placement);

  // The star chest: reports back with whether it awarded stars. The neutral form hands both to the
  // star chest display when the map screen has one.
  virtual void awardStarsIfAppropriate(int levelNumber, std::function<void(bool didAwardStars)> done);
  virtual void updateStarChestToCurrent();

  // The avatar: the map's own, when it has one.
  virtual void moveAvatarToLevel(int levelNumber);
  virtual void moveAvatarToHighestLevel();
  virtual GameObject* avatarHighLevelButton();

  // The bottom bar highlights its events or its map button.
  virtual void highlightNavigationButton(bool eventsButton);
  virtual bool currentEventIsMapEvent();
  virtual void eventsButtonWasPressed();
  virtual void showFreeGift(bool afterAd);
  // The last input came from touch or mouse rather than a game controller.
  virtual bool lastInputIsTouchOrMouse();

  // With no hearts to spare but an advert heart next: the last-life advert offer.
  virtual void showLastLifeAdPanel(int levelNumber, const std::string& revision, const std::string& map);
  // A powerup introduced at this level queues its callout.
  virtual void setupPowerupCallout(int levelNumber, const std::string& map);

 private:
  static void neutral() { standingIn("MapScreenServices"); }
};

}  // namespace carom
