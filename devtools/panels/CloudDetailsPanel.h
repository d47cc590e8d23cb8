#pragma once

#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class PublicIpLookup;
class Text;

// Developer panel ("CloudDetailsPanel"): the build and the state of the online services as one
// block of text, with the device's public address looked up while the panel shows.
class CloudDetailsPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "CloudDetailsPanel";
  static constexpr const char* kLookingUp = "...";

  Ref<Text> DetailsText;

  CloudDetailsPanel();
  ~CloudDetailsPanel() override;

  static void ShowCloudDetailsPanel();
  void RefreshButtonWasPressed() { RefreshDisplay({}); }
  // An empty address starts a new look-up (stopping a running one) and shows "...".
  void RefreshDisplay(const std::string& address);
  bool lookupIsRunning() const { return ipLookup != nullptr; }

  // The text for the address shown.
  static std::string detailsFor(const std::string& address);

 protected:
  void panelWillMoveIn() override { RefreshDisplay({}); }
  void panelWillMoveOut() override;
  void update() override;

 private:
  std::unique_ptr<PublicIpLookup> ipLookup;
};

}  // namespace carom
