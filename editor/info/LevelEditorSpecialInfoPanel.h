/*
 * Declares the panel that edits a level's doc block settings, with the controls it fills and
 * reads. The level and its working copy are the state the handlers share: controls are written
 * into the copy, and the copy into the level. The controls are made at run time from two templates
 * and placed under the four section parents.
 */
#pragma once

#include <any>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Rgba.h"
#include "playfield/docblock/DocBlockMeta.h"

namespace carom {

class LevelEditorBlockTypeSelector;
class LevelEditorBuildPanel;
class LevelEditorRowDetailItem;
class LevelMeta;
class Text;
class Transform;

// The panel "SpecialLevelInfoPanel": when and how the doc block visits the level (the panel
// context), written into the level's record at every change.
class LevelEditorSpecialInfoPanel : public Component {
 public:
  static constexpr const char* kPanelName = "SpecialLevelInfoPanel";
  // Bounds both kind lists: a stored fourth kind is not shown, and the next writeValues leaves it
  // out.
  static constexpr std::size_t kKindSlots = 3;

  // The same record the info panel holds, so edits made here are seen there.
  std::shared_ptr<LevelMeta> LevelMeta_;
  // Taken from the level when the panel moves in; the level receives it only as exported text.
  DocBlockMeta LevelDocBlockMeta;
  bool bootstrapped = false;
  Ref<Text> headerElement;
  // Handed to instantiate by name, once for each setting.
  std::string detailItemTemplate;
  std::string blockTypeSelectorTemplate;
  Ref<Transform> commonInfoParent;
  Ref<Transform> healingInfoParent;
  Ref<Transform> transformationInfoParent;
  Ref<Transform> addBlocksInfoParent;
  Ref<Text> healingInfoHeader;
  Ref<Text> transformationInfoHeader;
  Ref<Text> addBlocksInfoHeader;
  // The value items in the order of the doc block's settings.
  std::vector<Ref<LevelEditorRowDetailItem>> detailItems;
  Ref<LevelEditorBlockTypeSelector> healPreferredBlockType;
  // An unfilled slot reads as none.
  std::array<Ref<LevelEditorBlockTypeSelector>, kKindSlots> transformationBlocks;
  std::array<Ref<LevelEditorBlockTypeSelector>, kKindSlots> addBlocks;
  Rgba enabledColor = Rgba::fromHex(0x3CC46BFF);
  Rgba disabledColor = Rgba::white();
  // Empty until the first showSave looks it up.
  Ref<LevelEditorBuildPanel> buildPanel;

  void LevelEditorRowDetailItemDidChange(LevelEditorRowDetailItem* theItem);
  void dropdownDidChange();

 protected:
  void awake() override;

 private:
  void setPanelContext(const std::any& context);
  void panelWillMoveIn();
  void bootstrap();
  void showValues();
  void writeValues();
  void showSave();
  LevelEditorRowDetailItem* makeItem(Transform* parent, const char* title, const char* description, float increment,
                                     bool integers);
  LevelEditorBlockTypeSelector* makeSelector(Transform* parent, const std::string& label);
};

}  // namespace carom
