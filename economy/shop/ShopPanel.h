#pragma once

#include <string>

#include "economy/shop/ShopButtonPools.h"
#include "engine/notifications/NotificationSubscription.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class ShopBundleButton;

// The main shop (panel "ShopPanel"): every catalogue item visible in it, in the promoted, normal
// and coins-only groups with the current special offer among the promoted, behind a coin strip, to
// its own music. When the store cannot be shown it says so instead; when the store has not started
// yet it waits up to about ten seconds behind the please-wait panel. Main thread only.
class ShopPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "ShopPanel";
  static constexpr const char* kMusic = "MUSIC_Shop_Loop";
  static constexpr int kBillerChecks = 10;

  Ref<SimpleAnimator> coinPanelMover;
  Ref<ScrollRect> scrollRect;
  Ref<GameObject> shopUnavailableDisplay;
  Ref<ShopBundleButton> promotedShopBundle;
  Ref<ShopBundleButton> normalShopBundle;
  Ref<ShopBundleButton> coinsOnlyBundle;
  std::string previousMusicKey;
  bool hasMovedInEver = false;

  void panelWillMoveIn() override;
  void panelDidMoveIn() override;
  void panelWillMoveOut() override;
  void updateShopItems();
  // Hides the first active button of the pool, or of the promoted and then the normal pool when
  // none is named; whether one was hidden.
  bool deactivateTopShopButton(TypedObjectPool<ShopBundleButton>* pool = nullptr);
  // The unavailable display names the demo's disabled feature instead.
  void changeUnavailableText();
  ShopButtonPools& pools() { return pools_; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  Routine waitForBiller();
  Routine scrollToTop();
  void showList();

  ShopButtonPools pools_;
  NotificationSubscription itemMetaUpdated_;
  RoutineHandle waiting_;
};

}  // namespace carom
