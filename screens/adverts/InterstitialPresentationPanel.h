#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "services/adverts/Adverts.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class GameObject;
class ShopBundleButton;

// Panel "InterstitialPresentationPanel": frames an interstitial, then, where purchases are on,
// thanks the player and offers the starter pack. The close button stays hidden until the advert
// has returned; the advert's result goes to the completion once the panel has moved out.
class InterstitialPresentationPanel : public PanelComponent {
 public:
  static constexpr float kAdvertDelay = 2.0f;

  Ref<GameObject> preAdStuff;
  Ref<GameObject> postAdStuff;
  Adverts::Completion completion;
  std::string placementID;
  Ref<ShopBundleButton> starterPack;
  bool adDidSucceed = false;

  static void presentInterstitial(const std::string& placementID, Adverts::Completion panelComplete);

  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;
  void panelDidMoveIn() override;
  void panelWillMoveOut() override;
  void panelDidMoveOut() override;
  void adDidReturn(bool success);
  void shopWasPressed();
  void fakeReturn() { adDidReturn(true); }

 private:
  void tryShowStarterPack();
  void answer();
};

}  // namespace carom
