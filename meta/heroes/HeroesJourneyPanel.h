#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class GameObject;
class HeroesJourneyLevelButton;
class HeroesJourneyWorldFrame;
class PanelUIButtonTwiddler;
class RectTransform;
class ScrollRect;

// The heroes journey screen, panel "HeroesJourneyPanel": one row per fully released world of the
// main map, built once per scene and pooled; rows far from the screen's centre give their level
// buttons back as the list scrolls.
class HeroesJourneyPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "HeroesJourneyPanel";
  static constexpr std::size_t kLevelButtonCount = 30;

  Ref<HeroesJourneyWorldFrame> worldFrameTemplate;
  Ref<HeroesJourneyLevelButton> levelButtonTemplate;
  Ref<ScrollRect> scrollRect;
  Ref<PanelUIButtonTwiddler> buttonTwiddler;
  Ref<RectTransform> centre;
  // Canvas units from the centre beyond which a row drops its buttons.
  float cullingDistance = 1500.0f;
  Ref<GameObject> firstTimeLoadOverlay;
  bool hasBootstrapped = false;
  bool runWorldSectionRebuild = false;
  int highestLevelInBuild = 0;
  bool scrollViewToTopOfList = true;
  bool forceShowFirstTimeOverlay = false;

  HeroesJourneyPanel();
  ~HeroesJourneyPanel() override;

  static void ShowPanel();
  static void ShowPanelWithLoading();

  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;
  void panelDidMoveIn() override;
  void panelWillReShow() override;
  void panelWillMoveOut() override;
  void closeButton();
  void panelHasScrolled(Vector2 value);

  // The rows shown, in list order.
  std::vector<HeroesJourneyWorldFrame*> shownRows() const;

 private:
  void bootstrap();
  void installCloseHandler();

  // The rows and the level buttons they share, made on the first showing.
  struct Pools;
  std::unique_ptr<Pools> pools_;
  std::uint64_t scrollListener_ = 0;
  bool listening_ = false;
};

}  // namespace carom
