#pragma once

#include <vector>

#include <optional>
#include <string>

#include "economy/hearts/LifeDisplayBar.h"
#include "economy/hearts/RefillHeartsFailOffer.h"
#include "economy/powerups/PowerBoostFailOffer.h"
#include "economy/store/ShopBundleButton.h"
#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class EventPaletteSwapUI;

// The level failure screen (panel "GameFailPanel"): the level, the title, the heart bar losing
// the heart the level cost, one banner by priority (starter pack, heart refill, powerup offer,
// else a hint), and the ways back to the map or into a retry through the post-level interstitial.
class GameOverPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "GameFailPanel";

  // The level that was lost, taken from the director at move-in.
  struct FailedLevel {
    int levelNumber = 0;
    std::string revision;
    std::string mapId;
  };

  Ref<GameObject> retryButton;
  Ref<Text> titleLabel;
  Ref<Text> levelNumber;
  Ref<LifeDisplayBar> lifeBar;
  Ref<GameObject> hintLabelParent;
  Ref<Text> hintLabel;
  Ref<ShopBundleButton> starterPack;
  Ref<RefillHeartsFailOffer> refillOffer;
  Ref<PowerBoostFailOffer> powerBoostOffer;
  std::optional<FailedLevel> levelJustFailed;

  // The director's entry when a level ends without a continue.
  static void showGameOver();
  // Retries the director's level through the level detail screen.
  static void retryLastLevel();

  void hideAllOffers();
  void panelWillMoveIn() override;
  void panelDidMoveIn() override;
  void panelWillReShow() override;
  // However the screen goes (a level started over it clears the stack), its close action goes with it.
  void panelWillMoveOut() override;
  void mapButtonWasPressed();
  void retryLevelButtonWasPressed() { retryLastLevel(); }
  void retryLevelImmediately();
  // The event-look pictures among the panel's parts, found on the first showing.
  std::vector<Ref<EventPaletteSwapUI>> paletteSwaps;

 private:
  void installCloseAction();
  void chooseExtraBanner();
  void hidePowerBoostOffer();
  bool tryShowStarterPack();
  void showHint(const std::string& text);
  static void returnToMap();
  static void returnToPanel(const char* panelName, std::any context);
};

}  // namespace carom
