#pragma once

#include "engine/boot/BootableComponent.h"
#include "engine/slots/ServiceSlot.h"

namespace carom {

// Boots the advert controller in the boot chain: its command in the first pass, the network in the
// second. While it stands the controller answers the screens' Adverts and the desktop stand-in of the
// mediation service shows its adverts as the full-screen "LocalAdvert" panel.
class AdNetworkBooter : public BootableComponent {
 public:
  void bootstrap(BootCompletion completion) override;
  void bootstrapDidComplete(BootCompletion completion) override;

 protected:
  void onDestroy() override;

 private:
  SlotHandle advertsSlot_;
};

}  // namespace carom
