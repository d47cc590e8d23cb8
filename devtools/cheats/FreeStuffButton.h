#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class Text;

// The developer panel's buttons: coins, ingredients and patterns, one-star level completion,
// daily and gift timer resets, powerup locks, the interstitial test switch, the other developer
// panels and the test bot. Each public operation is one button of the panel; the panel is only
// built in a developer build. Labels are scene data and may be missing; they are filled each time
// the panel shows, since the panel stands in the scene from the start.
class FreeStuffButton : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "DeveloperPanel";
  static constexpr int BigUnlockCount = 200;
  static constexpr int kCheatCoins = 2000;
  static constexpr int kCheatIngredients = 10;
  static constexpr int kCheatStars = 50;
  static constexpr const char* kLockToCenterKey = "lock_to_center";

  Ref<Text> unlockNextText;
  Ref<Text> unlockLotsText;
  Ref<Text> lockToCenter;
  Ref<Text> interstitialText;
  Ref<Text> debugLabel;

  void stuffButtonWasPressed();
  void oneStarLevelButtonWasPressed();
  void oneStarTwoHundredLevelsButtonPressed();
  void toggleCenterLock();
  void toggleInterstitials();
  void ingredientsButtonWasPressed();
  void unlockAllPatternsWasPressed();
  void unlockAllWumblesWasPressed();
  void resetLevels();
  void resetDailyChallenge();
  // Today's daily challenge counts as neither shown nor played (the test bot's daily steps too).
  static void resetDaily();
  void resetDailyRune();
  // Both the daily gift and the advert gift are due (the test bot's free-gift test too).
  static void resetFreeGift();
  void lockFreeGift();
  void resetAdOffers();
  static void unlockPowerups();
  static void lockPowerups();
  static void unlockPromos();
  void noFriends();
  void clearEventData();
  void languageMenuButtonWasPressed();
  void testEvent();
  void testPaletteSwaps();
  void loadEditTool();
  void loadCloudDetails();
  void loadCloudConnect();
  void showAdNetworkDebugPanel();
  void runAllTestsButton();

 protected:
  void panelWillMoveIn() override;

 private:
  static void pressCloseButton();
  // The highest unlocked level and the end of the big one-star range, on the map being shown.
  static int highestUnlocked();
  static int bigUnlockEnd();
  static void setLabel(const Ref<Text>& label, const std::string& text);
  void refreshLabels();
  void refreshAdState();
};

}  // namespace carom
