#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;
class Image;
class LevelEditorBuildPanel;
class LevelEditorRowDetailItem;
class LevelMeta;
class Text;
class Transform;

// The panel "LevelInfoPanel": the start and scoring numbers, the objective and the hard mark of
// the level the builder shows, written into its record at every change.
class LevelEditorInfoPanel : public Component {
 public:
  static constexpr const char* kPanelName = "LevelInfoPanel";
  static constexpr const char* kSpecialPanel = "SpecialLevelInfoPanel";
  static constexpr int kPaintingObjectiveCount = 16;

  std::shared_ptr<LevelMeta> currentLevel;
  bool bootstrapped = false;
  std::string detailItemTemplate;
  Ref<Transform> levelDetailsParent;
  std::vector<Ref<LevelEditorRowDetailItem>> detailItems;
  Ref<Text> objectiveLabel;
  Ref<Image> hardLevelIndicator;
  std::string isNormalIcon;
  std::string isHardIcon;
  Ref<GameObject> docBlockIndicator;
  Ref<LevelEditorBuildPanel> buildPanel;

  void RefreshPanel();
  void objectiveButtonWasPressed();
  void hardLevelButtonWasPressed();
  void specialLevelConfigButtonWasPressed();
  void LevelEditorRowDetailItemDidChange(LevelEditorRowDetailItem* theItem);
  static std::string objectiveLabelText(int objective);

 protected:
  void awake() override;

 private:
  void panelWillMoveIn();
  void bootstrap();
  void writeValues();
  void showHard();
  LevelEditorBuildPanel* builder();
};

}  // namespace carom
