#pragma once

namespace carom {

// Registers the recipes of the advert network's own panels: the rewarded flow's two error panels
// ("AdSkippedError", "AdUnavailableError"), the stand-in network's full-screen advert
// ("LocalAdvert") and the development host's fake adverts ("FakeEditorAd", "FakeEditorInterstitial").
class AdvertPanelTemplates {
 public:
  static void registerAll();
};

}  // namespace carom
