#pragma once

#include <functional>
#include <memory>
#include <string>

#include "economy/crafting/panels/CraftingIngredientDisplay.h"
#include "economy/crafting/panels/CraftingPatternDisplay.h"
#include "engine/collections/TypedObjectPool.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

// The crafting screen (panel "CraftingPanel"): a patterns page with the owned patterns and one
// locked teaser, an ingredients page, and a locked page until ingredients start to drop. Its
// context names the page to open on ("startingPanel") and a pattern to pulse
// ("highlightedPatternId"). It also runs the screen's two lessons: the ingredients, then the create
// button of the first pattern.
class CraftingPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "CraftingPanel";
  static constexpr const char* kPanelTutorialKey = "craftingPanelTutorialNeedsToBeShown";
  static constexpr float ingredientNoteSpace = 620.0f;
  static constexpr float ingreditenNoNoteSpace = 320.0f;

  Ref<SimpleAnimator> patternsPanelMover, ingredientsPanelMover, lockedPanelMover;
  Ref<SimpleAnimator> currentShowingPanel;
  Ref<ScrollRect> patternsScrollRect, ingredientsScrollRect;
  Ref<GridLayoutGroup> patternsGroup, ingredientGroup;
  Ref<CraftingPatternDisplay> patternDisplayTemplate;
  Ref<CraftingIngredientDisplay> ingredientDisplayTemplate;
  std::unique_ptr<TypedObjectPool<CraftingPatternDisplay>> patternDisplayPool;
  std::unique_ptr<TypedObjectPool<CraftingIngredientDisplay>> ingredientDisplayPool;
  Ref<GameObject> noIngredientsNote;
  Ref<Text> lockNote;
  Ref<Button> patternTabButton, ingredientsTabButton;
  std::string startingPanel;
  std::string highlightedPatternId;
  bool tryShowPatternTute = false;
  // Set by the test bot's proof sheets: the pattern lesson never shows.
  static inline bool overrideTutorials = false;

  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;
  void panelDidMoveIn() override;
  void panelWillReShow() override;
  void panelWillMoveOut() override;

  void showPatternsWasPressed();
  void showIngredientsWasPressed();
  void backgroundWasPressed();
  void updateAllDisplays();

  void fillPatternDisplays(bool animate);
  void fillIngredientDisplays();
  void scrollToActivePattern();
  void scrollPatternsToTop();
  void scrollIngredientsToTop();
  float calculatePatternVerticalNormalizedPosition(const CraftingPatternDisplay& row) const;
  // The page switch: nothing when the page is in front already or crafting items are unavailable.
  void showPanel(SimpleAnimator* page, std::function<void()> completion);

  static bool shouldShowCraftingPatternTutorial();
  void showIngredientSectionTutorial();
  void pressThePatternButtonTutorial();
  void tryPatternTutorial();
  void showPatternTutorial();

 protected:
  void awake() override;

 private:
  void bringToFront(SimpleAnimator* page);
  static bool tutorialPreferenceIsSet();
};

}  // namespace carom
