#pragma once

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;
class LevelDragScroller;
class LevelEditorTinyLevelDisplay;
class Text;

// The panel "LevelDragMoverPanel": the levels of two maps as two strips of tiles. A tile dragged
// onto another offers to replace it, swap the two or add it as a revision; a tapped tile opens the
// level with its revisions a, b and c, where drags copy and swap them and cancel undoes the swaps.
// Every move goes through the level store, so it lasts.
class LevelDragMoverPanel : public Component {
 public:
  static constexpr const char* kPanelName = "LevelDragMoverPanel";
  static constexpr const char* kMainMap = "Main Map";
  static constexpr const char* kTemplateLevel = "default_level";

  Ref<LevelDragScroller> mainMapScroller;
  Ref<LevelDragScroller> secondaryMapScroller;
  std::string startMap;
  Ref<Text> mainDropdown;
  Ref<Text> secondaryDropdown;
  std::vector<std::string> eventIDList;
  bool ignoreCallback = false;
  Ref<GameObject> dragCompletePopup;
  Ref<LevelEditorTinyLevelDisplay> replaceBeforeA, replaceBeforeB, replaceAfterA, replaceAfterB;
  Ref<Text> replaceLabel;
  Ref<LevelEditorTinyLevelDisplay> swapBeforeA, swapBeforeB, swapAfterA, swapAfterB;
  Ref<Text> swapLabel;
  Ref<LevelEditorTinyLevelDisplay> revBeforeA, revBeforeB, revAfterA, revAfterB, revAfterC;
  Ref<Text> revLabel;
  Ref<GameObject> levelSelectPopup;
  Ref<LevelEditorTinyLevelDisplay> level, levelRevA, levelRevB, levelRevC;
  Ref<Text> levelLabel;
  Ref<LevelEditorTinyLevelDisplay> selectedLevel;
  // The moves made in the level popup: "a<->b" for a swap, "a-->b" for a copy.
  std::vector<std::string> swapStack;

  void tinyDisplayDragDidComplete();
  void showLevelSelectPopup(Ref<LevelEditorTinyLevelDisplay> tile);
  void dragCompleteReplaceWasPressed();
  void dragCompleteSwapWasPressed();
  void dragCompleteAddRevWasPressed();
  void dragCompleteCancelWasPressed();
  void levelSelectSaveWasPressed();
  void levelSelectCancelWasPressed();
  void updateLevelDisplay(std::string_view levelID);
  void changeMap(LevelDragScroller& scroller, std::string_view mapID);
  // The map choosers: the next map of the list in that strip.
  void nextMainMapWasPressed();
  void nextSecondaryMapWasPressed();

 protected:
  void awake() override;

 private:
  void setPanelContext(const std::any& context);
  void panelWillMoveIn();
  void popuplateEventDropdowns();
  void setEventIDOnDropdown(Text& dropdown, std::string_view mapID);
  void stepMap(Ref<Text>& dropdown, LevelDragScroller* scroller, const char* logPrefix);
  void showDragCompletePopup(LevelEditorTinyLevelDisplay& source, LevelEditorTinyLevelDisplay& destination);
  void levelSelectDidSwap(LevelEditorTinyLevelDisplay& source, LevelEditorTinyLevelDisplay& destination);
  void setPreviewTilesClickable(bool clickable);
  bool isPopupTile(const LevelEditorTinyLevelDisplay* tile) const;
  std::string revisionForAdd(std::string_view destination) const;
  void cleanupDrag();
  void unprocessSwap();
  static std::optional<std::string> mapOf(std::string_view choice);
};

}  // namespace carom
