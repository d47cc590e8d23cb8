#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Rgba.h"

namespace carom {

class EditorDropdown;
class GameObject;
class Image;
class InputField;
class LevelEditorInfoPanel;
class LevelEditorLevelExporter;
class LevelEditorLevelNavigator;
class LevelEditorProblemDisplay;
class LevelEditorProblemFinder;
class LevelEditorRowAdvanceIndicators;
class LevelEditorSnapLevelPreview;
class LevelEditorTagDisplay;
class LevelMeta;
class ProceduralLevelFactory;
class Text;
class Transform;

// The panel "LevelBuildPanel": one level of the catalogue at a time, with its sets, tags,
// problems, score estimate and recommended boosts, and the ways to step through levels, their
// revisions and maps, renumber, save, load, revert, play, export and bake it. Edits change the
// catalogue's record itself; the save buttons only show that something changed.
class LevelEditorBuildPanel : public Component {
 public:
  static constexpr const char* kPanelName = "LevelBuildPanel";
  static constexpr const char* kLevelDidChange = "LevelEditorLevelDidChange";
  static constexpr const char* kLastLevelKey = "LevelEditorLastLevelLoaded";
  static constexpr const char* kLastMapKey = "LevelEditorLastMapViewed";
  static constexpr const char* kSetToLoadKey = "LevelEditorLevelSetToLoadID";
  static constexpr const char* kLastSetKey = "lastLevelEditorLevelSet";
  static constexpr const char* kMainMap = "Main Map";
  static constexpr const char* kLoadingPanel = "EditorLoadingPanel";
  static constexpr const char* kInfoPanel = "LevelInfoPanel";
  static constexpr const char* kLevelMode = "level";
  // The test level a level without a number is baked and played as.
  static constexpr int kTestLevelNumber = -17;
  static constexpr int kEstimateStarFactors[5] = {1, 5, 15, 25, 50};

  std::shared_ptr<LevelMeta> myLevel;
  Ref<LevelEditorLevelNavigator> levelNavigator;
  Ref<Text> scoreMinMaxLabel;
  Ref<Text> levelFilenameLabel;
  Ref<LevelEditorTagDisplay> tags;
  int levelIndex = 1;
  std::string levelAlt;
  Ref<InputField> renumberInput;
  Ref<GameObject> saveButton;
  Ref<GameObject> revertButton;
  Ref<GameObject> playButton;
  Ref<GameObject> saveAsButton;
  Ref<GameObject> saveAsButtonRed;
  // The create-revision button is the label's parent.
  Ref<Text> createAltButtonLabel;
  Ref<GameObject> promoteAltButton;
  Rgba altsExistColor = Rgba::fromHex(0x3D7BFFFF);
  Rgba eventMapsColor = Rgba::fromHex(0x3CC46BFF);
  // Shared with the level tiles that mark levels with revisions.
  static inline Rgba altColor = Rgba::fromHex(0x3D7BFFFF);
  Ref<Image> superWumbleReccy;
  Ref<Image> canOWumblesReccy;
  Ref<Image> bounceVisionReccy;
  Ref<ProceduralLevelFactory> factory;
  int scoreAverage = -1;
  int scoreHighestMin = -1;
  int totalRows = 0;
  // The level's set ids in display order, an empty element between two entries.
  std::vector<std::string> levelSetList;
  Ref<LevelEditorProblemDisplay> firstProblemItem;
  std::string mapID;
  Ref<EditorDropdown> eventDropdown;
  std::vector<std::string> eventIdList;
  std::string levelToRevertConfig;
  bool ignoreCallback = false;
  bool hasExportedBefore = false;
  // The level's sets as their snapshots, and the marks of the rows the level starts with.
  Ref<LevelEditorSnapLevelPreview> snapLevelMaker;
  Ref<LevelEditorRowAdvanceIndicators> rowAdvance;
  Ref<LevelEditorInfoPanel> infoPanel;

  LevelEditorBuildPanel();
  ~LevelEditorBuildPanel() override;

  std::shared_ptr<LevelMeta> currentLevelMeta() const { return myLevel; }
  void changeMap(std::optional<std::string_view> newMapID, bool navigate);
  void changeToLevel(std::shared_ptr<LevelMeta> newLevel);
  void navigateToNextLevel(int amount);
  void loadLevel(const std::string& name);
  void refreshLevelDisplay();
  void refreshScoreAverages();
  // The level's entries become those of the set stack.
  void levelSetsDidChange();
  void showSave(bool show);
  static const std::vector<std::string>& FilteredEventIds();

  void altAButtonWasPressed();
  // Swaps the base level and the shown revision.
  void promoteAltWasPressed();
  void moverButtonWasPressed();
  // The set stack's picture, as the level's snapshot.
  void levelSnapshotWasPressed();
  void toggleBounceVisionWasPressed() { toggleBoostReccyOnLevel("bouncevision"); }
  void toggleSuperWumbleWasPressed() { toggleBoostReccyOnLevel("superwumble"); }
  void toggleCanOWumblesWasPressed() { toggleBoostReccyOnLevel("canofwumbles"); }
  void setDefaultScoresWasPressed();
  void minMaxScoreButtonPressed();
  void resetBoard();
  void renumberWasPressed();
  void renumberEditorDidComplete();
  void SaveLevelAsButtonWasPressed();
  void saveButtonWasPressed();
  void loadLevelButtonWasPressed();
  void revertButtonWasPressed();
  void playButtonWasPressed();
  void testButtonWasPressed();
  void exportButtonWasPressed();
  void bakeLevelButtonWasPressed() { bakeLevel(""); }
  void remoteConfigButtonWasPressed();
  void showLevelInfoButtonWasPressed();
  void trimSets();
  void editSetsButtonWasPressed();
  // The tag lines of the main map and every event map, written to "allTags.txt" in the editor's
  // folder of the data folder.
  void saveAllTags();
  // The summary line of every level of the shown map, logged.
  void summarizeEverything();
  // Repairs the old level patch files of the level store's folder.
  void fixLevelPatchButtonWasPressed();

  void saveLevel(const std::string& name, bool reparse);
  static bool saveLevel(LevelMeta& theLevel, const std::string& withName, bool reparse);
  void bakeLevel(const std::string& levelName);
  static bool bakeLevel(LevelMeta& theLevel, std::string levelName);

 protected:
  void awake() override;

 private:
  void panelWillMoveIn();
  void panelWillReShow();
  void checkForDirtySets();
  void showChangedSets();
  void popuplateEventDropdown();
  void setEventIDOnDropdown();
  void eventDropdownValueDidChangeCallback(int index);
  void previewLevel();
  void updateScoreAverages();
  void updateScoreLabel();
  void refreshInfoAndTags();
  void refreshTagDisplay();
  void displayProblems();
  void handleAltButtons();
  void updateBoostRecommendation();
  void toggleBoostReccyOnLevel(const std::string& boostID);
  void hideRenumberEditor();
  void playInEditorScene();
  Routine bakeEverything();
  ProceduralLevelFactory* board();
  LevelEditorProblemFinder* problemFinder();
  static void feedback(const std::string& text);

  std::unique_ptr<LevelEditorProblemFinder> problemFinder_;
};

}  // namespace carom
