#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;
class LevelEditorRowNumbers;
class LevelEditorSetSnapPreview;
class RectTransform;
class Transform;

// A level shown as the stack of its level sets, first set at the bottom, with the row numbers
// beside it. A press on a set selects it and opens the options box (insert above or below,
// duplicate, replace, remove, edit); a set dragged onto another replaces it. Sends
// "levelSetsDidChange" to its enclosing components whenever the list of sets changed.
class LevelEditorSnapLevelPreview : public Component {
 public:
  static constexpr const char* kLoadPanel = "LevelEditorLoadPanel";
  static constexpr const char* kEditPanel = "LevelEditPanel";
  static constexpr float kSelectedSpacing = 65.0f;

  int maxLevelRows = 30;
  int currentRowCount = 0;
  // The recipe of a preview, and where previews stand.
  std::string snapTemplate;
  Ref<Transform> snapHolder;
  std::deque<Ref<LevelEditorSetSnapPreview>> poolQueue;
  std::vector<Ref<LevelEditorSetSnapPreview>> activeSets;
  Ref<LevelEditorRowNumbers> rowNumbers;
  Ref<RectTransform> levelSetOptions;
  Ref<RectTransform> scrollContainer;
  Ref<RectTransform> myRect;
  float totalSnapHeight = 0.0f;
  float containerPadding = 150.0f;
  float spacing = 3.0f;
  float expandedSpacing = 0.0f;
  Ref<LevelEditorSetSnapPreview> selectedSet;

  void reset();
  void setTotalRows(int rowCount, int rowAdvance);
  void addLevelSet(std::string_view setName, int setRows, bool setHasProcContent);
  void layout(float time, std::function<void()> completion = {});
  std::vector<std::string> currentLevelSets() const;
  bool hasDirtySets() const;
  void clearDirtySets();

  void removeSelectedSetWasPressed();
  void insertAboveWasPressed();
  void insertBelowWasPressed();
  void duplicateWasPressed();
  void loadSelectedSetWasPressed();
  void editSelectedButtonWasPressed();

 protected:
  void awake() override;

 private:
  enum class Placement { Above, Below, Replace };
  void levelSetWasSelected(Ref<LevelEditorSetSnapPreview> preview);
  void levelSetWasDeselected();
  void showOptions(bool shown);
  void openLoadPanel(Placement placement);
  void placeChosenSet(Placement placement, const std::string& setID);
  LevelEditorSetSnapPreview* nextPreview();
  void returnToPool(LevelEditorSetSnapPreview& preview);
  void setsDidChange();
};

}  // namespace carom
